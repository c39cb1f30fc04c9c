#pragma once

#include "platform/canvas.h"

#include <QFont>

namespace orvanta {

// Maps the requested face names to installed ones: "宋体" and the classic
// Western bitmap faces are not on this system.
void installFontSubstitutes();

// The QFont a canvas font stands for.
QFont toQFont(const Font& font);

}  // namespace orvanta
