/*
 * Turns pen-and-cursor drawing into QPainter calls. LineTo collects points, and whatever must not
 * join or be overtaken by them flushes first, so the painter sees operations in the order they
 * were made. PainterCanvas then sets the painter's pen, brush or font for the operation at hand.
 */
#include "platform/canvas.h"

#include <QPainter>

namespace orvanta {

void Canvas::setPen(const Pen& pen)
{
    if (pen == pen_)
        return;
    // The pending lines belong to the old pen, and flush draws with pen_, so it has to run before
    // the change.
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
    // A new run starts at the cursor: MoveTo(0, 0), LineTo(5, 0), LineTo(5, 5) collects three
    // points.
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
    // The right and bottom edges are exclusive: corners 0 and 10 cover pixels 0 to 9.
    drawRectangle(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), pen_, brush_);
}

void Canvas::flush()
{
    if (pending_.size() > 1)
        drawPolyline(pending_, pen_);
    // position_ is kept, so a LineTo after a flush carries on from the same point.
    pending_.clear();
}

void installFontSubstitutes()
{
    const QStringList serif{QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC")};
    const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Scan Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
}

QFont toQFont(const Font& font)
{
    QFont q(font.name);
    if (font.pixelHeight > 0)
        q.setPixelSize(font.pixelHeight);
    else
        q.setPointSize(font.size);
    q.setBold(font.bold);
    // Chart texts are drawn on exact pixel positions; hinting keeps them crisp.
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

void PainterCanvas::applyPen(const Pen& pen)
{
    QPen q(toQColor(pen.colour), pen.width, pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine,
           Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(q);
}

void PainterCanvas::drawPolyline(const QVector<QPoint>& points, const Pen& pen)
{
    applyPen(pen);
    painter_.drawPolyline(points.constData(), int(points.size()));
}

void PainterCanvas::selectFont(const Font& font)
{
    // The flag is needed because the first font asked for may equal the initial selected_ while
    // ascent_ and height_ are not yet measured.
    if (fontSelected_ && font == selected_)
        return;
    const QFont q = toQFont(font);
    painter_.setFont(q);
    // Measured against the painter's device, whose resolution decides how many pixels a point size
    // takes.
    const QFontMetrics metrics(q, painter_.device());
    ascent_ = metrics.ascent();
    height_ = metrics.height();
    selected_ = font;
    fontSelected_ = true;
}

void PainterCanvas::drawText(QPoint topLeft, const QString& text, const Font& font, TColor brush)
{
    selectFont(font);
    const int width = painter_.fontMetrics().horizontalAdvance(text);
    painter_.fillRect(QRect(topLeft, QSize(width, height_)), toQColor(brush));
    painter_.setPen(toQColor(font.colour));
    // QPainter places text by its baseline, so the ascent is added to make topLeft the top of the
    // text cell.
    painter_.drawText(topLeft.x(), topLeft.y() + ascent_, text);
}

void PainterCanvas::drawRectangle(const QRect& rect, const Pen& pen, TColor brush)
{
    applyPen(pen);
    painter_.setBrush(toQColor(brush));
    // With a one-pixel pen drawRect paints one pixel more than the rectangle's size, so a 10-pixel
    // square is passed as 9 to cover 10.
    painter_.drawRect(rect.adjusted(0, 0, -1, -1));
    painter_.setBrush(Qt::NoBrush);
}

} // namespace orvanta
