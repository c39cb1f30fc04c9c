#pragma once

#include "model/colour.h"

#include <cstdint>

namespace orvanta {

// The menstrual-cycle phase colour of a day, given its distance in days from
// the start of the last period (negative before it) and the cycle length:
// red menstruation, aqua fertile phase, teal safe days.
TColor CyclePhaseColour(int32_t dayOffset, int cycleLength);

}  // namespace orvanta
