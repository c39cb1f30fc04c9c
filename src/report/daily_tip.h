#pragma once

#include "model/calendar.h"
#include "report/activity_words.h"

#include <string>

namespace orvanta {

// A day's values in tens of percent: i, p, e, rc in -10..10, ac in 0..10.
struct TipValues {
    int intellect = 0;
    int physical = 0;
    int emotion = 0;
    int relative = 0;
    int absolute = 0;
};

// The words of one group chosen by a walk over its ten slots, each followed
// by a comma ("，" in Chinese).
std::string PickActivities(int n, int start, const ActivityGroup& group);

// The daily tip for a person of the given age in whole years (query year
// minus birth year) whose birth date has the given day number. UTF-8, in
// the user's language: each sentence, word and punctuation mark translated.
std::string DailyTip(const TipValues& values, int ageYears, DayNumber birth, const ActivityWords& words);

}  // namespace orvanta
