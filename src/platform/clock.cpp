/*
 * Reads the local calendar date from Qt on each call.
 */
#include "platform/clock.h"

#include <QDate>

namespace orvanta {

Date SystemClock::today() const
{
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

} // namespace orvanta
