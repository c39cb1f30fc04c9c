#pragma once

#include "platform/canvas.h"

#include <QFont>

namespace orvanta {

// Maps the requested face names to installed ones: "宋体" and the classic
// Western bitmap faces are not on this system.
void installFontSubstitutes();

// The face every Chinese text of the program is asked in.
inline constexpr const char* kChineseFace = "宋体";

// The face of fields that hold numbers only: half-width digits like the
// designed face's, with plain zeros.
inline constexpr const char* kDigitFace = "Noto Sans Mono CJK SC";

// The QFont a canvas font stands for.
QFont toQFont(const Font& font);

}  // namespace orvanta
