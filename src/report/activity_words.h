#pragma once

#include <array>
#include <string>

namespace orvanta {

// Four groups of activities the daily tip recommends or warns against, as
// UTF-8 words; slots 0..9 hold words and slot 10 stays empty.
using ActivityGroup = std::array<std::string, 11>;
using ActivityWords = std::array<ActivityGroup, 4>;

// The designed words, in the user's language.
ActivityWords designedActivityWords();

}  // namespace orvanta
