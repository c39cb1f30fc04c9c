/*
 * Checks the calendar arithmetic in three steps: dates to day numbers, day numbers to weekdays,
 * and dates out of range to normal ones. The Gregorian rules are carried back through year 0 and
 * below it, so many cases sit on either side of zero, where truncating division would go wrong.
 * Most are tables of fixed values; the tests of large day counts use DayNumberOf() as the measure
 * for normalized(), so a fault in the first shows up in both.
 */
#include "model/calendar.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

struct DayNumberCase {
    Date date;
    DayNumber expected;
};

class DayNumberTest : public ::testing::TestWithParam<DayNumberCase> {};

TEST_P(DayNumberTest, CountsDaysFromYearZero)
{
    Calendar calendar;
    const auto& c = GetParam();
    EXPECT_EQ(calendar.DayNumberOf(c.date), c.expected);
}

// Day 0 is 1 January of year 0, a leap year, so year 1 starts at 366. The years 0 to 1999 have 485
// leap days: 2000 * 365 + 485 = 730485. Below zero, the years -100 to -1 have 24 leap days, as
// -100 itself is a common year: 36500 + 24 = 36524.
INSTANTIATE_TEST_SUITE_P(Dates, DayNumberTest,
                         ::testing::Values(DayNumberCase{{0, 1, 1}, 0}, DayNumberCase{{0, 12, 31}, 365},
                                           DayNumberCase{{1, 1, 1}, 366}, DayNumberCase{{2000, 1, 1}, 730485},
                                           DayNumberCase{{9999, 12, 31}, 3652424}, DayNumberCase{{-1, 12, 31}, -1},
                                           DayNumberCase{{-1, 1, 1}, -365}, DayNumberCase{{-4, 1, 1}, -1461},
                                           DayNumberCase{{-100, 1, 1}, -36524},
                                           // the day enters linearly
                                           DayNumberCase{{2000, 1, 32}, 730516}, DayNumberCase{{2000, 2, 1}, 730516},
                                           DayNumberCase{{2000, 1, 0}, 730484}));

TEST(DayNumber, LeapDaysFollowTheGregorianRule)
{
    Calendar calendar;
    // 1900 has no 29 February and 2000 has one, so the step from 28 February to 1 March is one day
    // or two.
    EXPECT_EQ(calendar.DayNumberOf(1900, 3, 1) - calendar.DayNumberOf(1900, 2, 28), 1);
    EXPECT_EQ(calendar.DayNumberOf(2000, 3, 1) - calendar.DayNumberOf(2000, 2, 28), 2);
    EXPECT_TRUE(isLeapYear(0));
    EXPECT_TRUE(isLeapYear(-4));
    EXPECT_TRUE(isLeapYear(-400));
    EXPECT_FALSE(isLeapYear(-100));
    EXPECT_FALSE(isLeapYear(1900));
}

TEST(DayNumber, YearsJoinWithoutGapsAcrossYearZero)
{
    Calendar calendar;
    // The range covers several whole cycles of 400 years on both sides of year 0.
    for (int year = -800; year <= 2400; ++year)
        ASSERT_EQ(calendar.DayNumberOf(year, 12, 31) + 1, calendar.DayNumberOf(year + 1, 1, 1)) << year;
}

struct WeekdayCase {
    DayNumber dayNumber;
    int weekday;
    int fromMonday;  // 0 Monday ... 6 Sunday
};

class WeekdayTest : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(WeekdayTest, PlacesTheDayInAWeekFromMonday)
{
    const auto& c = GetParam();
    EXPECT_EQ(weekdayOf(c.dayNumber), c.weekday);
    EXPECT_EQ(mondayFirst(weekdayOf(c.dayNumber)), c.fromMonday);
}

// Day 730485 is 1 January 2000, a Saturday, and a multiple of 7, so day 0 is a Saturday as well.
// The negative days catch a remainder that keeps its sign: -1 must be a Friday and -6 a Sunday. In
// the weekday numbers Monday is 2 and Friday 6.
INSTANTIATE_TEST_SUITE_P(Days, WeekdayTest,
                         ::testing::Values(WeekdayCase{730485, kSaturday, 5}, WeekdayCase{730486, kSunday, 6},
                                           WeekdayCase{730487, 2, 0}, WeekdayCase{730491, 6, 4}, WeekdayCase{-1, 6, 4},
                                           WeekdayCase{-6, kSunday, 6}));

struct NormalizeCase {
    Date given;
    Date expected;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, BringsTheDateIntoRange)
{
    Calendar calendar;
    EXPECT_EQ(calendar.normalized(GetParam().given), GetParam().expected);
}

// The month is settled before the day. Any month above 12 becomes January of the next year and any
// below 1 December of the year before, however far out: 20 gives January 2025, -5 December 2023.
// Then the day carries on: 2024-0-0 is day 0 of December 2023, that is 30 November, and day 400 of
// 2024 is 400 - 366 = 34 days into 2025, 3 February.
INSTANTIATE_TEST_SUITE_P(
    Dates, NormalizeTest,
    ::testing::Values(NormalizeCase{{2024, 0, 15}, {2023, 12, 15}}, NormalizeCase{{2024, 13, 31}, {2025, 1, 31}},
                      NormalizeCase{{2023, 2, 29}, {2023, 3, 1}}, NormalizeCase{{2024, 3, 0}, {2024, 2, 29}},
                      NormalizeCase{{2023, 3, 0}, {2023, 2, 28}}, NormalizeCase{{2024, 1, 0}, {2023, 12, 31}},
                      NormalizeCase{{2024, 2, 0}, {2024, 1, 31}}, NormalizeCase{{1900, 2, 29}, {1900, 3, 1}},
                      NormalizeCase{{2000, 2, 30}, {2000, 3, 1}}, NormalizeCase{{2024, 1, 400}, {2025, 2, 3}},
                      NormalizeCase{{2024, 0, 0}, {2023, 11, 30}}, NormalizeCase{{2024, 1, -30}, {2023, 12, 1}},
                      NormalizeCase{{2024, 20, 10}, {2025, 1, 10}}, NormalizeCase{{2024, -5, 10}, {2023, 12, 10}},
                      NormalizeCase{{0, 1, 0}, {-1, 12, 31}}, NormalizeCase{{9999, 12, 32}, {10000, 1, 1}},
                      NormalizeCase{{2024, 2, 31}, {2024, 3, 2}}, NormalizeCase{{2023, 2, 31}, {2023, 3, 3}}));

TEST(Normalize, AnyDayCountLandsOnTheDateThatManyDaysLater)
{
    Calendar calendar;
    const DayNumber start = calendar.DayNumberOf(2024, 3, 1);
    // 146097 days are exactly 400 Gregorian years, so the values lie on, just past and well past a
    // full cycle in both directions.
    for (int32_t day : {146097, 146098, 300000, -146097, -146098, -300000}) {
        const Date d = calendar.normalized({2024, 3, day});
        // Day 1 is the start itself, hence the - 1.
        EXPECT_EQ(calendar.DayNumberOf(d), start + day - 1) << day;
    }
}

TEST(Normalize, ExtremeDayCountsEndInANormalDate)
{
    Calendar calendar;
    // The least int32_t is written as a difference because 2147483648 does not fit an int before
    // the minus is applied.
    for (int32_t day : {2147483647, -2147483647 - 1}) {
        const Date d = calendar.normalized({2024, 13, day});
        EXPECT_GE(d.month, 1);
        EXPECT_LE(d.month, 12);
        EXPECT_GE(d.day, 1);
        EXPECT_LE(d.day, 31);
    }
    // The parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(calendar.normalized({2024, 1, 2147483647}), (Date{5881634, 7, 10}));
}

}  // namespace
}  // namespace orvanta
