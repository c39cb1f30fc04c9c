#pragma once

#include <QScrollBar>
#include <functional>
#include <optional>

namespace orvanta {

enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Position, Track, Top, Bottom, EndScroll };

// A scroll bar that reports scrolled() the step is applied, so
// Position() still reads the old position, and which ends every user action
// with an EndScroll notice at the final position. Setting the position from
// code notifies nobody.
class ScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    static constexpr int kMaximum = 36500;

    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Position() const { return value(); }
    void setPosition(int position) { setValue(position); }

    // One user action, as a click on an arrow or in the trough does: its
    // notice, then EndScroll.
    void step(SliderAction action);
    // What a key does to the bar: Left and Up a line back, Right and Down a
    // line on, Page Up and Page Down a page, Home and End to the ends.
    static std::optional<SliderAction> actionForKey(int key);

signals:
    void scrolled(ScrollCode code);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void notifyAction(int action);
    void notify(ScrollCode code);
    void endScroll();

    bool acted_ = false;
};

}  // namespace orvanta
