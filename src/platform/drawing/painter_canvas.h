#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_cache.h"

#include <QFont>
#include <QFontMetrics>
#include <memory>

class QPainter;

namespace orvanta {

class RasterLines;

// A canvas that draws through a QPainter onto any paint device. It reads the
// painter's transformation and clipping once, when it is made.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter, TextCache* cache = nullptr);
    ~PainterCanvas() override;

protected:
    void drawPolyline(const QVector<QPoint>& points, const Pen& pen) override;
    void drawFinePolyline(const QVector<QPointF>& points, const Pen& pen) override;
    void drawPicture(QPoint topLeft, const QPixmap& picture) override;
    void drawText(QPoint topLeft, const QString& text, const Font& font, TColor brush) override;
    void drawRectangle(const QRect& rect, const Pen& pen, TColor brush) override;

private:
    void applyPen(const Pen& pen);
    void selectFont(const Font& font);
    bool fillAxisAligned(const QVector<QPoint>& points, const Pen& pen);
    bool drawFromCells(QPoint topLeft, const QString& text, const Font& font, TColor brush);

    QPainter& painter_;
    TextCache* cache_;
    std::unique_ptr<RasterLines> raster_;
    QFont selectedQFont_;
    TextCache::Face* face_ = nullptr;             // of the selected font, while there is a cache
    TextCache::CharacterCells* cells_ = nullptr;  // of the selected face in these colours:
    TColor cellsText_ = 0;
    TColor cellsBrush_ = 0;
    std::unique_ptr<QFontMetrics> metrics_;
    Font selected_;
    bool fontSelected_ = false;
    int ascent_ = 0;
    int height_ = 0;
};

}  // namespace orvanta
