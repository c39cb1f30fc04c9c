#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace orvanta {

class Canvas;

struct StatusBarPanel {
    int width = 50;
    QString text;
    bool ownerDraw = false;
};

// A status bar of panels laid out left to right at their widths; the last
// panel reaches the right edge. Owner-drawn panels are painted by whoever
// answers drawingPanel, while the bar paints.
class StatusBar final : public QWidget {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    int panelCount() const { return int(panels_.size()); }
    const StatusBarPanel& panel(int index) const { return panels_.at(index); }
    void addPanel(const StatusBarPanel& panel);
    void deletePanel(int index);
    void setPanelWidth(int index, int width);
    void setPanelText(int index, const QString& text);
    void setPanelOwnerDraw(int index, bool ownerDraw);

    // The rectangle a panel's contents occupy, inside its bevel.
    QRect panelRect(int index) const;
    // The panel under a point, or -1.
    int panelAt(QPoint point) const;
    // The whole text of a text panel that does not fit it, for its hint.
    QString hiddenText(int index) const;

    // Paints the whole bar onto any canvas-backed painter; paintEvent uses it too.
    void paintPanels(QPainter& painter);

signals:
    void drawingPanel(int panel, Canvas& canvas, const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<StatusBarPanel> panels_;
};

}  // namespace orvanta
