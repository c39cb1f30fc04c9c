#include "model/cycle_tables.h"
#include "search/value_search.h"

#include <cstring>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(CompareModes, CycleEqualAtLeastAtMost)
{
    EXPECT_STREQ(nextCompareMode("=").caption, "≥");
    EXPECT_EQ(nextCompareMode("=").mode, kModeAtLeast);
    EXPECT_STREQ(nextCompareMode("≥").caption, "≤");
    EXPECT_EQ(nextCompareMode("≥").mode, kModeAtMost);
    EXPECT_STREQ(nextCompareMode("≤").caption, "=");
    EXPECT_EQ(nextCompareMode("?").mode, kModeEqual);
}

TEST(ValueSearch, AllZeroFindsTheNextTripleCriticalDay)
{
    const CycleTables tables(14);
    EXPECT_EQ(searchDay(tables, 0, +1, {}), std::optional<int>(10626));
    EXPECT_EQ(searchDay(tables, 0, -1, {}), std::optional<int>(10626));  // on into negative ages
    EXPECT_EQ(searchDay(tables, 5, -1, {}), std::optional<int>(5));
}

TEST(ValueSearch, ComparesWholePercentExactly)
{
    const CycleTables tables(90);
    SearchConditions oneForIntellect;
    oneForIntellect.values = {1, 0, 0};
    oneForIntellect.modes = {kModeEqual, kModeAtLeast, kModeAtLeast};
    oneForIntellect.values = {1, -100, -100};
    EXPECT_FALSE(searchDay(tables, 0, +1, oneForIntellect));

    SearchConditions everything{{kModeAtLeast, kModeAtLeast, kModeAtLeast}, {-100, -100, -100}};
    EXPECT_EQ(searchDay(tables, 123, -1, everything), std::optional<int>(1));

    // Age 10 reads intellect 945: whole percent 94, not 95.
    SearchConditions ninetyFour{{kModeEqual, kModeAtMost, kModeAtLeast}, {94, 100, -100}};
    EXPECT_TRUE(dayMeetsConditions(tables, 10, ninetyFour));
    ninetyFour.values[0] = 95;
    EXPECT_FALSE(dayMeetsConditions(tables, 10, ninetyFour));
}

} // namespace
} // namespace orvanta
