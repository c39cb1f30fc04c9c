#include "mainwindow/pictures.h"

#include "platform/system/language.h"

#include <QPainter>

namespace orvanta {

namespace {

// Loading by the plain name picks the @2x file on a dense screen.
QPixmap artwork(const QString& name)
{
    return QPixmap(QStringLiteral(":/artwork/") + name + QStringLiteral(".png"));
}

const char* glyphName(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Change: return "glyph_change";
    case Glyph::People: return "glyph_people";
    case Glyph::Cycle: return "glyph_cycle";
    case Glyph::Print: return "glyph_print";
    case Glyph::Music: return "glyph_music";
    case Glyph::About: return "glyph_about";
    case Glyph::Help: return "glyph_help";
    case Glyph::Exit: return "glyph_exit";
    case Glyph::Today: return "glyph_today";
    case Glyph::Grid: return "glyph_grid";
    case Glyph::Combined: return "glyph_combined";
    case Glyph::Composite: return "glyph_composite";
    case Glyph::Left: return "glyph_left";
    case Glyph::Right: return "glyph_right";
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return "glyph_help";
}

constexpr int kLetteringLeft = 14;

}  // namespace

QPixmap pointerPicture()
{
    return artwork(QStringLiteral("pointer"));
}

QPixmap cursorBarPicture()
{
    return artwork(QStringLiteral("cursor_bar"));
}

QPixmap headerPicture(int index)
{
    // Index 2 loads header_2.png; an index without a picture gives a null pixmap.
    return artwork(QStringLiteral("header_%1").arg(index));
}

QPixmap noteFrame(int index)
{
    return artwork(QStringLiteral("note_%1").arg(index));
}

QIcon glyph(Glyph glyph)
{
    return QIcon(artwork(QString::fromLatin1(glyphName(glyph))));
}

TitleBand::TitleBand(QWidget* parent)
    : QWidget(parent), band_(artwork(QStringLiteral("title_band"))),
      lettering_(
          artwork(speaksTraditional() ? QStringLiteral("title_lettering_hant") : QStringLiteral("title_lettering")))
{
}

void TitleBand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), band_);
    // Measured in device-independent pixels, so an @2x picture is centred by its drawn size:
    // lettering 40 high in a band 60 high starts at y = 10.
    const QSize size = lettering_.deviceIndependentSize().toSize();
    p.drawPixmap(QPoint(kLetteringLeft, (height() - size.height()) / 2), lettering_);
}

}  // namespace orvanta
