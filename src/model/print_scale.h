#pragma once

namespace orvanta {

// The factor a screen pixel is multiplied by on paper: about a hundredth of
// an inch (149 dpi gives 1, 150 gives 2, 600 gives 6).
inline int deviceFactor(int dotsPerInch)
{
    return (dotsPerInch + 50) / 100;
}

}  // namespace orvanta
