/*
 * Picks a day's colour from its place in the repeating cycle.
 */
#include "model/phase_colour.h"

namespace orvanta {

TColor CyclePhaseColour(int32_t dayOffset, int cycleLength)
{
    const int32_t r = ((dayOffset % cycleLength) + cycleLength) % cycleLength;
    // Short cycles keep offset 5 a safe day.
    const int fertileStart = cycleLength >= 24 ? cycleLength - 19 : 6;
    // With 28 days, offsets 9 to 17 are aqua; offset -1 wraps to 27, teal.
    const int fertileEnd = cycleLength - 10;
    if (r < 5)
        return clRed;
    if (r < fertileStart)
        return clTeal;
    if (r < fertileEnd)
        return clAqua;
    return clTeal;
}

}  // namespace orvanta
