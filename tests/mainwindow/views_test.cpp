#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace orvanta {
namespace {

using testing::click;
using testing::moveMouse;
using testing::typeInto;

class Views : public testing::FormFixture {
protected:
    void SetUp() override
    {
        finishStartUp();
        // Birth and query on the same day put the first person's curves at zero and the chart bar
        // at 0, the base for the day counts below.
        place({2000, 1, 1}, {2000, 1, 1});
    }

    void place(const Date& query, const Date& birthA, const Date& birthB = {1990, 6, 15})
    {
        arrange({.firstBirth = birthA, .secondBirth = birthB, .query = query});
    }

    QWidget* chart() const { return form->chartWidget(); }
    QWidget* pointer() const { return testing::decoration(form.get(), QStringLiteral("dayPointer")); }
    QWidget* cursorBar() const { return testing::decoration(form.get(), QStringLiteral("cursorBar")); }
    int chartBarPosition() const { return named<ScrollBar>(QStringLiteral("曲线图卷动板"))->value(); }
    bool checked(const char* name) const { return named<QAbstractButton>(QString::fromUtf8(name))->isChecked(); }
    bool enabled(const char* name) const { return named(QString::fromUtf8(name))->isEnabled(); }
    bool hidden(const char* name) const { return named(QString::fromUtf8(name))->isHidden(); }
    void clickOn(const char* name) { click(named(QString::fromUtf8(name))); }
};

TEST_F(Views, SwitchingToTheCriticalDayViewAndBack)
{
    clickOn("临界日查询");
    EXPECT_FALSE(form->model().curveView());
    EXPECT_TRUE(form->windowState().refreshEnabled);
    EXPECT_TRUE(testing::hasControl(form.get(), QStringLiteral("生物节律曲线查询")));
    EXPECT_EQ(chart()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(testing::accessibleName(chart()), QStringLiteral("临界日"));
    EXPECT_TRUE(hidden("第一人显示曲线"));
    EXPECT_FALSE(hidden("第一人临界日"));
    EXPECT_TRUE(checked("第一人临界日"));  // the second box was not ticked
    EXPECT_TRUE(enabled("第一人出生年"));
    EXPECT_FALSE(enabled("第二人出生年"));
    for (const char* name : {"向前查询", "向后查询", "双人综合", "虚线", "相对综合"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(pointer()->isHidden());
    EXPECT_FALSE(cursorBar()->isHidden());

    clickOn("生物节律曲线查询");
    EXPECT_TRUE(form->model().curveView());
    EXPECT_TRUE(testing::hasControl(form.get(), QStringLiteral("临界日查询")));
    EXPECT_EQ(chart()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(hidden("第一人显示曲线"));
    EXPECT_TRUE(hidden("第二人临界日"));
    EXPECT_TRUE(enabled("向前查询"));
    EXPECT_FALSE(pointer()->isHidden());
    EXPECT_TRUE(cursorBar()->isHidden());
}

TEST_F(Views, TheSecondPersonsTableWhenTheirBoxIsTicked)
{
    clickOn("第二人显示曲线");
    clickOn("临界日查询");
    // With both persons ticked the table opens for the second one, and then it is the first
    // person's fields that are locked.
    EXPECT_TRUE(checked("第二人临界日"));
    EXPECT_EQ(form->model().criticalPerson(), Person::Second);
    EXPECT_FALSE(enabled("第一人出生年"));

    // Back in the curve view the person controls follow the tick boxes again.
    clickOn("生物节律曲线查询");
    EXPECT_TRUE(enabled("第一人出生年"));
    EXPECT_TRUE(enabled("第二人出生年"));
}

TEST_F(Views, TheCriticalDayViewWritesTheBirthDateLine)
{
    clickOn("临界日查询");
    EXPECT_EQ(topBar()->panel(1).text, QStringLiteral("出生日期:2000年01月01日"));
    clickOn("第二人临界日");
    EXPECT_EQ(topBar()->panel(1).text, QStringLiteral("出生日期:1990年06月15日"));
}

TEST_F(Views, ClickingADateMakesItTheQueryDate)
{
    clickOn("第二人显示曲线");
    // Both births are equal, so the date found in the second person's table can be checked with
    // the chart bar, which counts from the first person's birth.
    place({2000, 1, 1}, {2000, 1, 1}, {2000, 1, 1});
    clickOn("临界日查询");
    ASSERT_TRUE(checked("第二人临界日"));
    QTest::mouseClick(chart(), Qt::RightButton, {}, QPoint(145, 16 + 10 * 16 + 3));  // section 1's first date
    EXPECT_EQ(queryDate(), (Date{2002, 1, 29}));
    EXPECT_TRUE(form->model().curveView());
    EXPECT_TRUE(form->windowState().refreshEnabled);
    // 2000-01-01 to 2002-01-29 is 759 = 23 x 33 days, when the cycles of these two lengths are
    // both back at zero.
    EXPECT_EQ(chartBarPosition(), 759);
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("查询年"))->Value(), 2002);
}

TEST_F(Views, ClicksBesideTheDatesChangeNothing)
{
    clickOn("临界日查询");
    // Two of the points lie outside the chart altogether, so the lookup of a date must cope with
    // negative and very large positions.
    for (QPoint p : {QPoint(10, 5), QPoint(10, 20), QPoint(600, 5), QPoint(-3, -3), QPoint(100000, 100000)}) {
        QTest::mouseClick(chart(), Qt::LeftButton, {}, p);
        EXPECT_FALSE(form->model().curveView());
        EXPECT_EQ(queryDate(), (Date{2000, 1, 1}));
    }
}

// A mouse position in the chart's own coordinates and the day expected there, counted from the
// query day.
struct ColumnCase {
    int x;
    int dayOffset;
};

class PointedColumns : public Views, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(PointedColumns, ShowTheDayUnderTheMouse)
{
    activate();
    place({2024, 5, 6}, {2024, 5, 6});
    moveMouse(chart(), {GetParam().x, 100});
    Calendar calendar;
    // The sum may leave the month: 6 - 18 gives day -12 of May, which is April 18.
    const Date expected = calendar.normalized({2024, 5, 6 + GetParam().dayOffset});
    EXPECT_TRUE(bottomBar()->panel(1).text.startsWith(
        QString::asprintf("%04d年%02d月%02d日", expected.year, expected.month, expected.day)))
        << bottomBar()->panel(1).text.toStdString();
}

// Columns are 14 pixels wide from x 12, and the query day has column 18, so the offset is (x - 12)
// / 14 - 18. The division cuts towards zero: x 0 and x 25 both give column 0, and x -40 gives -52
// / 14 = -3 and so -21. The pairs 25 and 26, and 277 and 278, lie on either side of a column's
// edge.
INSTANTIATE_TEST_SUITE_P(Columns, PointedColumns,
                         ::testing::Values(ColumnCase{0, -18}, ColumnCase{25, -18}, ColumnCase{26, -17},
                                           ColumnCase{264, 0}, ColumnCase{277, 0}, ColumnCase{278, 1},
                                           ColumnCase{527, 18}, ColumnCase{-40, -21}));

TEST_F(Views, ThePointerFollowsTheMouseButNotIntoTheLastDay)
{
    activate();
    moveMouse(chart(), {270, 100});
    EXPECT_EQ(pointer()->x(), 104 + 264);
    EXPECT_EQ(pointer()->width(), 14);
    // Tried before 513 on purpose. Both positions fall in column 35, so after a move to 513 the
    // pointer would already stand there and a wrongly accepted 514 would not show.
    moveMouse(chart(), {514, 100});
    EXPECT_EQ(pointer()->x(), 104 + 264);
    moveMouse(chart(), {513, 100});
    EXPECT_EQ(pointer()->x(), 104 + 12 + 35 * 14);
    // A later resize keeps the pointer where the mouse left it.
    form->resize(700, 500);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pointer()->x(), 104 + 12 + 35 * 14);
    EXPECT_EQ(pointer()->height(), 257 + 63);
}

TEST_F(Views, TheMouseIsIgnoredWhileInactiveOrInTheCriticalDayView)
{
    const QString shown = bottomBar()->panel(1).text;
    moveMouse(chart(), {0, 100});  // never shown, so never the active window
    // 300 is the pointer's place before any accepted move.
    EXPECT_EQ(pointer()->x(), 300);
    EXPECT_EQ(bottomBar()->panel(1).text, shown);

    activate();
    clickOn("临界日查询");
    moveMouse(chart(), {0, 100});
    EXPECT_EQ(bottomBar()->panel(1).text, shown);
    // Back in the curve view the same move shows the day it points at.
    clickOn("生物节律曲线查询");
    moveMouse(chart(), {0, 100});
    EXPECT_NE(bottomBar()->panel(1).text, shown);
}

TEST_F(Views, ClickingAColumnMakesItTheQueryDay)
{
    // Column 20 is two days after the query day in column 18. The chart is then centred on the new
    // date, so the next click at x 264 meets that date again and changes nothing.
    QTest::mouseClick(chart(), Qt::LeftButton, {}, QPoint(12 + 14 * 20, 5));
    EXPECT_EQ(queryDate(), (Date{2000, 1, 3}));
    EXPECT_EQ(chartBarPosition(), 2);
    QTest::mouseClick(chart(), Qt::MiddleButton, {}, QPoint(264, 280));  // the query day's own column
    EXPECT_EQ(queryDate(), (Date{2000, 1, 3}));
}

class Search : public Views {};

TEST_F(Search, AllZeroStepsToTheNextTripleCriticalDay)
{
    // All three values are 0 and compared with "=", so the search stops where all cycles cross
    // zero: 23 x 28 x 33 / 2 = 10626 days on. This button leads to later dates, its partner to
    // earlier ones.
    clickOn("向后查询");
    EXPECT_EQ(queryDate(), (Date{2029, 2, 3}));
    EXPECT_EQ(chartBarPosition(), 10626);
    EXPECT_TRUE(form->windowState().refreshEnabled);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Search, NothingFoundIsReportedAndTheDateStays)
{
    // No day of a 33-day cycle has the value 1: the smallest above zero is sin(π/33), or 9.5
    // percent. The other two conditions, at least -100, hold on every day, so this one alone
    // empties the result.
    typeInto(named(QStringLiteral("查询智力值")), QStringLiteral("1"));
    clickOn("情绪比较方式");  // "≥"
    clickOn("体力比较方式");
    typeInto(named(QStringLiteral("查询情绪值")), QStringLiteral("-100"));
    typeInto(named(QStringLiteral("查询体力值")), QStringLiteral("-100"));
    clickOn("向前查询");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("查询结果为空！"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("查询结果"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(queryDate(), (Date{2000, 1, 1}));
    EXPECT_TRUE(form->windowState().refreshEnabled);
    QTest::keyClick(named(QStringLiteral("查询日")), Qt::Key_Up);  // date fields still refresh afterwards
    EXPECT_EQ(chartBarPosition(), 1);
}

TEST_F(Search, ButtonsCycleTheirModes)
{
    auto* button = named<SpeedButton>(QStringLiteral("智力比较方式"));
    click(button);
    EXPECT_EQ(button->text(), QStringLiteral("≥"));
    EXPECT_EQ(form->model().compareModes()[0], CompareMode::AtLeast);
    click(button);
    EXPECT_EQ(button->text(), QStringLiteral("≤"));
    click(button);
    EXPECT_EQ(button->text(), QStringLiteral("="));
    EXPECT_EQ(form->model().compareModes(), (std::array{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal}));
}

TEST_F(Search, EveryDayMatchingMovesOneDayAndBackwardPassesTheBirth)
{
    // One click takes each mode from "=" to "≥", and no value is below -100. The search must begin
    // beside the current day, or it would find that day and stay.
    for (const char* name : {"智力比较方式", "情绪比较方式", "体力比较方式"})
        clickOn(name);
    for (const char* name : {"查询智力值", "查询情绪值", "查询体力值"})
        typeInto(named(QString::fromUtf8(name)), QStringLiteral("-100"));
    clickOn("向前查询");
    EXPECT_EQ(queryDate(), (Date{1999, 12, 31}));
}

class Extremes : public testing::FormFixture {
protected:
    void SetUp() override { finishStartUp(); }
};

TEST_F(Extremes, BothViewsDrawAtEverySizeDownToNothing)
{
    activate();
    QWidget* chart = form->chartWidget();
    for (QSize size : {QSize(320, 240), QSize(104, 44), QSize(632, 437)}) {
        // Without this the window's minimum size could stop the small sizes from being reached. At
        // width 104 the form ends where the chart begins.
        form->setMinimumSize(0, 0);
        form->resize(size);
        QCoreApplication::sendPostedEvents();
        // F5 changes the view after each pass, so two passes draw both and leave the curves
        // showing for the click below.
        for (int view = 0; view < 2; ++view) {
            chart->grab();
            moveMouse(chart, {5, 5});
            QTest::keyClick(form.get(), Qt::Key_F5);
        }
        QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(0, 0));
    }
    EXPECT_TRUE(form->model().curveView());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Extremes, SearchesFromTheEndsOfTheCalendarStayInTheFields)
{
    arrange({.firstBirth = Date{0, 1, 1}, .query = Date{0, 1, 1}});
    testing::click(named(QStringLiteral("向前查询")));  // the triple critical day before year 0 clamps to year 0
    EXPECT_EQ(queryDate().year, 0);

    // A triple critical day lies up to 10626 days ahead, well past the last year the field can
    // hold.
    arrange({.query = Date{9999, 12, 31}});
    testing::click(named(QStringLiteral("向后查询")));
    EXPECT_EQ(queryDate().year, 9999);
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("查询年"))->Value(), 9999);
    EXPECT_TRUE(form->windowState().refreshEnabled);
}

}  // namespace
}  // namespace orvanta
