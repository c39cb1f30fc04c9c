#include "platform/drawing/fonts.h"

#include <QFontMetrics>
#include <QLocale>
#include <algorithm>

namespace orvanta {

namespace {

// Which of the CJK faces' variants draws the characters as the reader
// writes them: the mainland's, Taiwan's or Hong Kong's glyph shapes.
QString cjkVariant()
{
    const QLocale shown;
    if (shown.script() != QLocale::TraditionalChineseScript)
        return QStringLiteral("SC");
    return shown.territory() == QLocale::HongKong || shown.territory() == QLocale::Macao ? QStringLiteral("HK")
                                                                                         : QStringLiteral("TC");
}

}  // namespace

void installFontSubstitutes()
{
    const QString cjk = cjkVariant();
    // Liberation Serif keeps the narrow digits the day columns were laid out for.
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                            QStringLiteral("Noto Serif CJK ") + cjk};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Noto Sans CJK ") + cjk};
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Scan Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Noto Sans CJK ") + cjk});
    // Like the face it stands for: half-width Latin, full-width Chinese, and
    // Chinese glyphs drawn for 12-pixel text, which stay whole and sharp
    // there. Those glyphs are the mainland's: Traditional text takes the
    // variant of its own place.
    if (cjk == QLatin1String("SC"))
        QFont::insertSubstitutions(QString::fromUtf8(kChineseFace),
                                   {QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC")});
    else
        QFont::insertSubstitutions(QString::fromUtf8(kChineseFace), {QStringLiteral("Noto Sans Mono CJK ") + cjk});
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
