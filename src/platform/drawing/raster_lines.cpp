/*
 * Writes thin lines and ready-made images straight into the memory of the image a painter draws
 * on. The constructor checks painter and image, and keeps the pixel pointer, scale, offset and
 * clip rectangle that the other methods work with; callers must ask usable() before drawing.
 * Polylines are split into segments, which are filled as vertical runs or walked point by point.
 * Deferred vertical lines collect in a list until settle() or writeDeferred() puts them into the
 * image, so the owner has to write them before its work ends.
 */
#include "platform/drawing/raster_lines.h"

#include "platform/drawing/colour.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <cstdlib>
#include <cstring>

namespace orvanta {

namespace {

// Opaque pixels are stored alike in these three formats, premultiplied or not, so one way of
// writing serves them.
bool isPlainRgb32(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return true;
    default: return false;
    }
}

// Dotted lines: one pixel drawn, two left out.
constexpr int kDotPeriod = 3;

}  // namespace

RasterLines::RasterLines(QPainter& painter)
{
    // Each early return leaves bits_ null, which is what usable() tests; bits_ is therefore set
    // last.
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice())
        return;
    if (engine->paintDevice()->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QTransform t = painter.deviceTransform();
    const qreal ratio = image->devicePixelRatio();
    if (!isPlainRgb32(*image) || ratio != int(ratio) || t.type() > QTransform::TxScale || t.m11() != ratio ||
        t.m22() != ratio || t.dx() != int(t.dx()) || t.dy() != int(t.dy()) || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    scale_ = int(ratio);

    QRect clip = image->rect();
    const QRegion system = engine->systemClip();
    // An empty system clip means that there is none, not that everything is clipped away.
    if (!system.isEmpty()) {
        if (system.rectCount() > 1)
            return;
        clip &= system.boundingRect();
    }
    // Scale and offset must be set before toDevice() converts the painter's clip. At scale 2 and
    // offset (10,0), a 20 x 10 clip at (5,5) becomes 40 x 20 at (20,10).
    offset_ = QPoint(int(t.dx()), int(t.dy()));
    if (painter.hasClipping()) {
        const QRegion user = painter.clipRegion();
        if (user.rectCount() > 1)
            return;
        const QRect logical = user.boundingRect();
        clip &= QRect(toDevice(logical.topLeft()), logical.size() * scale_);
    }
    // An empty clip ends with right_ below left_, so no pixel passes the tests.
    left_ = clip.left();
    top_ = clip.top();
    right_ = clip.right();
    bottom_ = clip.bottom();
    bytesPerLine_ = image->bytesPerLine();
    bits_ = image->bits();
}

void RasterLines::polyline(const QVector<QPoint>& points, const Pen& pen)
{
    const uint32_t pixel = 0xFF000000u | toQColor(pen.colour).rgb();
    const bool dotted = pen.style == PenStyle::Dot;
    // Shared by the segments, so the dots run on across corners instead of starting again at each
    // point.
    int phase = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i], pixel, dotted, phase);
}

void RasterLines::finePolyline(const QVector<QPointF>& points, const Pen& pen)
{
    const uint32_t pixel = 0xFF000000u | toQColor(pen.colour).rgb();
    // Rounds to device pixels, not canvas pixels, for a smoother curve: at scale 2, x 3.3 becomes
    // 7, halfway between the canvas columns starting at 6 and 8.
    const auto device = [this](QPointF p) { return (p * scale_).toPoint() + offset_; };
    for (qsizetype i = 1; i < points.size(); ++i)
        walk(device(points[i - 1]), device(points[i]), [&](int x, int y) { square({x, y}, pixel); });
}

void RasterLines::deferVertical(QPoint from, QPoint to, const Pen& pen)
{
    // Held back in device pixels: the leftmost column of the line's block.
    const int x = toDevice(from).x();
    const int top = std::max(std::min(from.y(), to.y()) * scale_ + offset_.y(), top_);
    // The last canvas row counts in full: at scale 2 without offset, y 3 to 5 covers device rows 6
    // to 11.
    const int bottom = std::min(std::max(from.y(), to.y()) * scale_ + offset_.y() + scale_ - 1, bottom_);
    if (x + scale_ - 1 < left_ || x > right_ || top > bottom)
        return;
    // The box around the held-back lines lets settle() dismiss most areas quickly. The first line
    // replaces the box, since writeDeferred() leaves the old one behind.
    if (deferred_.empty()) {
        deferredLeft_ = x;
        deferredRight_ = x + scale_ - 1;
        deferredTop_ = top;
        deferredBottom_ = bottom;
    } else {
        deferredLeft_ = std::min(deferredLeft_, x);
        deferredRight_ = std::max(deferredRight_, x + scale_ - 1);
        deferredTop_ = std::min(deferredTop_, top);
        deferredBottom_ = std::max(deferredBottom_, bottom);
    }
    deferred_.push_back({std::max(x, left_), std::min(x + scale_ - 1, right_), top, unsigned(bottom - top + 1),
                         0xFF000000u | toQColor(pen.colour).rgb()});
}

void RasterLines::settle(const QRect& area)
{
    if (deferred_.empty())
        return;
    const QRect device(toDevice(area.topLeft()), area.size() * scale_);
    if (device.right() < deferredLeft_ || device.left() > deferredRight_ || device.bottom() < deferredTop_ ||
        device.top() > deferredBottom_)
        return;
    // The box also spans the gaps between lines, so each line is tested before the batch is given
    // up.
    for (const Run& run : deferred_) {
        if (run.right >= device.left() && run.left <= device.right() && run.top <= device.bottom() &&
            run.top + int(run.rows) > device.top()) {
            writeDeferred();
            return;
        }
    }
}

void RasterLines::writeDeferred()
{
    for (int y = deferredTop_; y <= deferredBottom_ && !deferred_.empty(); ++y) {
        uint32_t* line = row(y);
        // Runs are visited in the order they were deferred, so where two overlap the later one
        // wins.
        for (const Run& run : deferred_) {
            // One comparison covers both ends, as a negative difference wraps to a huge number.
            // For top 6 and 6 rows, y 5 and y 12 are skipped and y 11 is written.
            if (unsigned(y - run.top) >= run.rows)
                continue;
            line[run.left] = run.pixel;
            for (int x = run.left + 1; x <= run.right; ++x)
                line[x] = run.pixel;
        }
    }
    deferred_.clear();
}

void RasterLines::blit(QPoint topLeft, const QImage& image)
{
    const QPoint at = toDevice(topLeft);
    const int x0 = std::max(at.x(), left_);
    const int x1 = std::min(at.x() + image.width() - 1, right_);
    const int y0 = std::max(at.y(), top_);
    const int y1 = std::min(at.y() + image.height() - 1, bottom_);
    // Without this, the unsigned byte count would wrap for an image beside the clip. Rows need no
    // such test, as their loop then does not run.
    if (x0 > x1)
        return;
    const std::size_t bytes = std::size_t(x1 - x0 + 1) * 4;
    for (int y = y0; y <= y1; ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(image.constScanLine(y - at.y())) + (x0 - at.x());
        std::memcpy(row(y) + x0, source, bytes);
    }
}

void RasterLines::verticalRun(int x, int y1, int y2, uint32_t pixel)
{
    const QPoint top = toDevice({x, std::min(y1, y2)});
    const int bottom = std::max(y1, y2) * scale_ + offset_.y() + scale_ - 1;
    const int left = std::max(top.x(), left_);
    const int right = std::min(top.x() + scale_ - 1, right_);
    for (int y = std::max(top.y(), top_); y <= std::min(bottom, bottom_); ++y)
        for (int column = left; column <= right; ++column)
            row(y)[column] = pixel;
}

void RasterLines::square(QPoint topLeft, uint32_t pixel)
{
    if (scale_ == 1) {
        if (inside(topLeft.x(), topLeft.y()))
            row(topLeft.y())[topLeft.x()] = pixel;
        return;
    }
    for (int dy = 0; dy < scale_; ++dy)
        for (int dx = 0; dx < scale_; ++dx)
            if (inside(topLeft.x() + dx, topLeft.y() + dy))
                row(topLeft.y() + dy)[topLeft.x() + dx] = pixel;
}

// Both tests can pass in one round, which makes a diagonal step. From (0,0) to (3,1) the error
// starts at 2 and the points are (0,0), (1,0), (2,1) and (3,1). Equal end points give one point.
template <typename Plot>
void RasterLines::walk(QPoint from, QPoint to, Plot plot)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int err = dx + dy;
    int x = from.x();
    int y = from.y();
    for (;;) {
        plot(x, y);
        if (x == to.x() && y == to.y())
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void RasterLines::segment(QPoint from, QPoint to, uint32_t pixel, bool dotted, int& phase)
{
    if (from.x() == to.x() && !dotted) {
        verticalRun(from.x(), from.y(), to.y(), pixel);
        return;
    }
    // The clip test per pixel is needed only for segments that leave the clip rectangle.
    const QPoint a = toDevice(from);
    const QPoint b = toDevice(to);
    // The walk stays within the box spanned by its end points, so if both are inside the clip
    // rectangle, everything between them is too.
    if (scale_ == 1 && inside(a.x(), a.y()) && inside(b.x(), b.y())) {
        walk(a, b, [&](int x, int y) {
            if (!dotted || phase == 0)
                row(y)[x] = pixel;
            if (dotted)
                phase = phase + 1 == kDotPeriod ? 0 : phase + 1;
        });
        return;
    }
    // Walks canvas pixels, and the phase also advances outside the clip, so clipping does not
    // shift the dots.
    walk(from, to, [&](int x, int y) {
        if (!dotted || phase == 0)
            block(x, y, pixel);
        if (dotted)
            phase = phase + 1 == kDotPeriod ? 0 : phase + 1;
    });
}

}  // namespace orvanta
