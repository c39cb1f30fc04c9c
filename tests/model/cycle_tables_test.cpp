/*
 * Checks the tables behind three sine cycles of 33, 28 and 23 days, whose values run from -1000 to
 * 1000. A table is built for the width of a day in pixels and holds a sample for every two pixels,
 * so its length changes with the zoom while the value on a given day must not. The tests compare
 * day values with fixed lists, then look at the lengths, the wrapping of indices and the rounding
 * to whole percent.
 */
#include "model/cycle_tables.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvanta {
namespace {

// One period of 1000 * sin(2 * pi * age / 33), rounded: age 1 gives 189. No whole day falls on the
// crest, so the largest value is 999, while the 28-day cycle reaches 1000 on day 7.
const std::vector<int> kIntellectDays = {0,    189,  372,  541,  690,  815,  910,  972,  999,  990,  945,
                                         866,  756,  618,  458,  282,  95,   -95,  -282, -458, -618, -756,
                                         -866, -945, -990, -999, -972, -910, -815, -690, -541, -372, -189};
const std::vector<int> kEmotionDays = {0,    223,   434,  623,  782,  901,  975,  1000, 975,  901,
                                       782,  623,   434,  223,  0,    -223, -434, -623, -782, -901,
                                       -975, -1000, -975, -901, -782, -623, -434, -223};
const std::vector<int> kPhysicalDays = {0,    270,  520,  731,  888,  979,  998,  942,  817,  631,  398, 136,
                                        -136, -398, -631, -817, -942, -998, -979, -888, -731, -520, -270};

class ZoomTest : public ::testing::TestWithParam<int> {};

TEST_P(ZoomTest, DayValuesAreTheSameAtEveryZoom)
{
    // The parameter is a zoom position; 0 gives a day 10 pixels wide and 20 one of 90.
    const CycleTables tables(GetParam() * 4 + 10);
    for (int age = 0; age < 33; ++age)
        EXPECT_EQ(valuesAtAge(tables, age).intellect, kIntellectDays[age]) << "age " << age;
    for (int age = 0; age < 28; ++age)
        EXPECT_EQ(valuesAtAge(tables, age).emotion, kEmotionDays[age]) << "age " << age;
    for (int age = 0; age < 23; ++age)
        EXPECT_EQ(valuesAtAge(tables, age).physical, kPhysicalDays[age]) << "age " << age;
}

TEST_P(ZoomTest, NegativeAgesReadThePeriodBackwards)
{
    const CycleTables tables(GetParam() * 4 + 10);
    // The day before birth is the last day of a period, so it reads the final entry of each list.
    const DayValues before = valuesAtAge(tables, -1);
    EXPECT_EQ(before.intellect, -189);
    EXPECT_EQ(before.emotion, -223);
    EXPECT_EQ(before.physical, -270);
    // 33 * 28 * 23 = 21252 days is a common period of all three cycles, so this age is equivalent
    // to 5.
    EXPECT_EQ(valuesAtAge(tables, -33 * 28 * 23 + 5).intellect, kIntellectDays[5]);
}

// The upper end is not included: the positions are 0 to 20.
INSTANTIATE_TEST_SUITE_P(AllPositions, ZoomTest, ::testing::Range(0, 21));

struct SpanCase {
    int dayWidth, intellect, emotion, physical;
};

class SpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanTest, HoldsOnePeriodInSamplesOfTwoPixels)
{
    const auto& c = GetParam();
    const CycleTables tables(c.dayWidth);
    EXPECT_EQ(tables.intellectSpan(), c.intellect);
    EXPECT_EQ(tables.emotionSpan(), c.emotion);
    EXPECT_EQ(tables.physicalSpan(), c.physical);
}

// The span is days times width over two: 33 * 10 / 2 = 165 and 23 * 90 / 2 = 1035.
INSTANTIATE_TEST_SUITE_P(Zooms, SpanTest,
                         ::testing::Values(SpanCase{10, 165, 140, 115}, SpanCase{14, 231, 196, 161},
                                           SpanCase{90, 1485, 1260, 1035}));

TEST(CycleTables, IndicesWrapAtTheSpan)
{
    const CycleTables tables(14);
    // 33 days of 14 pixels are 231 samples, one past the last, and the next line reads it as
    // sample 0.
    EXPECT_EQ(tables.dayIndex(33), 231);
    EXPECT_EQ(tables.IntellectAt(231), 0);
    // One column left of the centre truncates to index 0; two left wraps to the last sample.
    EXPECT_EQ(tables.IntellectAt(-1), tables.IntellectAt(230));
    // The curve is still below zero just before its period ends.
    EXPECT_LT(tables.IntellectAt(-1), 0);
    // A thousand whole periods and 7 samples back is the same as 7 before the end.
    EXPECT_EQ(tables.PhysicalAt(-161 * 1000 - 7), tables.PhysicalAt(161 - 7));
}

struct PercentCase {
    int sample;
    int whole;
};

class WholePercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(WholePercentTest, RoundsHalvesToEven)
{
    EXPECT_EQ(wholePercentOf(GetParam().sample), GetParam().whole);
}

// Samples are thousandths, so 945 is 94.5 and goes to the even 94, while 815 is 81.5 and goes to
// 82. Negative values mirror this: -95 gives -10, and -5 gives 0.
INSTANTIATE_TEST_SUITE_P(Samples, WholePercentTest,
                         ::testing::Values(PercentCase{945, 94}, PercentCase{815, 82}, PercentCase{-95, -10},
                                           PercentCase{95, 10}, PercentCase{-945, -94}, PercentCase{1000, 100},
                                           PercentCase{-1000, -100}, PercentCase{0, 0}, PercentCase{-5, 0},
                                           PercentCase{15, 2}, PercentCase{25, 2}));

}  // namespace
}  // namespace orvanta
