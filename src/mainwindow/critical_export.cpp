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
    const Date last = calendar.normalized({what.from.year + what.years, what.from.month, what.from.day - 1});
    const DayNumber born = calendar.DayNumberOf(what.birth);
    return iCalendarOf(
        {.birth = what.birth,
         .person = what.person,
         .days = criticalDaysBetween(what.birth, what.from, last, calendar),
         .describeDay = [&](const Date& day) { return valuesText(tables, calendar.DayNumberOf(day) - born); },
         .stamp = QDateTime::currentDateTimeUtc(),
         .product = productId()});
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
