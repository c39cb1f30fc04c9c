#pragma once

#include "platform/drawing/canvas.h"

#include <QRect>
#include <vector>

class QImage;
class QPainter;

namespace orvanta {

// The fast raster path of the painter canvas.
//
// Ordering rule: vertical day lines are held back and written row by row
// later, but anything about to be drawn over a held-back line (text, another
// line, a rectangle) first writes the held-back lines, so the picture is the
// same as if every call had been drawn at once, in order.
//
// Draws thin lines straight into the pixels of a plain 32-bit raster image
// the painter targets (a QImage or a widget's backing store), row by row,
// instead of through the general stroker. Only usable when the painter maps
// coordinates by a whole-pixel translation and a whole scale (the device
// pixel ratio of a high-density screen), and clips to at most one rectangle.
// At a scale s a canvas pixel is an s x s block of device pixels.
class RasterLines {
public:
    explicit RasterLines(QPainter& painter);

    bool usable() const { return bits_ != nullptr; }
    // Device pixels per canvas pixel.
    int scale() const { return scale_; }
    // A polyline in the painter's coordinates with a one-pixel pen.
    void polyline(const QVector<QPoint>& points, const Pen& pen);
    // A polyline through fractional painter coordinates, as wide as a painter
    // pixel: every device pixel of its path is the top left of a square of
    // scale() x scale() device pixels, as a painter pixel is.
    void finePolyline(const QVector<QPointF>& points, const Pen& pen);

    // A solid vertical line, held back so that many of them can be written
    // row by row: one per row would touch a new memory page for every pixel.
    void deferVertical(QPoint from, QPoint to, const Pen& pen);
    // Writes the held-back lines if the area about to be drawn (painter
    // coordinates) touches any of them, so the drawing order stays as given.
    void settle(const QRect& area);
    // Writes the held-back lines.
    void writeDeferred();

    // Copies an opaque 32-bit image of device pixels to a point in the
    // painter's coordinates.
    void blit(QPoint topLeft, const QImage& image);

private:
    // A held-back line in device pixels, already clipped: columns left to
    // right, rows top to top + rows - 1.
    struct Run {
        int left;
        int right;
        int top;
        unsigned rows;
        uint32_t pixel;
    };

    // Bresenham from one point to another, end points included; plot is
    // called for every point drawn.
    template <typename Plot>
    static void walk(QPoint from, QPoint to, Plot plot);
    void segment(QPoint from, QPoint to, uint32_t pixel, bool dotted, int& phase);
    void block(int x, int y, uint32_t pixel) { square(toDevice({x, y}), pixel); }  // a canvas pixel
    // scale() x scale() device pixels, the top left at a device pixel.
    void square(QPoint topLeft, uint32_t pixel);
    void verticalRun(int x, int y1, int y2, uint32_t pixel);
    QPoint toDevice(QPoint p) const { return p * scale_ + offset_; }
    bool inside(int x, int y) const { return x >= left_ && x <= right_ && y >= top_ && y <= bottom_; }
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(bits_ + qsizetype(y) * bytesPerLine_); }

    std::vector<Run> deferred_;
    int deferredLeft_ = 0;
    int deferredRight_ = -1;
    int deferredTop_ = 0;
    int deferredBottom_ = -1;
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int scale_ = 1;
    QPoint offset_;  // device pixels
    // The clip rectangle in device coordinates, inclusive.
    int left_ = 0;
    int top_ = 0;
    int right_ = -1;
    int bottom_ = -1;
};

}  // namespace orvanta
