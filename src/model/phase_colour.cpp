#include "model/phase_colour.h"

namespace orvanta {

CyclePhase cyclePhaseOf(int32_t dayOffset, int cycleLength)
{
    const int32_t r = ((dayOffset % cycleLength) + cycleLength) % cycleLength;
    // Short cycles keep offset 5 a safe day.
    const int fertileStart = cycleLength >= 24 ? cycleLength - 19 : 6;
    const int fertileEnd = cycleLength - 10;
    if (r < 5)
        return CyclePhase::Menstruation;
    if (r >= fertileStart && r < fertileEnd)
        return CyclePhase::Fertile;
    return CyclePhase::Safe;
}

TColor CyclePhaseColour(int32_t dayOffset, int cycleLength)
{
    switch (cyclePhaseOf(dayOffset, cycleLength)) {
    case CyclePhase::Menstruation: return clRed;
    case CyclePhase::Fertile: return clAqua;
    case CyclePhase::Safe: return clTeal;
    }
    return clTeal;
}

}  // namespace orvanta
