/*
 * Samples one sine period per cycle at the current zoom and reads a day's three values from the
 * tables. SetDayWidth must run again whenever the zoom changes.
 */
#include "model/cycle_tables.h"

#include <cmath>

namespace orvanta {

namespace {

// The designed constant for 2*pi; with it the last sample of a period comes out 0.
constexpr double kTwoPi = 6.283185308;

int spanFor(int width, int periodDays)
{
    // Halves go to the even neighbour: width 15 gives 172 for 23 days (172.5) and 248 for 33
    // (247.5).
    return static_cast<int>(std::nearbyint(width * periodDays / 2.0));
}

template <std::size_t N>
void fillPeriod(std::array<int16_t, N>& table, int span)
{
    for (int i = 0; i <= span; ++i)
        table[i] = static_cast<int16_t>(std::nearbyint(std::sin(i * kTwoPi / span) * 1000.0));
}

}  // namespace

// The width must be 1 to kMaxDayWidth, the range the arrays have room for.
void CycleTables::SetDayWidth(int width)
{
    dayWidth_ = width;
    intellectSpan_ = spanFor(width, kIntellectDays);
    emotionSpan_ = spanFor(width, kEmotionDays);
    physicalSpan_ = spanFor(width, kPhysicalDays);
    fillPeriod(intellect_, intellectSpan_);
    fillPeriod(emotion_, emotionSpan_);
    fillPeriod(physical_, physicalSpan_);
}

DayValues valuesAtAge(const CycleTables& tables, int32_t age)
{
    const int32_t index = tables.dayIndex(age);
    return {tables.IntellectAt(index), tables.EmotionAt(index), tables.PhysicalAt(index)};
}

int wholePercentOf(int sample)
{
    return static_cast<int>(std::nearbyint(sample / 10.0));
}

}  // namespace orvanta
