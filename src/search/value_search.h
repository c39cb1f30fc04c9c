#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace orvanta {

class CycleTables;

// Comparison modes of the search buttons.
enum : int { kModeEqual = 1, kModeAtLeast = 2, kModeAtMost = 3 };

// Whole-percent conditions for intellect, emotion and physical, in that order.
struct SearchConditions {
    std::array<int, 3> modes{kModeEqual, kModeEqual, kModeEqual};
    std::array<int, 3> values{0, 0, 0};
};

// After this many days all three cycles repeat together.
inline constexpr int kSearchLimit = 23 * 28 * 33;

bool dayMeetsConditions(const CycleTables& tables, int32_t age, const SearchConditions& conditions);

// Steps from the query day (age in days) one day at a time in the direction
// of step (-1 or +1); returns the number of steps to the first matching day.
std::optional<int> searchDay(const CycleTables& tables, int32_t queryAge, int step,
                             const SearchConditions& conditions);

// The caption and mode a comparison button moves on to: "=", "≥", "≤", "=".
struct CompareMode {
    const char* caption;
    int mode;
};
CompareMode nextCompareMode(const char* caption);

} // namespace orvanta
