/*
 * Follows the application's focus changes and lays a click-through child widget over the focused
 * control. follow() chooses the control and watches it for moves, resizes, showing and hiding;
 * place() then fits the frame or hides it. The window is watched as well, for as long as the frame
 * exists.
 */
#include "platform/widgets/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace orvanta {

FocusFrame::FocusFrame(QWidget* window) : QWidget(window)
{
    // The frame covers the whole control, which must still receive the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    // The window's layout moves the controls when it is resized.
    window->installEventFilter(this);
}

void FocusFrame::follow(QWidget* now)
{
    if (framed_)
        framed_->removeEventFilter(this);
    // Focus in another window, or on the window itself, shows no frame. Framing the window would
    // also cost it its lasting filter when the focus moved on.
    const bool ours = now && now != parentWidget() && now->window() == parentWidget();
    framed_ = ours ? now : nullptr;
    if (framed_)
        framed_->installEventFilter(this);
    place();
}

void FocusFrame::place()
{
    if (!framed_ || !framed_->isVisible()) {
        hide();
        return;
    }
    // The control may be nested several levels deep, so its corner is mapped up to the window.
    setGeometry(QRect(framed_->mapTo(parentWidget(), QPoint(0, 0)), framed_->size()));
    raise();
    show();
    update();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // After the layout has placed every control for this change.
        QTimer::singleShot(0, this, [this] { place(); });
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // drawRect() with a thin pen reaches one pixel past the given width and height.
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(edge);
    QPen dots(Qt::white, 1, Qt::CustomDashLine);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.drawRect(edge);
}

}  // namespace orvanta
