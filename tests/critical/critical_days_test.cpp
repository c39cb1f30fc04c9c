#include "critical/critical_calendar.h"
#include "critical/critical_days.h"
#include "critical/critical_layout.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <map>
#include <set>

namespace orvanta {
namespace {

struct Persons {
    Date birth;
    Date query;
};

std::string text(const Date& d)
{
    return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day).toStdString();
}

class CriticalDays : public ::testing::TestWithParam<Persons> {
protected:
    Calendar calendar;

    int ageOn(const Date& day) const { return calendar.DayNumberOf(day) - calendar.DayNumberOf(GetParam().birth); }
};

// The days listed are the table's own: each section's dates, and the triple
// row's from the query date on, for the span the table shows.
TEST_P(CriticalDays, AreTheDatesTheTableLists)
{
    const auto [birth, query] = GetParam();
    const CriticalLayout table = layoutCriticalDays({1920, 1080, birth, query}, calendar);
    std::map<int, std::vector<std::string>> listed;  // section, or -1 for the triple row
    Date last = query;
    for (const CriticalCell& cell : table.cells) {
        if (cell.kind == CriticalCellKind::SectionLabel)
            continue;
        if (cell.kind == CriticalCellKind::TripleDate && ageOn(cell.date) < ageOn(query))
            continue;
        listed[cell.section].push_back(text(cell.date));
        if (cell.kind == CriticalCellKind::SectionDate && ageOn(cell.date) > ageOn(last))
            last = cell.date;
    }
    const std::vector<CriticalDay> days = criticalDaysBetween(birth, query, last, calendar);
    ASSERT_FALSE(days.empty());
    std::map<int, std::vector<std::string>> found;
    for (const CriticalDay& day : days) {
        EXPECT_GE(ageOn(day.date), ageOn(query)) << text(day.date);
        if (day.kind == CriticalKind::Triple && ageOn(day.date) > 0 &&
            ageOn(day.date) % CriticalLayout::kTripleStep == 0)
            found[-1].push_back(text(day.date));
        for (int section = 0; section < 3; ++section)
            if (day.kind == CriticalKind(section) ||
                (day.kind == CriticalKind::Triple && ageOn(day.date) % CriticalLayout::kSectionSteps[section] == 0 &&
                 ageOn(day.date) > ageOn(query)))
                found[section].push_back(text(day.date));
    }
    // Each row of the table runs on as far as its cells reach.
    for (int row = -1; row < 3; ++row) {
        ASSERT_FALSE(listed[row].empty()) << "row " << row;
        std::erase_if(found[row], [&](const std::string& d) { return d > listed[row].back(); });
        EXPECT_EQ(found[row], listed[row]) << "row " << row;
    }
    std::set<std::string> once;
    for (const CriticalDay& day : days)
        EXPECT_TRUE(once.insert(text(day.date)).second) << text(day.date) << " listed twice";
}

INSTANTIATE_TEST_SUITE_P(Persons, CriticalDays,
                         ::testing::Values(Persons{{2000, 1, 1}, {2000, 1, 1}}, Persons{{1988, 2, 29}, {2024, 5, 6}},
                                           Persons{{1990, 3, 15}, {2040, 12, 31}},
                                           Persons{{2000, 1, 1}, {2001, 4, 7}},  // on an intellect-emotion day
                                           Persons{{1970, 7, 1}, {1999, 2, 5}}));

TEST(CriticalDayKinds, AreNamedInWords)
{
    EXPECT_EQ(criticalKindText(CriticalKind::IntellectEmotion), QStringLiteral("智力、情绪双临界日"));
    EXPECT_EQ(criticalKindText(CriticalKind::IntellectPhysical), QStringLiteral("智力、体力双临界日"));
    EXPECT_EQ(criticalKindText(CriticalKind::EmotionPhysical), QStringLiteral("情绪、体力双临界日"));
    EXPECT_EQ(criticalKindText(CriticalKind::Triple), QStringLiteral("智力、情绪、体力三临界日"));
}

// The file a calendar program reads back: one all-day event a day with its
// kind and the person, the day's values, a reminder the evening before, and
// an identity that stays the same when the file is made again.
TEST(CriticalCalendarFile, HoldsAnAllDayEventWithAReminderForEachDay)
{
    const Calendar calendar;
    CriticalCalendar input{.birth = {1988, 2, 29},
                           .person = QStringLiteral("张三"),
                           .days = criticalDaysBetween({1988, 2, 29}, {2024, 5, 6}, {2034, 5, 6}, calendar),
                           .describeDay = [](const Date& d) { return QStringLiteral("智力(红)0.0％ %1").arg(d.day); },
                           .stamp = QDateTime(QDate(2027, 1, 2), QTime(8, 0), Qt::UTC),
                           .product = QStringLiteral("-//Orvanta//Orvanta 0.1//ZH")};
    const QByteArray file = iCalendarOf(input);
    ASSERT_FALSE(input.days.empty());
    icalcomponent* parsed = icalparser_parse_string(file.constData());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(icalrestriction_check(parsed), 1) << file.left(600).toStdString();
    EXPECT_STREQ(icalproperty_get_prodid(icalcomponent_get_first_property(parsed, ICAL_PRODID_PROPERTY)),
                 "-//Orvanta//Orvanta 0.1//ZH");
    std::vector<std::string> uids;
    size_t index = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(parsed, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(parsed, ICAL_VEVENT_COMPONENT), ++index) {
        ASSERT_LT(index, input.days.size());
        const CriticalDay& expected = input.days[index];
        const icaltimetype start = icalcomponent_get_dtstart(event);
        EXPECT_TRUE(start.is_date);
        EXPECT_EQ((Date{start.year, start.month, start.day}), expected.date);
        EXPECT_EQ(icaltime_as_timet(icalcomponent_get_dtend(event)) - icaltime_as_timet(start), 86400);
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_summary(event)),
                  criticalKindText(expected.kind) + QStringLiteral("（张三）"));
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_description(event)), input.describeDay(expected.date));
        uids.push_back(icalcomponent_get_uid(event));
        EXPECT_EQ(uids.back(),
                  "19880229-" + std::string(criticalKindCode(expected.kind)) + "-" +
                      QString::asprintf("%04d%02d%02d", expected.date.year, expected.date.month, expected.date.day)
                          .toStdString() +
                      "@orvanta");
        icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
        ASSERT_NE(alarm, nullptr);
        EXPECT_EQ(icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)),
                  ICAL_ACTION_DISPLAY);
        const icaltriggertype trigger =
            icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        EXPECT_EQ(icaldurationtype_as_int(trigger.duration), -4 * 3600) << "not at 20:00 the evening before";
    }
    icalcomponent_free(parsed);
    EXPECT_EQ(index, input.days.size());
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size()) << "two events share an identity";
    // Made again later, the file names the same events.
    input.stamp = input.stamp.addDays(3);
    const QByteArray again = iCalendarOf(input);
    EXPECT_NE(again, file);
    for (const std::string& uid : uids)
        EXPECT_TRUE(again.contains(QByteArray::fromStdString("UID:" + uid))) << uid;
}

}  // namespace
}  // namespace orvanta
