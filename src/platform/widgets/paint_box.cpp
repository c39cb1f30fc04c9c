#include "platform/widgets/paint_box.h"

#include "platform/drawing/painter_canvas.h"
#include "platform/widgets/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

PaintBox::PaintBox(QWidget* parent, TColor colour) : QWidget(parent), colour_(colour)
{
    setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent*)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    PainterCanvas canvas(painter, &textCache_);
    canvas.setBrushColour(colour_);
    OnPaint(canvas);
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (OnResize)
        OnResize();
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick();
}

void PaintBox::keyPressEvent(QKeyEvent* event)
{
    if (OnKey && OnKey(*event))
        return;
    const int key = event->key();
    if (OnClick && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        OnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// What is drawn may show where the keyboard is.
void PaintBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PaintBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PaintBox::setSwitchedOn(bool on)
{
    if (switchedOn_ == on)
        return;
    switchedOn_ = on;
    announceSwitched(this);
}

void PaintBox::describe(const QString& description)
{
    if (description == accessibleDescription())
        return;
    // setAccessibleDescription tells a screen reader itself.
    setAccessibleDescription(description);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), p.x(), p.y());
}

}  // namespace orvanta
