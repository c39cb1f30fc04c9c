#include "platform/drawing/fonts.h"

#include <QFontMetrics>
#include <algorithm>

namespace orvanta {

void installFontSubstitutes()
{
    // Liberation Serif keeps the narrow digits the day columns were laid out for.
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                            QStringLiteral("Noto Serif CJK SC")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Scan Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Noto Sans CJK SC")});
    // Like the face it stands for: half-width Latin, full-width Chinese, and
    // Chinese glyphs drawn for 12-pixel text, which stay whole and sharp there.
    QFont::insertSubstitutions(QString::fromUtf8(kChineseFace),
                               {QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC")});
}

QFont toQFont(const Font& font)
{
    QFont q(font.name);
    if (font.pixelHeight > 0) {
        // A font height names the whole character cell, ascent and descent together.
        q.setPixelSize(font.pixelHeight);
        const int cell = QFontMetrics(q).height();
        if (cell > font.pixelHeight)
            q.setPixelSize(std::max(1, font.pixelHeight * font.pixelHeight / cell));
    } else {
        q.setPointSize(font.size);
    }
    q.setBold(font.bold);
    // Chart labels are small texts on exact pixel positions: crisp, unsmoothed
    // glyphs read best there, and they are far cheaper to draw. The Chinese
    // face brings glyphs drawn for its small sizes, which only the default
    // rendering uses; its outlines unsmoothed lose strokes.
    if (font.name == QString::fromUtf8(kChineseFace))
        return q;
    q.setHintingPreference(QFont::PreferFullHinting);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

}  // namespace orvanta
