/*
 * Turns a TColor, red in its lowest byte, into a QColor.
 */
#pragma once

#include "model/colour.h"

#include <QColor>

namespace orvanta {

inline QColor toQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace orvanta
