#include "platform/widgets/label.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"
#include "support/paint_counter.h"

#include <QAbstractButton>
#include <QSlider>
#include <QTest>

namespace orvanta {
namespace {

using testing::click;
using testing::typeInto;

// Base of the tests here. Stepping adds parameters to it and Repaints adds a window on the screen.
class Navigation : public testing::FormFixture {
protected:
    void SetUp() override { finishStartUp(); }

    // Dates to start from, shown in the fields and on the bars.
    void place(const Date& query, const Date& birthA = {2000, 1, 1})
    {
        arrange({.firstBirth = birthA, .query = query});
    }

    Date query() const { return queryDate(); }
    int position(const char* bar) const { return named<ScrollBar>(QString::fromUtf8(bar))->value(); }

    // The captions beside a field, in the same group of controls.
    std::vector<Label*> captionsBeside(const QString& field) const
    {
        // Direct children only, so labels inside a nested group are not counted. The field itself
        // and the other controls of the group fail the cast and are skipped.
        std::vector<Label*> captions;
        for (QWidget* w : named(field)->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (auto* label = dynamic_cast<Label*>(w))
                captions.push_back(label);
        return captions;
    }
};

// One run of arrow keys on one query field, and the date it must end in.
struct StepCase {
    Date start;
    int field;  // 0 year, 1 month, 2 day
    // The sign is the direction, the size the number of key presses: -1 is one press of Down.
    int steps;
    Date expected;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing case, for
// example "-1 step(s) of the month from" and the date.
void PrintTo(const StepCase& c, std::ostream* out)
{
    const char* const fields[3] = {"year", "month", "day"};
    *out << c.steps << " step(s) of the " << fields[c.field] << " from " << ::testing::PrintToString(c.start);
}

// Navigation already derives from the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class Stepping : public Navigation, public ::testing::WithParamInterface<StepCase> {};

// A step may leave the date impossible for a moment, such as 31 February. Whatever the keys did,
// the query date must be a real one afterwards and the three fields must agree with it.
TEST_P(Stepping, EndsInANormalDate)
{
    const StepCase& c = GetParam();
    place(c.start);
    const char* const fields[3] = {"查询年", "查询月", "查询日"};
    QWidget* field = named(QString::fromUtf8(fields[c.field]));
    // One key press for each step, so every date on the way is handled by the window before the
    // next press.
    for (int i = 0; i < std::abs(c.steps); ++i)
        QTest::keyClick(field, c.steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(query(), c.expected);
    // The fields show the date the chart and the bars are drawn from.
    const Date shown{named<SpinEdit>(QStringLiteral("查询年"))->Value(),
                     named<SpinEdit>(QStringLiteral("查询月"))->Value(),
                     named<SpinEdit>(QStringLiteral("查询日"))->Value()};
    EXPECT_EQ(shown, query());
}

// Surplus days run on into the next month: one month back from 31 March 2024 is 31 February, which
// has 29 days, so it ends at 2 March; in 2023, with 28 days, at 3 March. At the ends of the range
// the year stays while month and day still wrap: the day before 1 January of year 0 is 31 December
// of year 0, and the day after 31 December 9999 is 1 January 9999. A year step beyond 9999 changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Fields, Stepping,
    ::testing::Values(StepCase{{2024, 12, 15}, 1, 1, {2025, 1, 15}}, StepCase{{2024, 1, 15}, 1, -1, {2023, 12, 15}},
                      StepCase{{2024, 1, 1}, 2, -1, {2023, 12, 31}}, StepCase{{2024, 4, 30}, 2, 1, {2024, 5, 1}},
                      StepCase{{2024, 3, 31}, 1, -1, {2024, 3, 2}}, StepCase{{2023, 3, 31}, 1, -1, {2023, 3, 3}},
                      StepCase{{0, 1, 1}, 2, -1, {0, 12, 31}}, StepCase{{9999, 12, 31}, 2, 1, {9999, 1, 1}},
                      StepCase{{9999, 6, 1}, 0, 1, {9999, 6, 1}}));

// The steps build on each other, so their order matters: each expected date starts from the one
// before.
TEST_F(Navigation, TypedTextEndsInANormalDate)
{
    place({2024, 5, 6});
    QWidget* year = named(QStringLiteral("查询年"));
    QWidget* month = named(QStringLiteral("查询月"));
    QWidget* day = named(QStringLiteral("查询日"));
    // Ends in January of the next year, not in August: a month typed too large counts as just one
    // past December.
    typeInto(month, QStringLiteral("20"));
    EXPECT_EQ(query(), (Date{2025, 1, 6}));
    // An empty day counts as day 0, the day before the first: from January 2025 that is 31
    // December 2024.
    typeInto(day, QString());
    EXPECT_EQ(query(), (Date{2024, 12, 31}));
    // A lone minus sign counts as year 0.
    typeInto(year, QStringLiteral("-"));
    EXPECT_EQ(query(), (Date{0, 12, 31}));
    typeInto(day, QStringLiteral("ab"));  // letters are not taken
    EXPECT_EQ(query(), (Date{0, 12, 31}));
    // Day 0 again, now of December, so the date falls back to 30 November.
    typeInto(day, QString());
    EXPECT_EQ(query(), (Date{0, 11, 30}));
    typeInto(year, QStringLiteral("99999"));  // a fifth figure is not taken
    EXPECT_EQ(query(), (Date{9999, 11, 30}));
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("查询年"))->text(), QStringLiteral("9999"));
}

// A person whose curve is not shown may keep an impossible date in the fields. Month 13 survives a
// step of the query day while the second person is unticked; once ticked, the next step turns
// 13/2024 into January 2025, in the field as well.
TEST_F(Navigation, UntickedPersonsAreNotNormalised)
{
    place({2024, 5, 6});
    arrange({.secondBirth = Date{2024, 13, 6}});
    QWidget* queryDay = named(QStringLiteral("查询日"));
    QTest::keyClick(queryDay, Qt::Key_Up);
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("第二人出生月"))->Value(), 13);
    click(named(QStringLiteral("第二人显示曲线")));
    QTest::keyClick(queryDay, Qt::Key_Up);
    EXPECT_EQ(birthDate(Person::Second), (Date{2025, 1, 6}));
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("第二人出生月"))->Value(), 1);
}

// The chart and query bars count days from the first birth to the query date, the birth bar counts
// days from the birth to today. Dates outside a bar's range leave it at the nearer end.
TEST_F(Navigation, BarsFollowTheTypedDatesWithinTheirRange)
{
    typeDate(QStringLiteral("第一人出生"), {2000, 1, 1});
    typeDate(QStringLiteral("查询"), {2000, 1, 31});
    EXPECT_EQ(position("曲线图卷动板"), 30);
    EXPECT_EQ(position("查询日期卷动板"), 30);
    EXPECT_EQ(position("第一人出生日期卷动板"), 8892);  // 2000-01-01 to 2024-05-06

    // The query lies before the birth, which would be a negative count, so both bars rest at 0.
    typeDate(QStringLiteral("查询"), {1999, 12, 1});
    EXPECT_EQ(position("曲线图卷动板"), 0);
    EXPECT_EQ(position("查询日期卷动板"), 0);

    typeDate(QStringLiteral("第一人出生"), {1900, 1, 1});
    typeDate(QStringLiteral("查询"), {2024, 5, 6});
    // The true distance is 45416 days; the bar stops at its maximum of 36500.
    EXPECT_EQ(position("曲线图卷动板"), 36500);
    // A birth after today would also count below zero.
    typeDate(QStringLiteral("第一人出生"), {2025, 1, 1});
    EXPECT_EQ(position("第一人出生日期卷动板"), 0);
}

// With the query before the birth the bar rests at 0, which stands for the birth date. A line step
// counts from there and not from the query: one forward gives 2 January, and one back, though the
// bar cannot move, still brings the query to the birth date.
TEST_F(Navigation, LineStepsOnTheQueryBarBeforeTheBirth)
{
    form->resize(632, 437);
    place({1999, 12, 1}, {2000, 1, 1});
    auto* bar = named<ScrollBar>(QStringLiteral("曲线图卷动板"));
    // Four pixels from the end of the bar, on its arrow; the second click below does the same at
    // the other end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_EQ(query(), (Date{2000, 1, 2}));

    place({1999, 12, 1}, {2000, 1, 1});
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
    EXPECT_EQ(query(), (Date{2000, 1, 1}));
}

// Moving a birth bar forward makes the person older: its value is the number of days before today,
// so 364 is 8 May 2023 and 365 is 7 May.
TEST_F(Navigation, BirthBarsCountBackFromToday)
{
    place({2024, 5, 6}, {2023, 5, 8});
    auto* first = named<ScrollBar>(QStringLiteral("第一人出生日期卷动板"));
    ASSERT_EQ(first->value(), 364);
    QTest::keyClick(first, Qt::Key_Down);
    EXPECT_EQ(birthDate(Person::First), (Date{2023, 5, 7}));
    EXPECT_EQ(first->value(), 365);

    click(named(QStringLiteral("第二人显示曲线")));
    auto* second = named<ScrollBar>(QStringLiteral("第二人出生日期卷动板"));
    // Home is value 0, which is today. The 31 presses below then cross the month's end, from 6 May
    // to 5 April.
    QTest::keyClick(second, Qt::Key_Home);
    EXPECT_EQ(birthDate(Person::Second), (Date{2024, 5, 6}));
    for (int day = 0; day < 31; ++day)
        QTest::keyClick(second, Qt::Key_Down);
    EXPECT_EQ(birthDate(Person::Second), (Date{2024, 4, 5}));
    EXPECT_EQ(second->value(), 31);
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("第二人出生日"))->Value(), 5);
}

// Counts paints of the chart, which needs a window on the screen: a widget that is not shown gets
// no paint events, and a check for zero repaints would pass without meaning.
class Repaints : public Navigation {
protected:
    void SetUp() override
    {
        Navigation::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Made after the exposure, so the counter watches a chart that is already on the screen.
        counter = std::make_unique<testing::PaintCounter>(form->chartWidget());
    }

    int paintsAfter(const std::function<void()>& action) { return counter->paintsAfter(action); }

    std::unique_ptr<testing::PaintCounter> counter;
};

// The first click finds today already set and must cost no paint; from 2020 the same click must
// draw the chart again.
TEST_F(Repaints, TodayRepaintsOnlyWhenTheQueryDateChanges)
{
    QWidget* today = named(QStringLiteral("今天日期"));
    place({2024, 5, 6});
    EXPECT_EQ(paintsAfter([&] { click(today); }), 0);
    place({2020, 2, 2});
    EXPECT_GT(paintsAfter([&] { click(today); }), 0);
    EXPECT_EQ(query(), (Date{2024, 5, 6}));
}

TEST_F(Repaints, GridSwitchDoesNothingInTheCriticalDayView)
{
    click(named(QStringLiteral("临界日查询")));
    QWidget* grid = named(QStringLiteral("虚线"));
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(paintsAfter([&] { click(grid); }), 0);
    EXPECT_EQ(form->model().gridStyle(), GridStyle::None);
    click(named(QStringLiteral("生物节律曲线查询")));
    click(grid);
    EXPECT_EQ(form->model().gridStyle(), GridStyle::Dotted);
    EXPECT_EQ(grid->toolTip(), QStringLiteral("取消虚线"));
}

TEST_F(Navigation, ZoomHintAndDayWidth)
{
    // Indexed by slider position. The figures are not in proportion to the width: position 1 is
    // 100 percent at 14 pixels, position 2 is 120 percent at 18.
    const int percents[21] = {70,  100, 120, 150, 180, 210, 240, 270, 300, 320, 350,
                              380, 410, 440, 470, 500, 520, 550, 580, 610, 640};
    auto* zoom = named<QSlider>(QStringLiteral("缩放"));
    const QWidget* pointer = testing::decoration(form.get(), QStringLiteral("dayPointer"));
    QTest::keyClick(zoom, Qt::Key_End);
    // Walks down from the right end, where 20 * 4 + 10 gives days 90 pixels wide, to 10 pixels at
    // position 0. The last press of Left comes at 0 and must leave the zoom there.
    for (int p = 20; p >= 0; --p) {
        EXPECT_EQ(zoom->value(), p);
        EXPECT_EQ(zoom->toolTip(), QStringLiteral("缩放%1％").arg(percents[p]));
        EXPECT_EQ(form->programWide().tables.dayWidth(), p * 4 + 10);
        EXPECT_EQ(pointer->width(), p * 4 + 10);
        QTest::keyClick(zoom, Qt::Key_Left);
    }
    EXPECT_EQ(form->model().zoom(), 0);
}

// The panel widths from left to right, so that a whole layout, number of panels included, is
// compared at once.
std::vector<int> widths(const StatusBar* bar)
{
    std::vector<int> w;
    for (int i = 0; i < bar->panelCount(); ++i)
        w.push_back(bar->panel(i).width);
    return w;
}

TEST_F(Navigation, StatusBarLayoutsFollowTheTickBoxes)
{
    const auto* top = topBar();
    const auto* bottom = bottomBar();
    click(named(QStringLiteral("第二人显示曲线")));
    EXPECT_TRUE(form->model().twoPersons());
    EXPECT_EQ(widths(top), (std::vector<int>{88, 92, 100, 100, 100, 50}));
    EXPECT_EQ(widths(bottom), (std::vector<int>{88, 92, 100, 100, 100, 50}));
    EXPECT_TRUE(top->panel(4).ownerDraw);
    EXPECT_FALSE(top->panel(5).ownerDraw);
    EXPECT_EQ(testing::accessibleName(const_cast<StatusBar*>(top)), QStringLiteral("第一人节律值"));
    EXPECT_EQ(testing::accessibleName(const_cast<StatusBar*>(bottom)), QStringLiteral("第二人节律值"));
    EXPECT_TRUE(named(QStringLiteral("虚线"))->isHidden());
    EXPECT_FALSE(named(QStringLiteral("双人综合"))->isHidden());
    for (const char* name : {"第二人", "第二人出生年", "第二人出生月", "第二人出生日", "第二人出生日期卷动板"})
        EXPECT_TRUE(named(QString::fromUtf8(name))->isEnabled()) << name;
    const std::vector<Label*> secondCaptions = captionsBeside(QStringLiteral("第二人出生年"));
    ASSERT_EQ(secondCaptions.size(), 4u);
    for (Label* caption : secondCaptions)
        EXPECT_TRUE(caption->isEnabled()) << caption->text().toStdString();

    click(named(QStringLiteral("第一人显示曲线")));
    EXPECT_FALSE(form->model().twoPersons());
    EXPECT_EQ(widths(top), (std::vector<int>{52, 50}));
    EXPECT_EQ(widths(bottom), (std::vector<int>{52, 132, 100, 100, 100, 50}));
    EXPECT_EQ(top->panel(0).text, QStringLiteral("每日提示"));
    EXPECT_EQ(bottom->panel(0).text, QStringLiteral("查询日期"));
    EXPECT_EQ(testing::accessibleName(const_cast<StatusBar*>(top)), QStringLiteral("每日提示"));
    EXPECT_EQ(testing::accessibleName(const_cast<StatusBar*>(bottom)), QStringLiteral("查询日节律值"));
    EXPECT_FALSE(top->panel(1).ownerDraw);
    EXPECT_FALSE(named(QStringLiteral("虚线"))->isHidden());
    EXPECT_FALSE(named(QStringLiteral("第一人出生年"))->isEnabled());
    for (Label* caption : captionsBeside(QStringLiteral("第一人出生年")))
        EXPECT_FALSE(caption->isEnabled()) << caption->text().toStdString();

    click(named(QStringLiteral("第二人显示曲线")));
    EXPECT_FALSE(named(QStringLiteral("第一人出生年"))->isEnabled());
    EXPECT_FALSE(named(QStringLiteral("第二人出生年"))->isEnabled());
    EXPECT_EQ(widths(top), (std::vector<int>{52, 50}));
}

// A switch keeps its name; its hint offers the other mode.
TEST_F(Navigation, SwitchHintsOfferTheOtherMode)
{
    QWidget* composite = named(QStringLiteral("相对综合"));
    EXPECT_EQ(composite->toolTip(), QStringLiteral("相对综合曲线查询"));
    click(composite);
    EXPECT_TRUE(form->model().relativeComposite());
    EXPECT_EQ(composite->toolTip(), QStringLiteral("绝对综合曲线查询"));
    click(named(QStringLiteral("第二人显示曲线")));
    QWidget* combined = named(QStringLiteral("双人综合"));
    EXPECT_EQ(combined->toolTip(), QStringLiteral("双人综合显示"));
    click(combined);
    EXPECT_TRUE(form->model().combinedTwo());
    EXPECT_EQ(combined->toolTip(), QStringLiteral("双人分别显示"));
    click(named(QStringLiteral("双人综合")));
    EXPECT_FALSE(form->model().combinedTwo());
    EXPECT_EQ(combined->toolTip(), QStringLiteral("双人综合显示"));
}

// In the critical day view one person is chosen at a time: enabling the second disables the first
// and does not count as showing two persons.
TEST_F(Navigation, RadioButtonsChooseWhosControlsAreEnabled)
{
    click(named(QStringLiteral("临界日查询")));
    click(named(QStringLiteral("第二人临界日")));
    EXPECT_EQ(form->model().criticalPerson(), Person::Second);
    EXPECT_FALSE(named(QStringLiteral("第一人出生年"))->isEnabled());
    EXPECT_TRUE(named(QStringLiteral("第二人出生年"))->isEnabled());
    EXPECT_FALSE(form->model().twoPersons());
    click(named(QStringLiteral("第一人临界日")));
    EXPECT_TRUE(named(QStringLiteral("第一人出生年"))->isEnabled());
    EXPECT_FALSE(named(QStringLiteral("第二人出生年"))->isEnabled());
}

}  // namespace
}  // namespace orvanta
