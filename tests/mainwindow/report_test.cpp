#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"

#include <QTest>

namespace orvanta {
namespace {

class Report : public testing::FormFixture {
protected:
    void SetUp() override { finishStartUp(); }

    // The persons' birth dates, and the query day reached by a step of its day field.
    void show(const Date& query, const Date& birthA, const Date& birthB = {2000, 1, 1})
    {
        // Day 0 is allowed here: for a query on 2000-01-01 the start becomes 1999-12-31, and the
        // step up crosses the year.
        const Date before = Calendar().normalized({query.year, query.month, query.day - 1});
        arrange({.firstBirth = birthA, .secondBirth = birthB, .query = before});
        QTest::keyClick(named(QStringLiteral("查询日")), Qt::Key_Up);
        ASSERT_EQ(queryDate(), query);
    }

    void clickOn(const char* name) { testing::click(named(QString::fromUtf8(name))); }
    QString a(int panel) const { return topBar()->panel(panel).text; }
    QString b(int panel) const { return bottomBar()->panel(panel).text; }
};

TEST_F(Report, OnePersonDateValuesAndTip)
{
    show({2024, 5, 4}, {2024, 5, 5});  // a Saturday, one day before the birth
    EXPECT_EQ(b(0), QStringLiteral("查询日期"));
    EXPECT_EQ(b(1), QStringLiteral("2024年05月04日 星期六"));
    EXPECT_EQ(form->windowState().weekdayColour, TColor(192));
    EXPECT_EQ(b(2), QStringLiteral("智力(红)-18.9％"));
    EXPECT_EQ(b(3), QStringLiteral("情绪(绿)-22.3％"));
    EXPECT_EQ(b(4), QStringLiteral("体力(蓝)-27.0％"));
    EXPECT_EQ(b(5), QStringLiteral("综合(白)22.7％"));
    EXPECT_TRUE(a(1).startsWith(QStringLiteral("今天是"))) << a(1).toStdString();

    clickOn("相对综合");
    EXPECT_EQ(b(5), QStringLiteral("综合(白)-22.7％"));
    clickOn("相对综合");
    EXPECT_EQ(b(5), QStringLiteral("综合(白)22.7％"));
}

TEST_F(Report, TheShownPersonFollowsTheTickBoxes)
{
    show({2024, 5, 6}, {2024, 5, 6}, {2024, 5, 5});
    EXPECT_EQ(b(2), QStringLiteral("智力(红) 0.0％"));
    clickOn("第一人显示曲线");
    EXPECT_EQ(b(2), QStringLiteral("智力(红) 0.0％"));  // neither ticked: still the first person
    clickOn("第二人显示曲线");
    EXPECT_EQ(b(2), QStringLiteral("智力(红)18.9％"));
}

TEST_F(Report, TwoPersonsFillBothBarsWithoutATip)
{
    // Ticked before show(), so the step itself already reports two persons.
    clickOn("第二人显示曲线");
    show({2024, 5, 5}, {1985, 7, 21}, {2024, 5, 4});
    EXPECT_EQ(a(0), QStringLiteral("1985年07月21日"));
    EXPECT_EQ(b(0), QStringLiteral("2024年05月04日"));
    EXPECT_EQ(a(1), QStringLiteral("2024年05月05日"));
    EXPECT_EQ(b(1), QStringLiteral("   星 期 日"));
    EXPECT_EQ(form->windowState().weekdayColour, clRed);
    EXPECT_EQ(b(2), QStringLiteral("智力(红)18.9％"));
    EXPECT_TRUE(a(2).startsWith(QStringLiteral("智力(红)")));
    EXPECT_TRUE(a(5).startsWith(QStringLiteral("综合(白)")));
}

struct TripleCase {
    Date birth;
    Date query;
    const char* sentence;
};

class TripleCriticalDays : public Report, public ::testing::WithParamInterface<TripleCase> {};

TEST_P(TripleCriticalDays, WarnByAge)
{
    show(GetParam().query, GetParam().birth);
    EXPECT_TRUE(a(1).startsWith(QString::fromUtf8(GetParam().sentence))) << a(1).toStdString();
}

// All three cycles cross zero every 23 x 28 x 33 / 2 = 10626 days; the 2000 births are queried
// after 0, 1, 2 and 3 such spans. The 1990 birth is also one span old, but its years differ by 30
// instead of 29 and it gets the second sentence, so the day count alone does not choose.
INSTANTIATE_TEST_SUITE_P(
    Dates, TripleCriticalDays,
    ::testing::Values(TripleCase{{2000, 1, 1}, {2000, 1, 1}, "感谢上苍"},
                      TripleCase{{2000, 1, 1}, {2029, 2, 3}, "三临界日，今天是一生中最最危险的日子"},
                      TripleCase{{2000, 1, 1}, {2058, 3, 9}, "三临界日，今天是一生中第二个最最危险的日子"},
                      TripleCase{{2000, 1, 1}, {2087, 4, 12}, "你是如此的长寿"},
                      TripleCase{{1990, 12, 20}, {2020, 1, 23}, "三临界日，今天是一生中第二个最最危险的日子"}));

TEST_F(Report, NoTipBeforeTheBirthYear)
{
    show({1999, 12, 31}, {2000, 1, 1});
    EXPECT_EQ(a(1), QString());
    // Still before the birth, but within its year: the years are compared, not the dates.
    show({2000, 1, 1}, {2000, 12, 31});
    EXPECT_FALSE(a(1).isEmpty());
}

}  // namespace
}  // namespace orvanta
