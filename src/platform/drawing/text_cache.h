#pragma once

#include "model/colour.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <array>
#include <memory>
#include <unordered_map>

class QFontMetrics;
class QPaintDevice;

namespace orvanta {

// Laid-out texts and character cells kept between paints. The chart writes
// the same few hundred labels on every paint; laying them out again each
// time would cost more than drawing them. Looking one up allocates nothing.
class TextCache {
public:
    struct Entry {
        QStaticText text;
        int width = 0;
        qreal ascent = 0;  // of the laid-out line, which fallback faces can raise
    };

    // Opaque cells of the printable ASCII characters in one face and pair of
    // colours: dates and numbers are put together from them without layout.
    static constexpr char16_t kFirstCell = 0x20;
    static constexpr char16_t kLastCell = 0x7E;
    // A cell is drawn the first time it is asked for: a paint needs few of them.
    class CharacterCells {
    public:
        CharacterCells(const QFont& font, const QImage& resolution, int ratio, TColor text, TColor brush);
        int height() const { return height_; }                           // in canvas pixels
        int width(char16_t c) const { return widths_[c - kFirstCell]; }  // in canvas pixels
        const QImage& cell(char16_t c);                                  // in device pixels

    private:
        QFont font_;
        QImage resolution_;
        int ratio_;
        TColor text_;
        TColor brush_;
        int ascent_;
        int height_;
        std::array<int, kLastCell - kFirstCell + 1> widths_{};
        std::array<QImage, kLastCell - kFirstCell + 1> cells_;
    };

    // Everything kept for one font at one device resolution and pixel ratio.
    class Face {
    public:
        Face(const QFont& font, int dpiX, int dpiY, int ratio) : font_(font), dpiX_(dpiX), dpiY_(dpiY), ratio_(ratio) {}
        const Entry& text(const QString& text, const QFontMetrics& metrics);
        CharacterCells& cells(TColor text, TColor brush);

    private:
        QFont font_;
        int dpiX_;
        int dpiY_;
        int ratio_;
        QHash<QString, Entry> texts_;
        std::unordered_map<uint64_t, std::unique_ptr<CharacterCells>> cells_;
    };

    // The face of a font on a device; the reference holds until the next call.
    Face& face(const QFont& font, const QPaintDevice& device);

private:
    std::unordered_map<QString, std::unique_ptr<Face>> faces_;
};

}  // namespace orvanta
