/*
 * Reads the system clock anew on each call: the date is local, the seconds independent of time
 * zone.
 */
#include "platform/system/clock.h"

#include <QDate>
#include <QDateTime>

namespace orvanta {

Date SystemClock::today() const
{
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

int64_t SystemClock::secondsSinceEpoch() const
{
    return QDateTime::currentSecsSinceEpoch();
}

}  // namespace orvanta
