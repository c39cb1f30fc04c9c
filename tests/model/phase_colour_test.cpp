/*
 * Checks the colour given to a day from its offset in a cycle and the length of that cycle, as a
 * table of the offsets where the colour changes, for lengths from 20 to 40 days.
 */
#include "model/phase_colour.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

struct PhaseCase {
    int cycleLength;
    int offset;
    TColor colour;
};

class PhaseColourTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseColourTest, ColoursTheDayByItsPhase)
{
    EXPECT_EQ(CyclePhaseColour(GetParam().offset, GetParam().cycleLength), GetParam().colour)
        << "L " << GetParam().cycleLength << " offset " << GetParam().offset;
}

// A cycle of 28 days is red for 0 to 4, teal to 8, aqua to 17 and teal again to 27. Offsets wrap
// both ways: 28 is day 0, and -1 and -29 are day 27. With 28 and 20 days the last teal run starts
// ten days before the end, at 18 and 10. With 24 days aqua follows red directly.
INSTANTIATE_TEST_SUITE_P(Offsets, PhaseColourTest,
                         ::testing::Values(PhaseCase{28, 0, clRed}, PhaseCase{28, 4, clRed}, PhaseCase{28, 5, clTeal},
                                           PhaseCase{28, 8, clTeal}, PhaseCase{28, 9, clAqua},
                                           PhaseCase{28, 17, clAqua}, PhaseCase{28, 18, clTeal},
                                           PhaseCase{28, 27, clTeal}, PhaseCase{28, 28, clRed},
                                           PhaseCase{28, -1, clTeal}, PhaseCase{28, -28, clRed},
                                           PhaseCase{28, -29, clTeal}, PhaseCase{24, 4, clRed},
                                           PhaseCase{24, 5, clAqua}, PhaseCase{23, 5, clTeal}, PhaseCase{23, 6, clAqua},
                                           PhaseCase{20, 9, clAqua}, PhaseCase{20, 10, clTeal},
                                           PhaseCase{40, 21, clAqua}, PhaseCase{40, 30, clTeal}));

}  // namespace
}  // namespace orvanta
