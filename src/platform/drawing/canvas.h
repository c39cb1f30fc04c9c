#pragma once

#include "model/colour.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QPixmap;

namespace orvanta {

enum class PenStyle { Solid, Dot };

struct Pen {
    TColor colour = clBlack;
    PenStyle style = PenStyle::Solid;
    int width = 1;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Font {
    QString name = QStringLiteral("MS Sans Serif");
    int size = 8;         // points; ignored while pixelHeight is set
    int pixelHeight = 0;  // character cell height in pixels, 0 when the size rules
    bool bold = false;
    TColor colour = clBlack;
    friend bool operator==(const Font&, const Font&) = default;
};

// A drawing surface with the pen-and-cursor model the chart code is written
// for: MoveTo/LineTo, opaque TextOut, Rectangle. Consecutive LineTo calls with
// the same pen are handed on as one polyline.
class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    void setPenColour(TColor colour) { setPen({colour, pen_.style, pen_.width}); }
    void setPenStyle(PenStyle style) { setPen({pen_.colour, style, pen_.width}); }
    void setPenWidth(int width) { setPen({pen_.colour, pen_.style, width}); }
    const Pen& pen() const { return pen_; }

    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(int points)
    {
        font_.size = points;
        font_.pixelHeight = 0;
    }
    void setFontHeight(int pixels) { font_.pixelHeight = pixels; }
    void setFontBold(bool bold) { font_.bold = bold; }
    void setFontColour(TColor colour) { font_.colour = colour; }
    const Font& font() const { return font_; }

    void setBrushColour(TColor colour) { brush_ = colour; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString& text);
    void Rectangle(int x1, int y1, int x2, int y2);
    QPoint penPosition() const { return position_; }

    // Device pixels per canvas pixel: 2 on a screen of double density, 1 on
    // ordinary screens, images and paper.
    int resolution() const { return resolution_; }
    // A polyline through fractional canvas coordinates in the pen's colour,
    // one canvas pixel (resolution() device pixels) wide: curves drawn at
    // the device's resolution, as thick as the grid's lines.
    void FinePolyline(const QVector<QPointF>& points);
    // A picture with its transparent parts, its top left at a point.
    void Draw(int x, int y, const QPixmap& picture);

    // Hands any pending polyline to the device; call before the canvas goes away.
    void flush();

protected:
    void setResolution(int resolution) { resolution_ = resolution; }
    virtual void drawPolyline(const QVector<QPoint>& points, const Pen& pen) = 0;
    virtual void drawFinePolyline(const QVector<QPointF>& points, const Pen& pen) = 0;
    virtual void drawPicture(QPoint topLeft, const QPixmap& picture) = 0;
    virtual void drawText(QPoint topLeft, const QString& text, const Font& font, TColor brush) = 0;
    virtual void drawRectangle(const QRect& rect, const Pen& pen, TColor brush) = 0;

private:
    void setPen(const Pen& pen);

    Pen pen_;
    Font font_;
    TColor brush_ = clWhite;
    QPoint position_;
    QVector<QPoint> pending_;
    int resolution_ = 1;
};

}  // namespace orvanta
