#pragma once

// The main window's pictures, drawn at start.
#include <QIcon>
#include <QPixmap>

namespace orvanta {

QPixmap goldenStripPicture();
QPixmap goldenBarPicture();
QPixmap titleBandPicture();
QPixmap headerPicture(int index);

enum class CommandGlyph { Change, People, Cycle, Print, Music, About, Help, Exit };
QIcon commandGlyph(CommandGlyph glyph);
QIcon todayGlyph();
QIcon gridGlyph();
QIcon combinedGlyph();
QIcon compositeGlyph();
QIcon arrowGlyph(Qt::ArrowType direction);

}  // namespace orvanta
