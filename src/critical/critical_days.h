#pragma once

#include "model/calendar.h"

#include <QString>
#include <vector>

namespace orvanta {

// Which cycles cross zero together on a critical day.
enum class CriticalKind { IntellectEmotion, IntellectPhysical, EmotionPhysical, Triple };

struct CriticalDay {
    Date date;
    CriticalKind kind;
    friend bool operator==(const CriticalDay&, const CriticalDay&) = default;
};

// The critical days the critical-day table lists for a birth date and a
// query date, from the query date up to the last day given, in date order,
// each day once: the triple ones (every 10626 days from the birth) from the
// query date on, the double ones of each pair after the last one that falls
// on or before the query date, as the table's sections begin. A day on
// which two pairs meet is a triple one.
std::vector<CriticalDay> criticalDaysBetween(const Date& birth, const Date& query, const Date& last,
                                             const Calendar& calendar);

// The kind in words: "智力、情绪双临界日", "智力、情绪、体力三临界日".
QString criticalKindText(CriticalKind kind);
// A short ASCII name of the kind, for names that must stay the same in every language.
const char* criticalKindCode(CriticalKind kind);

}  // namespace orvanta
