#pragma once

#include <array>
#include <cstdint>

namespace orvanta {

// Days counted from 0000-01-01 in the proleptic Gregorian calendar with a year 0.
using DayNumber = int32_t;

struct Date {
    int32_t year = 0;
    int32_t month = 1;
    int32_t day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

bool isLeapYear(int32_t year);

// Weekday remainder of a day number in 0..6: 0 Saturday, 1 Sunday, 2 Monday ... 6 Friday.
int weekdayOf(DayNumber dayNumber);
inline constexpr int kSaturday = 0;
inline constexpr int kSunday = 1;
// The largest year a date field takes: four digits.
inline constexpr int kLargestYear = 9999;

// The place of a weekday remainder in a week that starts on Monday: 0
// Monday ... 5 Saturday, 6 Sunday, the order the shown weekday names keep.
int mondayFirst(int weekday);

// The month table and the two calendar operations built on it. The table
// holds a common year; February's length is answered for the year at hand.
class Calendar {
public:
    // Month 1..12.
    int monthLength(int32_t year, int32_t month) const;

    // The month must be 1..12; the day enters linearly, so day 0 and day 32
    // name the neighbouring months' days.
    DayNumber DayNumberOf(int32_t year, int32_t month, int32_t day) const;
    DayNumber DayNumberOf(const Date& date) const { return DayNumberOf(date.year, date.month, date.day); }

    // Brings a month one step outside 1..12 and any day into range. The year
    // is left unbounded; the date fields clamp it.
    void NormalizeDate(int32_t& year, int32_t& month, int32_t& day) const;
    Date normalized(Date date) const;

private:
    static constexpr std::array<int16_t, 12> monthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
};

}  // namespace orvanta
