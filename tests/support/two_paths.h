#pragma once

#include "platform/drawing/painter_canvas.h"
#include "platform/drawing/text_cache.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>

namespace orvanta::testing {

// Draws onto an image of the given format: a plain 32-bit image takes the
// fast path (thin lines and character cells written into the image, laid-out
// labels kept in the cache), any other format plain QPainter. At a ratio of
// 2 the image is of a screen of double density: size is in canvas pixels,
// the image returned in device pixels.
inline QImage drawnThrough(QImage::Format format, QSize size, const std::function<void(Canvas&)>& draw, int ratio = 1)
{
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        TextCache cache;
        QPainter painter(&image);
        PainterCanvas canvas(painter, &cache);
        draw(canvas);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

inline bool closeColours(QRgb p, QRgb q)
{
    return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) <= 24;
}

inline bool hasColourNear(const QImage& image, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && closeColours(image.pixel(p), colour))
                return true;
        }
    return false;
}

// Pixels of either image whose colour the other has neither at the same
// place nor next to it. The two rasterisers may put a line's step one pixel
// apart and smooth a glyph's edge a little differently; a label or a line
// moved by more than a pixel, or left out, is counted.
inline int unmatchedPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += !hasColourNear(b, x, y, a.pixel(x, y)) || !hasColourNear(a, x, y, b.pixel(x, y));
    return count;
}

// Where curves cross lines, a step put one pixel apart can be hidden under
// the other line: a few such pixels are allowed, far fewer than a label
// moved by a few pixels leaves unmatched (hundreds).
inline int allowedUnmatched(QSize size)
{
    return size.width() * size.height() / 2500;
}

}  // namespace orvanta::testing
