#include "mainwindow/critical_export.h"

#include "platform/system/atomic_file.h"
#include "report/day_report.h"

#include <QCoreApplication>
#include <QStringList>

namespace orvanta {

namespace {

// Intellect, emotion and physical, as their status panels read.
QString valuesText(const CycleTables& tables, int32_t age)
{
    QStringList values;
    for (const auto& [panel, text] : valuePanelTexts(dayPercentsAt(tables, age), false))
        if (panel != StatusPanel::Composite)
            values << text;
    return values.join(QCoreApplication::translate("CriticalDays", "，"));
}

}  // namespace

QByteArray criticalCalendarFile(const CriticalExport& what, const CycleTables& tables, const Calendar& calendar)
{
    Date last = calendar.normalized({what.from.year + what.years, what.from.month, what.from.day - 1});
    if (calendar.DayNumberOf(last) > calendar.DayNumberOf(kLastCalendarDay))
        last = kLastCalendarDay;
    const DayNumber born = calendar.DayNumberOf(what.birth);
    return iCalendarOf(
        {.birth = what.birth,
         .person = what.person,
         .days = criticalDaysBetween(what.birth, what.from, last, calendar),
         .describeDay = [&](const Date& day) { return valuesText(tables, calendar.DayNumberOf(day) - born); },
         .stamp = QDateTime::currentDateTimeUtc(),
         .product = productId()});
}

QString calendarDateError(const Date& from, const Calendar& calendar)
{
    const DayNumber day = calendar.DayNumberOf(from);
    if (day >= calendar.DayNumberOf(kFirstCalendarDay) && day <= calendar.DayNumberOf(kLastCalendarDay))
        return {};
    const auto text = [](const Date& d) { return QString::asprintf("%04d.%02d.%02d", d.year, d.month, d.day); };
    return QCoreApplication::translate("CriticalDays", "日历程序只读 %1 到 %2 之间的日子，查询日期要在这中间。")
        .arg(text(kFirstCalendarDay), text(kLastCalendarDay));
}

QString writeCriticalCalendar(const QString& path, const QByteArray& file)
{
    const QString error = writeFileAtomically(path, file, NamedBy::User);
    if (error.isEmpty())
        return {};
    return QCoreApplication::translate("CriticalDays", "无法保存日历“%1”：%2").arg(path, error);
}

QString productId()
{
    return QStringLiteral("-//Orvanta//Orvanta %1//ZH").arg(programVersion());
}

QString programVersion()
{
    return QStringLiteral(ORVANTA_VERSION);
}

}  // namespace orvanta
