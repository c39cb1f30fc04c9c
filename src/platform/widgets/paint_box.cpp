#include "platform/widgets/paint_box.h"

#include "platform/drawing/painter_canvas.h"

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

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), p.x(), p.y());
}

}  // namespace orvanta
