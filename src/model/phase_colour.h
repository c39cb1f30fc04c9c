#pragma once

#include "model/colour.h"

#include <cstdint>

namespace orvanta {

enum class CyclePhase { Menstruation, Safe, Fertile };

// The menstrual-cycle phase of a day, given its distance in days from the
// start of the last period (negative before it) and the cycle length.
CyclePhase cyclePhaseOf(int32_t dayOffset, int cycleLength);

// The phase's colour: red menstruation, aqua fertile phase, teal safe days.
TColor CyclePhaseColour(int32_t dayOffset, int cycleLength);

}  // namespace orvanta
