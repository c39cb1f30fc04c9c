/*
 * Stands in for a real drawing surface in tests by storing each drawing call's arguments in a list
 * for its kind. Canvas reaches the protected overrides, and a test reads the public lists
 * afterwards. Order is kept within one list but not between kinds.
 */
#pragma once

#include "platform/drawing/canvas.h"

#include <QPixmap>
#include <QRect>
#include <vector>

namespace orvanta::testing {

// Records what is drawn, in device coordinates, for checks against the geometry.
class RecordingCanvas final : public Canvas {
public:
    struct Polyline {
        QVector<QPoint> points;
        Pen pen;
    };
    struct Text {
        QPoint topLeft;
        QString text;
        Font font;
        TColor brush;
    };
    struct Rect {
        QRect rect;
        Pen pen;
        TColor brush;
    };

    struct FinePolyline {
        QVector<QPointF> points;
        Pen pen;
    };

    explicit RecordingCanvas(int resolution = 1) { setResolution(resolution); }

    std::vector<Polyline> polylines;
    std::vector<FinePolyline> finePolylines;
    struct Picture {
        QPoint topLeft;
        // Identifies the pixmap without keeping its pixels; copies that share the same data have
        // the same key.
        qint64 cacheKey;
    };
    std::vector<Picture> pictures;
    std::vector<Text> texts;
    std::vector<Rect> rects;

    // Flushing must happen here, while the overrides and lists still exist; in the base destructor
    // virtual calls no longer reach this class.
    ~RecordingCanvas() override { flush(); }

    // Returns the first exact match or null. The pointer goes into texts, so recording another
    // text may invalidate it.
    const Text* findText(const QString& text) const
    {
        for (const Text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

protected:
    void drawPolyline(const QVector<QPoint>& points, const Pen& pen) override { polylines.push_back({points, pen}); }
    void drawPicture(QPoint topLeft, const QPixmap& picture) override
    {
        pictures.push_back({topLeft, picture.cacheKey()});
    }
    void drawFinePolyline(const QVector<QPointF>& points, const Pen& pen) override
    {
        finePolylines.push_back({points, pen});
    }
    void drawText(QPoint topLeft, const QString& text, const Font& font, TColor brush) override
    {
        texts.push_back({topLeft, text, font, brush});
    }
    void drawRectangle(const QRect& rect, const Pen& pen, TColor brush) override
    {
        rects.push_back({rect, pen, brush});
    }
};

}  // namespace orvanta::testing
