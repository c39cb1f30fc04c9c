/*
 * Draws the caption once into an image, cuts it down to its visible pixels and paints that image,
 * so the ink itself and not the font's line box is what gets aligned. A change of text or font
 * only marks the image as out of date; inkRect() renders it again when next asked. paintEvent()
 * calls inkRect() first, which is why it can use the image directly.
 */
#include "platform/widgets/label.h"

#include "platform/drawing/colour.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

namespace orvanta {

namespace {

// Edge pixels of smoothed glyphs covered less than a quarter do not read as
// ink on the silver panels; a box may cut them.
constexpr int kVisibleAlpha = 64;

// The smallest rectangle holding every visible pixel.
QRect inkBounds(const QImage& image)
{
    // Starts inside out, so the first visible pixel sets all four edges; right stays -1 if there
    // is none.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) < kVisibleAlpha)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage tinted(const QImage& ink, const QColor& colour)
{
    QImage out = ink;
    QPainter p(&out);
    // Keeps the coverage of each pixel and replaces its colour, so smoothed edges stay smooth.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), colour);
    return out;
}

}  // namespace

Label::Label(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

void Label::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    inkValid_ = false;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        inkValid_ = false;
    QWidget::changeEvent(event);
}

void Label::renderInk() const
{
    if (inkValid_)
        return;
    // Set before the early returns, so an empty or inkless text is not rendered again at each
    // call.
    inkValid_ = true;
    ink_ = QImage();
    if (text_.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const qreal ratio = devicePixelRatioF();
    // Room all round, so that glyphs reaching outside their line are caught.
    const QSize room(metrics.horizontalAdvance(text_) + 2 * metrics.height(), 3 * metrics.height());
    QImage canvas(room * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter p(&canvas);
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(QPointF(metrics.height(), metrics.height() + metrics.ascent()), text_);
    }
    const QRect bounds = inkBounds(canvas);
    if (!bounds.isEmpty()) {
        ink_ = canvas.copy(bounds);
        ink_.setDevicePixelRatio(ratio);
    }
}

QRect Label::inkRect() const
{
    renderInk();
    if (ink_.isNull())
        return {};
    // The image counts device pixels, the widget logical ones: 80 by 20 at a ratio of 2 is 40 by
    // 10, which a label 30 high shows at y = 10, flush left.
    const QSize size = (QSizeF(ink_.size()) / ink_.devicePixelRatio()).toSize();
    return QRect(QPoint(0, (height() - size.height()) / 2), size);
}

void Label::paintEvent(QPaintEvent*)
{
    const QRect at = inkRect();
    if (at.isEmpty())
        return;
    QPainter p(this);
    if (isEnabled()) {
        p.drawImage(at.topLeft(), tinted(ink_, palette().color(QPalette::WindowText)));
        return;
    }
    // A disabled caption looks engraved: white one pixel down and right, then grey on top, so the
    // order matters.
    p.drawImage(at.topLeft() + QPoint(1, 1), tinted(ink_, toQColor(clWhite)));
    p.drawImage(at.topLeft(), tinted(ink_, toQColor(clGray)));
}

}  // namespace orvanta
