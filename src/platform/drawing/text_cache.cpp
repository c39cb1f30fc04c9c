/*
 * Keeps laid-out texts and small character images so that repeated labels need no new layout. A
 * lookup goes from the font and device to a Face, and from there either to a laid-out text or to a
 * set of cells in two colours, whose images are drawn on first use. Each level is emptied
 * completely when it reaches its limit, so references handed out earlier must not be kept across a
 * later lookup.
 */
#include "platform/drawing/text_cache.h"

#include "platform/drawing/colour.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace orvanta {

namespace {

// Enough for every label of a paint; past these a cache starts afresh.
constexpr qsizetype kMaxTexts = 4096;
constexpr std::size_t kMaxCellSets = 32;
constexpr std::size_t kMaxFaces = 16;

qreal lineAscent(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the text stays on one line, whose ascent then stands for the whole.
    line.setLineWidth(1e6);
    const qreal ascent = line.ascent();
    layout.endLayout();
    return ascent;
}

}  // namespace

TextCache::Face& TextCache::face(const QFont& font, const QPaintDevice& device)
{
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();
    const int ratio = std::max(1, qRound(device.devicePixelRatio()));
    // Resolution and ratio are part of the key because the same font has other widths and glyph
    // images on another device.
    const QString key = font.key() + QStringLiteral("@%1x%2*%3").arg(dpiX).arg(dpiY).arg(ratio);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        if (faces_.size() >= kMaxFaces)
            faces_.clear();
        it = faces_.emplace(key, std::make_unique<Face>(font, dpiX, dpiY, ratio)).first;
    }
    return *it->second;
}

const TextCache::Entry& TextCache::Face::text(const QString& text, const QFontMetrics& metrics)
{
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        // Emptied before the insertion, so the entry returned below survives.
        if (texts_.size() >= kMaxTexts)
            texts_.clear();
        Entry entry;
        entry.text.setText(text);
        entry.text.setTextFormat(Qt::PlainText);
        entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
        // Prepared with the scale and font it will be drawn with; a different transformation would
        // force a new layout while painting.
        entry.text.prepare(QTransform::fromScale(ratio_, ratio_), font_);
        entry.width = metrics.horizontalAdvance(text);
        entry.ascent = lineAscent(text, font_);
        it = texts_.insert(text, entry);
    }
    return *it;
}

TextCache::CharacterCells& TextCache::Face::cells(TColor text, TColor brush)
{
    // The text colour fills the upper half: text 0xFF on brush 0xFFFFFF gives 0xFF00FFFFFF.
    const uint64_t key = uint64_t(text) << 32 | brush;
    auto it = cells_.find(key);
    if (it != cells_.end())
        return *it->second;
    if (cells_.size() >= kMaxCellSets)
        cells_.clear();
    // Cells are drawn at the resolution of the device they are meant for.
    QImage resolution(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 metres, so 96 dots per inch become 3780 per metre.
    resolution.setDotsPerMeterX(qRound(dpiX_ / 0.0254));
    resolution.setDotsPerMeterY(qRound(dpiY_ / 0.0254));
    auto set = std::make_unique<CharacterCells>(font_, resolution, ratio_, text, brush);
    return *cells_.emplace(key, std::move(set)).first->second;
}

TextCache::CharacterCells::CharacterCells(const QFont& font, const QImage& resolution, int ratio, TColor text,
                                          TColor brush)
    : font_(font), resolution_(resolution), ratio_(ratio), text_(text), brush_(brush)
{
    const QFontMetrics metrics(font_, &resolution_);
    ascent_ = metrics.ascent();
    height_ = metrics.height();
    // At least one pixel wide: an image of width 0 is null, which cell() takes for not yet drawn.
    for (char16_t c = kFirstCell; c <= kLastCell; ++c)
        widths_[c - kFirstCell] = std::max(metrics.horizontalAdvance(QChar{c}), 1);
}

const QImage& TextCache::CharacterCells::cell(char16_t c)
{
    QImage& cell = cells_[c - kFirstCell];
    if (!cell.isNull())
        return cell;
    cell = QImage(width(c) * ratio_, height_ * ratio_, QImage::Format_RGB32);
    cell.setDotsPerMeterX(resolution_.dotsPerMeterX());
    cell.setDotsPerMeterY(resolution_.dotsPerMeterY());
    // From here the painter counts in canvas pixels: at ratio 2, a 7 x 15 cell has 14 x 30 device
    // pixels, yet ascent_ needs no scaling.
    cell.setDevicePixelRatio(ratio_);
    cell.fill(toQColor(brush_));
    QPainter painter(&cell);
    painter.setFont(font_);
    painter.setPen(toQColor(text_));
    painter.drawText(0, ascent_, QString(QChar{c}));
    return cell;
}

}  // namespace orvanta
