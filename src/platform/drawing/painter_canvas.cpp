/*
 * Draws canvas calls through a QPainter, with two short cuts where the device allows them: thin
 * lines go to RasterLines, which writes pixels itself, and texts come from a TextCache. The
 * constructor settles which of these are in use. RasterLines holds back vertical lines, so a
 * drawing method has to settle or write them before it paints, or they would land on top of newer
 * content. Text passes through selectFont first, which sets the face and metrics the rest relies
 * on, then tries character cells, a cached layout and plain drawText in turn.
 */
#include "platform/drawing/painter_canvas.h"

#include "platform/drawing/colour.h"
#include "platform/drawing/raster_lines.h"

#include <QPainter>
#include <algorithm>

namespace orvanta {

PainterCanvas::PainterCanvas(QPainter& painter, TextCache* cache)
    : painter_(painter), cache_(cache), raster_(std::make_unique<RasterLines>(painter))
{
    // Laid-out texts only hold for devices of the screen's resolution.
    if (!raster_->usable())
        cache_ = nullptr;
    // The raster path has already checked that its scale is whole; otherwise the device's ratio is
    // rounded, and kept at 1 or more.
    setResolution(raster_->usable() ? raster_->scale() : std::max(1, qRound(painter.device()->devicePixelRatio())));
}

PainterCanvas::~PainterCanvas()
{
    // Flushed here because a base class destructor can no longer reach the overrides of this
    // class. Lines deferred during the flush still get written by the call after it.
    flush();
    raster_->writeDeferred();
}

void PainterCanvas::applyPen(const Pen& pen)
{
    QPen q(toQColor(pen.colour), pen.width, pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap,
           Qt::MiterJoin);
    painter_.setPen(q);
}

// Returns false before painting anything if a segment is slanted, so the caller can stroke the
// whole line instead. The far end is left out, as with a flat cap: (2,5) to (6,5) at width 3 fills
// columns 2 to 5 and rows 4 to 6.
bool PainterCanvas::fillAxisAligned(const QVector<QPoint>& points, const Pen& pen)
{
    for (qsizetype i = 1; i < points.size(); ++i)
        if (points[i].x() != points[i - 1].x() && points[i].y() != points[i - 1].y())
            return false;
    const QColor colour = toQColor(pen.colour);
    const int half = pen.width / 2;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QRect span = QRect(points[i - 1], points[i]).normalized();
        if (span.height() == 1)
            painter_.fillRect(QRect(span.left(), span.top() - half, span.width() - 1, pen.width), colour);
        else
            painter_.fillRect(QRect(span.left() - half, span.top(), pen.width, span.height() - 1), colour);
    }
    return true;
}

void PainterCanvas::drawPolyline(const QVector<QPoint>& points, const Pen& pen)
{
    if (pen.width <= 1 && raster_->usable()) {
        if (points.size() == 2 && points[0].x() == points[1].x() && pen.style == PenStyle::Solid) {
            raster_->deferVertical(points[0], points[1], pen);
            return;
        }
        raster_->writeDeferred();
        raster_->polyline(points, pen);
        return;
    }
    raster_->writeDeferred();
    if (pen.width > 1 && pen.style == PenStyle::Solid && fillAxisAligned(points, pen))
        return;
    applyPen(pen);
    painter_.drawPolyline(points.constData(), int(points.size()));
}

void PainterCanvas::drawFinePolyline(const QVector<QPointF>& points, const Pen& pen)
{
    if (raster_->usable()) {
        raster_->writeDeferred();
        raster_->finePolyline(points, pen);
        return;
    }
    // One canvas pixel wide, as the lines of the grid are: a curve is not fainter than the grid.
    painter_.setPen(QPen(toQColor(pen.colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.drawPolyline(points.constData(), int(points.size()));
}

void PainterCanvas::drawPicture(QPoint topLeft, const QPixmap& picture)
{
    raster_->writeDeferred();
    painter_.drawPixmap(topLeft, picture);
}

void PainterCanvas::selectFont(const Font& font)
{
    // The colour is not part of the face; a label colour change keeps the face.
    if (fontSelected_ && font.name == selected_.name && font.size == selected_.size &&
        font.pixelHeight == selected_.pixelHeight && font.bold == selected_.bold)
        return;
    selectedQFont_ = toQFont(font);
    face_ = cache_ ? &cache_->face(selectedQFont_, *painter_.device()) : nullptr;
    // These cells belong to the previous face, which face() may just have freed while emptying a
    // full cache.
    cells_ = nullptr;
    painter_.setFont(selectedQFont_);
    metrics_ = std::make_unique<QFontMetrics>(selectedQFont_, painter_.device());
    ascent_ = metrics_->ascent();
    height_ = metrics_->height();
    selected_ = font;
    fontSelected_ = true;
}

bool PainterCanvas::drawFromCells(QPoint topLeft, const QString& text, const Font& font, TColor brush)
{
    // Checked for the whole text before anything is drawn, so a false return leaves the caller a
    // clean start.
    for (QChar c : text)
        if (c.unicode() < TextCache::kFirstCell || c.unicode() > TextCache::kLastCell)
            return false;
    if (!cells_ || cellsText_ != font.colour || cellsBrush_ != brush) {
        cells_ = &face_->cells(font.colour, brush);
        cellsText_ = font.colour;
        cellsBrush_ = brush;
    }
    // The full width is needed first: held-back lines under the text must be written before the
    // first cell is copied.
    int width = 0;
    for (QChar c : text)
        width += cells_->width(c.unicode());
    raster_->settle(QRect(topLeft, QSize(width, cells_->height())));
    QPoint at = topLeft;
    for (QChar c : text) {
        raster_->blit(at, cells_->cell(c.unicode()));
        at.rx() += cells_->width(c.unicode());
    }
    return true;
}

void PainterCanvas::drawText(QPoint topLeft, const QString& text, const Font& font, TColor brush)
{
    selectFont(font);
    if (cache_ && drawFromCells(topLeft, text, font, brush))
        return;
    painter_.setPen(toQColor(font.colour));
    // With ascent_ 12 and entry.ascent 15, a text at y 40 is drawn from 37, which keeps its
    // baseline at 52.
    if (cache_) {
        const TextCache::Entry& entry = face_->text(text, *metrics_);
        // Glyphs may reach a pixel or two past their cell.
        raster_->settle(QRect(topLeft, QSize(entry.width, height_)).adjusted(-2, 0, 2, 0));
        painter_.fillRect(QRect(topLeft, QSize(entry.width, height_)), toQColor(brush));
        // Static text hangs from the top of its line; put its baseline where drawText would.
        painter_.drawStaticText(QPointF(topLeft.x(), topLeft.y() + ascent_ - entry.ascent), entry.text);
        return;
    }
    raster_->writeDeferred();
    painter_.fillRect(QRect(topLeft, QSize(metrics_->horizontalAdvance(text), height_)), toQColor(brush));
    painter_.drawText(topLeft.x(), topLeft.y() + ascent_, text);
}

void PainterCanvas::drawRectangle(const QRect& rect, const Pen& pen, TColor brush)
{
    raster_->writeDeferred();
    applyPen(pen);
    painter_.setBrush(toQColor(brush));
    // A one-pixel outline reaches one pixel beyond the size given to drawRect, so a 20 x 20
    // rectangle is passed as 19 x 19.
    painter_.drawRect(rect.adjusted(0, 0, -1, -1));
    painter_.setBrush(Qt::NoBrush);
}

}  // namespace orvanta
