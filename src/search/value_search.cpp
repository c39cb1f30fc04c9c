#include "search/value_search.h"

#include "model/cycle_tables.h"

#include <cstring>

namespace orvanta {

namespace {

bool meets(int value, int mode, int wanted)
{
    switch (mode) {
    case kModeEqual: return value == wanted;
    case kModeAtLeast: return value >= wanted;
    case kModeAtMost: return value <= wanted;
    default: return false;
    }
}

} // namespace

bool dayMeetsConditions(const CycleTables& tables, int32_t age, const SearchConditions& c)
{
    const int32_t k = tables.dayIndex(age);
    return meets(wholePercentOf(tables.IntellectAt(k)), c.modes[0], c.values[0]) &&
           meets(wholePercentOf(tables.EmotionAt(k)), c.modes[1], c.values[1]) &&
           meets(wholePercentOf(tables.PhysicalAt(k)), c.modes[2], c.values[2]);
}

std::optional<int> searchDay(const CycleTables& tables, int32_t queryAge, int step, const SearchConditions& c)
{
    for (int n = 1; n <= kSearchLimit; ++n)
        if (dayMeetsConditions(tables, queryAge + n * step, c))
            return n;
    return std::nullopt;
}

CompareMode nextCompareMode(const char* caption)
{
    if (std::strcmp(caption, "=") == 0)
        return {"≥", kModeAtLeast};
    if (std::strcmp(caption, "≥") == 0)
        return {"≤", kModeAtMost};
    return {"=", kModeEqual};
}

} // namespace orvanta
