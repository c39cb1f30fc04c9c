#include "critical/critical_days.h"

#include "critical/critical_layout.h"

#include <QCoreApplication>
#include <map>

namespace orvanta {

namespace {

constexpr CriticalKind kSectionKinds[3] = {CriticalKind::IntellectEmotion, CriticalKind::IntellectPhysical,
                                           CriticalKind::EmotionPhysical};

Date daysAfter(const Date& date, int days, const Calendar& calendar)
{
    return calendar.normalized({date.year, date.month, date.day + days});
}

}  // namespace

std::vector<CriticalDay> criticalDaysBetween(const Date& birth, const Date& query, const Date& last,
                                             const Calendar& calendar)
{
    const DayNumber born = calendar.DayNumberOf(birth);
    const DayNumber from = calendar.DayNumberOf(query);
    const DayNumber to = calendar.DayNumberOf(last);
    std::map<int, CriticalKind> kindAtAge;
    const auto add = [&](int age, CriticalKind kind) {
        const auto [at, added] = kindAtAge.emplace(age, kind);
        if (!added)
            at->second = CriticalKind::Triple;
    };
    for (int age = CriticalLayout::kTripleStep; born + age <= to; age += CriticalLayout::kTripleStep)
        if (born + age >= from)
            add(age, CriticalKind::Triple);
    for (int section = 0; section < 3; ++section) {
        const int step = CriticalLayout::kSectionSteps[section];
        // As the table's section: whole steps of the age at the query date, then on.
        for (int age = (from - born) / step * step + step; born + age <= to; age += step)
            add(age, kSectionKinds[section]);
    }
    std::vector<CriticalDay> days;
    for (const auto& [age, kind] : kindAtAge)
        days.push_back({daysAfter(birth, age, calendar), kind});
    return days;
}

QString criticalKindText(CriticalKind kind)
{
    switch (kind) {
    case CriticalKind::IntellectEmotion: return QCoreApplication::translate("CriticalDays", "智力、情绪双临界日");
    case CriticalKind::IntellectPhysical: return QCoreApplication::translate("CriticalDays", "智力、体力双临界日");
    case CriticalKind::EmotionPhysical: return QCoreApplication::translate("CriticalDays", "情绪、体力双临界日");
    case CriticalKind::Triple: return QCoreApplication::translate("CriticalDays", "智力、情绪、体力三临界日");
    }
    return {};
}

const char* criticalKindCode(CriticalKind kind)
{
    switch (kind) {
    case CriticalKind::IntellectEmotion: return "ie";
    case CriticalKind::IntellectPhysical: return "ip";
    case CriticalKind::EmotionPhysical: return "ep";
    case CriticalKind::Triple: return "iep";
    }
    return "";
}

}  // namespace orvanta
