#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace orvanta {

class CycleTables;

// Comparison modes of the search buttons, shown as "=", "≥" and "≤".
enum class CompareMode { Equal = 1, AtLeast = 2, AtMost = 3 };

// The mode a click moves on to: "=", "≥", "≤", "=", ...
CompareMode nextCompareMode(CompareMode mode);
// The button caption of a mode, as UTF-8.
const char* compareCaption(CompareMode mode);

// Whole-percent conditions for intellect, emotion and physical, in that order.
struct SearchConditions {
    std::array<CompareMode, 3> modes{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal};
    std::array<int, 3> values{0, 0, 0};
};

// After this many days all three cycles repeat together.
inline constexpr int kSearchLimit = 23 * 28 * 33;

bool dayMeetsConditions(const CycleTables& tables, int32_t age, const SearchConditions& conditions);

// Steps from the query day (age in days) one day at a time in the direction
// of step (-1 or +1); returns the number of steps to the first matching day.
std::optional<int> searchDay(const CycleTables& tables, int32_t queryAge, int step, const SearchConditions& conditions);

}  // namespace orvanta
