#include "model/calendar.h"

namespace orvanta {

namespace {

constexpr int32_t kDaysPer400Years = 146097;

}  // namespace

bool isLeapYear(int32_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int weekdayOf(DayNumber dayNumber)
{
    return ((dayNumber % 7) + 7) % 7;
}

int mondayFirst(int weekday)
{
    // Remainder 2 is Monday, remainder 0 Saturday.
    return (weekday + 5) % 7;
}

int Calendar::monthLength(int32_t year, int32_t month) const
{
    return month == 2 && isLeapYear(year) ? 29 : monthDays[month - 1];
}

DayNumber Calendar::DayNumberOf(int32_t year, int32_t month, int32_t day) const
{
    DayNumber b = 365 * year + year / 4 - year / 100 + year / 400;
    // The truncating divisions count year 0's leap day only for years after it.
    if (!isLeapYear(year) && year >= 0)
        b += 1;
    // Callers normalise first; the bound only keeps a stray month inside the table.
    for (int32_t m = 1; m < month && m <= 12; ++m)
        b += monthLength(year, m);
    return b + day - 1;
}

void Calendar::NormalizeDate(int32_t& year, int32_t& month, int32_t& day) const
{
    if (month < 1) {
        year -= 1;
        month = 12;
    } else if (month > 12) {
        year += 1;
        month = 1;
    }
    // Whole 400-year cycles have a fixed length and end on the same month and
    // day, so skipping them first gives the same result as stepping month by
    // month and keeps a wild day count from looping millions of times.
    if (day > kDaysPer400Years || day < -kDaysPer400Years) {
        const int32_t cycles = day / kDaysPer400Years;
        day -= cycles * kDaysPer400Years;
        year += cycles * 400;
    }
    while (day < 1) {
        month -= 1;
        if (month < 1) {
            year -= 1;
            month = 12;
        }
        day += monthLength(year, month);
    }
    while (day > monthLength(year, month)) {
        day -= monthLength(year, month);
        month += 1;
        if (month > 12) {
            year += 1;
            month = 1;
        }
    }
}

Date Calendar::normalized(Date date) const
{
    NormalizeDate(date.year, date.month, date.day);
    return date;
}

}  // namespace orvanta
