#include "critical/critical_calendar.h"

#include <QCoreApplication>
#include <cstdlib>
#include <libical/ical.h>
#include <memory>

namespace orvanta {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

constexpr int kReminderBeforeMidnight = 4 * 3600;  // 20:00 the evening before

icaltimetype dateValue(const Date& date)
{
    icaltimetype value = icaltime_null_date();
    value.year = date.year;
    value.month = date.month;
    value.day = date.day;
    return value;
}

QString compactDate(const Date& date)
{
    return QString::asprintf("%04d%02d%02d", date.year, date.month, date.day);
}

QString summaryOf(const CriticalCalendar& calendar, const CriticalDay& day)
{
    const QString kind = criticalKindText(day.kind);
    if (calendar.person.isEmpty())
        return kind;
    //: A critical day's name in the calendar, then the person's name.
    return QCoreApplication::translate("CriticalDays", "%1（%2）").arg(kind, calendar.person);
}

icalcomponent* reminder(const QString& summary)
{
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-kReminderBeforeMidnight);
    return icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                               icalproperty_new_trigger(trigger),
                               icalproperty_new_description(summary.toUtf8().constData()), nullptr);
}

icalcomponent* eventOf(const CriticalCalendar& calendar, const CriticalDay& day, const icaltimetype& stamp)
{
    const QByteArray uid =
        QStringLiteral("%1-%2-%3@orvanta")
            .arg(compactDate(calendar.birth), QLatin1String(criticalKindCode(day.kind)), compactDate(day.date))
            .toUtf8();
    const QString summary = summaryOf(calendar, day);
    icaltimetype end = dateValue(day.date);
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent* event =
        icalcomponent_vanew(ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uid.constData()),
                            icalproperty_new_dtstamp(stamp), icalproperty_new_dtstart(dateValue(day.date)),
                            icalproperty_new_dtend(end), icalproperty_new_summary(summary.toUtf8().constData()),
                            icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
    if (calendar.describeDay)
        icalcomponent_add_property(event,
                                   icalproperty_new_description(calendar.describeDay(day.date).toUtf8().constData()));
    icalcomponent_add_component(event, reminder(summary));
    return event;
}

}  // namespace

QByteArray iCalendarOf(const CriticalCalendar& calendar)
{
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(calendar.stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    Component file(icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                       icalproperty_new_prodid(calendar.product.toUtf8().constData()),
                                       icalproperty_new_calscale("GREGORIAN"), nullptr));
    for (const CriticalDay& day : calendar.days)
        icalcomponent_add_component(file.get(), eventOf(calendar, day, stamp));
    char* text = icalcomponent_as_ical_string_r(file.get());
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

}  // namespace orvanta
