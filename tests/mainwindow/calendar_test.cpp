#include "critical/critical_days.h"
#include "platform/text/gbk.h"
#include "support/files.h"
#include "support/form_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <libical/ical.h>

namespace orvanta {
namespace {

// The critical days saved with Ctrl+S from the critical-day view as a calendar file.
class CalendarSave : public testing::FormFixture {
protected:
    void SetUp() override
    {
        testing::writeBytes(files().peopleFile(), toGbk(QStringLiteral("张三             1988.02.29\r\n")));
        form.reset();
        form = makeForm(files());
        finishStartUp();
        activate();
    }

    // Each event's start date and summary.
    static std::vector<std::pair<Date, QString>> eventsIn(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        icalcomponent* calendar = icalparser_parse_string(file.readAll().constData());
        std::vector<std::pair<Date, QString>> events;
        for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
             event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const icaltimetype start = icalcomponent_get_dtstart(event);
            events.push_back(
                {{start.year, start.month, start.day}, QString::fromUtf8(icalcomponent_get_summary(event))});
        }
        icalcomponent_free(calendar);
        return events;
    }
};

TEST_F(CalendarSave, CtrlSWritesTheTablesPersonsCriticalDaysForTenYears)
{
    const QString path = folder.filePath(QStringLiteral("critical.ics"));
    saveDialog.answer = path;
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(saveDialog.captions.isEmpty()) << "Ctrl+S saved from the curve view";

    QTest::keyClick(named<QComboBox>(QStringLiteral("第一人")), Qt::Key_Home);  // 张三, born 29 February 1988
    arrange({.query = Date{2024, 5, 6}});
    testing::click(named(QStringLiteral("临界日查询")));
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(saveDialog.captions, QStringList{QStringLiteral("保存临界日日历")});
    EXPECT_TRUE(saveDialog.offered.endsWith(QStringLiteral("/临界日-19880229.ics")))
        << saveDialog.offered.toStdString();
    EXPECT_TRUE(messages.shown.empty());

    const Calendar calendar;
    const std::vector<CriticalDay> expected = criticalDaysBetween({1988, 2, 29}, {2024, 5, 6}, {2034, 5, 5}, calendar);
    const auto events = eventsIn(path);
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].date) << i;
        EXPECT_EQ(events[i].second, criticalKindText(expected[i].kind) + QStringLiteral("（张三）")) << i;
    }

    // With the date changed by hand the row's name no longer belongs to it.
    typeDate(QStringLiteral("第一人出生"), {1988, 3, 1});
    press(Qt::CTRL | Qt::Key_S);
    const auto unnamed = eventsIn(path);
    ASSERT_FALSE(unnamed.empty());
    EXPECT_FALSE(unnamed.front().second.contains(QStringLiteral("张三"))) << unnamed.front().second.toStdString();
}

TEST_F(CalendarSave, GivingUpWritesNothing)
{
    testing::click(named(QStringLiteral("临界日查询")));
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(saveDialog.captions.size(), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.ics")}, QDir::Files).size(), 0);
}

// A name that cannot be written is told under the command's name; what stood there stays.
TEST_F(CalendarSave, AFolderInThePlaceOfTheFileIsReported)
{
    const QString path = folder.filePath(QStringLiteral("taken.ics"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.ics")));
    saveDialog.answer = path;
    testing::click(named(QStringLiteral("临界日查询")));
    press(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("保存临界日日历"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("taken.ics"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("另选"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
}  // namespace orvanta
