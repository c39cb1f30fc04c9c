/*
 * Collects LineTo points into one polyline and hands drawing to the device's virtual methods.
 * Other drawing calls flush first, which keeps the order of what overlaps.
 */
#include "platform/drawing/canvas.h"

namespace orvanta {

void Canvas::setPen(const Pen& pen)
{
    if (pen == pen_)
        return;
    // Flushing comes first because the pending points are drawn with pen_.
    flush();
    pen_ = pen;
}

void Canvas::MoveTo(int x, int y)
{
    flush();
    position_ = {x, y};
}

void Canvas::LineTo(int x, int y)
{
    if (pending_.isEmpty())
        pending_.append(position_);
    position_ = {x, y};
    pending_.append(position_);
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    flush();
    drawText({x, y}, text, font_, brush_);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    flush();
    drawRectangle(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), pen_, brush_);
}

void Canvas::FinePolyline(const QVector<QPointF>& points)
{
    flush();
    // Fewer than two points make no line, so the device is not called.
    if (points.size() > 1)
        drawFinePolyline(points, pen_);
}

void Canvas::Draw(int x, int y, const QPixmap& picture)
{
    flush();
    drawPicture({x, y}, picture);
}

void Canvas::flush()
{
    if (pending_.size() > 1)
        drawPolyline(pending_, pen_);
    pending_.clear();
}

}  // namespace orvanta
