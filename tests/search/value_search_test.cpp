/*
 * Checks the search for a day whose three cycle values meet given conditions, and the order and
 * captions of the comparison modes. searchDay walks from a starting age in the given direction and
 * returns the number of days walked, not the age reached. dayMeetsConditions judges a single age
 * by the same kind of conditions.
 */
#include "model/cycle_tables.h"
#include "search/value_search.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(CompareModes, CycleEqualAtLeastAtMost)
{
    EXPECT_EQ(nextCompareMode(CompareMode::Equal), CompareMode::AtLeast);
    EXPECT_EQ(nextCompareMode(CompareMode::AtLeast), CompareMode::AtMost);
    EXPECT_EQ(nextCompareMode(CompareMode::AtMost), CompareMode::Equal);
    EXPECT_STREQ(compareCaption(CompareMode::Equal), "=");
    EXPECT_STREQ(compareCaption(CompareMode::AtLeast), "≥");
    EXPECT_STREQ(compareCaption(CompareMode::AtMost), "≤");
}

TEST(ValueSearch, AllZeroFindsTheNextTripleCriticalDay)
{
    const CycleTables tables(14);
    // The start itself is not a match, though age 0 has all cycles at zero. 10626 days are 462
    // cycles of 23 days, 322 of 33 and 379.5 of 28, and a half cycle is zero too.
    EXPECT_EQ(searchDay(tables, 0, +1, {}), std::optional<int>(10626));
    EXPECT_EQ(searchDay(tables, 0, -1, {}), std::optional<int>(10626));  // on into negative ages
    // Walking back from age 5 reaches age 0 after five days.
    EXPECT_EQ(searchDay(tables, 5, -1, {}), std::optional<int>(5));
}

TEST(ValueSearch, ComparesWholePercentExactly)
{
    const CycleTables tables(90);
    SearchConditions oneForIntellect;
    oneForIntellect.values = {1, 0, 0};
    oneForIntellect.modes = {CompareMode::Equal, CompareMode::AtLeast, CompareMode::AtLeast};
    oneForIntellect.values = {1, -100, -100};
    // Intellect never reads a whole percent of 1, and the other two conditions admit everything,
    // so the search ends with no value.
    EXPECT_FALSE(searchDay(tables, 0, +1, oneForIntellect));

    SearchConditions everything{{CompareMode::AtLeast, CompareMode::AtLeast, CompareMode::AtLeast}, {-100, -100, -100}};
    EXPECT_EQ(searchDay(tables, 123, -1, everything), std::optional<int>(1));

    // Age 10 reads intellect 945: whole percent 94, not 95.
    SearchConditions ninetyFour{{CompareMode::Equal, CompareMode::AtMost, CompareMode::AtLeast}, {94, 100, -100}};
    EXPECT_TRUE(dayMeetsConditions(tables, 10, ninetyFour));
    ninetyFour.values[0] = 95;
    EXPECT_FALSE(dayMeetsConditions(tables, 10, ninetyFour));
}

}  // namespace
}  // namespace orvanta
