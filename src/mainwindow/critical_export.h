#pragma once

// The calendar of a person's critical days, as the window's 保存临界日日历
// and the command line's --ics write it.
#include "critical/critical_calendar.h"

#include <QByteArray>
#include <QString>

namespace orvanta {

class CycleTables;

struct CriticalExport {
    Date birth;
    QString person;  // the name chosen from the people list, or empty
    Date from;       // the query date
    int years = 10;
};

inline constexpr int kCalendarYears = 10;
inline constexpr int kMostCalendarYears = 100;
// The days calendar programs read: libical writes no later date, and few
// programs read one before the year 1.
inline constexpr Date kFirstCalendarDay{1, 1, 1};
inline constexpr Date kLastCalendarDay{3000, 12, 31};

// Why no calendar can begin on the query date, or nothing when one can.
QString calendarDateError(const Date& from, const Calendar& calendar);

// The file: the critical days from the query date on for the years asked,
// up to the last day calendars read, each described by its values as the
// status bars give them with these tables.
QByteArray criticalCalendarFile(const CriticalExport& what, const CycleTables& tables, const Calendar& calendar);

// Writes the file where the user asked, as every save does; the error,
// naming the file, its cause and the way out, or nothing when it was saved.
QString writeCriticalCalendar(const QString& path, const QByteArray& file);

// The name the program gives itself in the files it makes: "-//Orvanta//Orvanta 0.1//ZH".
QString productId();
// The program's version, as the package has it.
QString programVersion();

}  // namespace orvanta
