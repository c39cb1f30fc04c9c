/*
 * Looks for the nearest day, forwards or backwards, whose three rounded cycle values meet the
 * user's conditions. searchDay moves the age and dayMeetsConditions tests each one, while
 * nextCompareMode and compareCaption serve the buttons that set the comparisons.
 */
#include "search/value_search.h"

#include "model/cycle_tables.h"

namespace orvanta {

namespace {

bool meets(int value, CompareMode mode, int wanted)
{
    switch (mode) {
    case CompareMode::Equal: return value == wanted;
    case CompareMode::AtLeast: return value >= wanted;
    case CompareMode::AtMost: return value <= wanted;
    }
    return false;
}

}  // namespace

bool dayMeetsConditions(const CycleTables& tables, int32_t age, const SearchConditions& c)
{
    const int32_t k = tables.dayIndex(age);
    // All three conditions must hold; modes and values are read by position, intellect, emotion,
    // physical.
    return meets(wholePercentOf(tables.IntellectAt(k)), c.modes[0], c.values[0]) &&
           meets(wholePercentOf(tables.EmotionAt(k)), c.modes[1], c.values[1]) &&
           meets(wholePercentOf(tables.PhysicalAt(k)), c.modes[2], c.values[2]);
}

std::optional<int> searchDay(const CycleTables& tables, int32_t queryAge, int step, const SearchConditions& c)
{
    // Starting at 1 leaves out the query day itself. The limit, 21252, is included, so the last
    // step reaches the day where the cycles stand as on the query day.
    for (int n = 1; n <= kSearchLimit; ++n)
        if (dayMeetsConditions(tables, queryAge + n * step, c))
            return n;
    return std::nullopt;
}

CompareMode nextCompareMode(CompareMode mode)
{
    switch (mode) {
    case CompareMode::Equal: return CompareMode::AtLeast;
    case CompareMode::AtLeast: return CompareMode::AtMost;
    case CompareMode::AtMost: return CompareMode::Equal;
    }
    return CompareMode::Equal;
}

const char* compareCaption(CompareMode mode)
{
    switch (mode) {
    case CompareMode::Equal: return "=";
    case CompareMode::AtLeast: return "≥";
    case CompareMode::AtMost: return "≤";
    }
    return "=";
}

}  // namespace orvanta
