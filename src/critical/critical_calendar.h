#pragma once

#include "critical/critical_days.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace orvanta {

// A person's critical days for the user's calendar program.
struct CriticalCalendar {
    Date birth;
    QString person;  // the name chosen from the people list, or empty
    std::vector<CriticalDay> days;
    std::function<QString(const Date&)> describeDay;  // the day's values, as the status bars give them
    QDateTime stamp;                                  // when the calendar is made
    QString product;                                  // the program's name and version
};

// The days as an iCalendar file (RFC 5545): one all-day event a day, named
// by its kind (and the person), described by its values, with a reminder at
// 20:00 the evening before. An event's identity comes from the birth date,
// the kind and the date, so a calendar imported again updates its events.
QByteArray iCalendarOf(const CriticalCalendar& calendar);

}  // namespace orvanta
