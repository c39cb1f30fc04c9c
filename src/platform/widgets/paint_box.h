#pragma once

#include "model/colour.h"
#include "platform/drawing/text_cache.h"

#include <QAccessible>
#include <QWidget>
#include <optional>
#include <vector>

namespace orvanta {

class Canvas;

// A part of what a box draws that a screen reader can visit: its name and
// where it lies in the box.
struct AccessibleItem {
    QString name;
    QRect rect;
};

// A control without a background of its own: what lies under it (the
// window's colour, images placed beneath it) shows wherever it draws nothing.
// With the focus, Space and Enter click it when a click is connected.
// A screen reader sees it in the role given, with its state when it is a switch.
class PaintBox final : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr, TColor colour = clBlack);

    TColor colour() const { return colour_; }
    // Whether anything answers a click; then Space, Enter and a screen reader's press click it.
    bool isClickable() const;
    void click() { emit clicked(); }

    QAccessible::Role accessibleRole() const { return accessibleRole_; }
    void setAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    std::optional<bool> switchedOn() const { return switchedOn_; }
    void setSwitchedOn(bool on);
    // Sets the description a screen reader reads, and tells it of a change.
    void describe(const QString& description);

    // The parts a screen reader sees as the box's children, in the role given.
    const std::vector<AccessibleItem>& accessibleItems() const { return items_; }
    QAccessible::Role accessibleItemRole() const { return itemRole_; }
    void setAccessibleItems(std::vector<AccessibleItem> items, QAccessible::Role role);
    // The item the keyboard is on, -1 for none; while the box has the focus,
    // a screen reader hears of every move as of a focused child.
    int currentItem() const { return currentItem_; }
    void setCurrentItem(int index);

signals:
    // Draw on the canvas now; it paints the box.
    void painting(Canvas& canvas);
    void resized();
    void pressed(Qt::MouseButton button, QPoint at);
    void moved(QPoint at);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TColor colour_;
    QAccessible::Role accessibleRole_ = QAccessible::Graphic;
    void announceCurrentItem();

    std::optional<bool> switchedOn_;
    std::vector<AccessibleItem> items_;
    QAccessible::Role itemRole_ = QAccessible::ListItem;
    int currentItem_ = -1;
    TextCache textCache_;
};

}  // namespace orvanta
