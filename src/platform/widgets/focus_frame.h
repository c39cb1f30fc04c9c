#pragma once

#include <QPointer>
#include <QWidget>

namespace orvanta {

// A dotted frame drawn over the edge of whichever control of its window has
// the keyboard focus, in black and white so that it shows on every colour.
// The controls keep their designed looks; only the focused one gains the frame.
class FocusFrame final : public QWidget {
public:
    explicit FocusFrame(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* now);
    void place();

    QPointer<QWidget> framed_;
};

}  // namespace orvanta
