#pragma once

#include "platform/drawing/canvas.h"

#include <QFont>

namespace orvanta {

// Maps the requested face names to installed ones: "宋体" and the classic
// Western bitmap faces are not on this system. The Chinese faces are those
// of the default locale's script and place.
void installFontSubstitutes();

// The face every Chinese text of the program is asked in.
inline constexpr const char* kChineseFace = "宋体";

// The face of fields that hold numbers only: the desktop's own, already open
// at start, with plain zeros; and a narrow one for the dialogs' fields, which
// are designed for half-width digits.
inline constexpr const char* kDigitFace = "DejaVu Sans";
inline constexpr const char* kNarrowDigitFace = "Liberation Sans Narrow";

// The QFont a canvas font stands for.
QFont toQFont(const Font& font);

}  // namespace orvanta
