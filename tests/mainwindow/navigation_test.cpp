#include "platform/widgets/label.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"
#include "support/paint_counter.h"

#include "platform/widgets/row_list.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace orvanta {
namespace {

class Navigation : public testing::FormFixture {
protected:
    void SetUp() override { finishStartUp(); }

    // Puts dates into the fields the way code does, without the date handling.
    void place(const Date& query, const Date& birthA = {2000, 1, 1})
    {
        form->writeDatesQuietly({.birthA = birthA, .query = query});
        form->showDatesOnBars();
    }

    Date query() const { return form->queryDate(); }
};

struct StepCase {
    Date start;
    int field;  // 0 year, 1 month, 2 day
    int steps;
    Date expected;
};

class Stepping : public Navigation, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Stepping, EndsInANormalDate)
{
    const StepCase& c = GetParam();
    place(c.start);
    SpinEdit* fields[3] = {form->queryYear, form->queryMonth, form->queryDay};
    fields[c.field]->stepBy(c.steps);
    EXPECT_EQ(query(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Stepping,
    ::testing::Values(StepCase{{2024, 12, 15}, 1, 1, {2025, 1, 15}}, StepCase{{2024, 1, 15}, 1, -1, {2023, 12, 15}},
                      StepCase{{2024, 1, 1}, 2, -1, {2023, 12, 31}}, StepCase{{2024, 4, 30}, 2, 1, {2024, 5, 1}},
                      StepCase{{2024, 3, 31}, 1, -1, {2024, 3, 2}}, StepCase{{2023, 3, 31}, 1, -1, {2023, 3, 3}},
                      StepCase{{0, 1, 1}, 2, -1, {0, 12, 31}}, StepCase{{9999, 12, 31}, 2, 1, {9999, 1, 1}},
                      StepCase{{9999, 6, 1}, 0, 1, {9999, 6, 1}}));

TEST_F(Navigation, TypedTextEndsInANormalDate)
{
    place({2024, 5, 6});
    form->queryMonth->setText(QStringLiteral("20"));
    EXPECT_EQ(query(), (Date{2025, 1, 6}));
    form->queryDay->setText(QString());
    EXPECT_EQ(query(), (Date{2024, 12, 31}));
    form->queryYear->setText(QStringLiteral("-"));
    EXPECT_EQ(query(), (Date{0, 12, 31}));
    form->queryDay->setText(QStringLiteral("ab"));
    EXPECT_EQ(query(), (Date{0, 11, 30}));
    form->queryYear->setText(QStringLiteral("99999999999"));
    EXPECT_EQ(query(), (Date{0, 11, 30}));
}

TEST_F(Navigation, UntickedPersonsAreNotNormalised)
{
    place({2024, 5, 6});
    form->secondPerson.month->setText(QStringLiteral("13"));
    form->queryDay->stepBy(1);
    EXPECT_EQ(form->secondPerson.month->Value(), 13);
    form->secondPerson.check->setChecked(true);
    form->queryDay->stepBy(1);
    EXPECT_EQ(form->secondBirthDate(), (Date{2025, 1, 6}));
}

TEST_F(Navigation, BarsFollowTheDatesWithinTheirRange)
{
    place({2000, 1, 31}, {2000, 1, 1});
    EXPECT_EQ(form->chartBar->Position(), 30);
    EXPECT_EQ(form->queryDateBar->Position(), 30);
    EXPECT_EQ(form->firstPerson.bar->Position(), 8892);  // 2000-01-01 to 2024-05-06

    place({1999, 12, 1}, {2000, 1, 1});
    EXPECT_EQ(form->chartBar->Position(), 0);
    EXPECT_EQ(form->queryDateBar->Position(), 0);

    place({2024, 5, 6}, {1900, 1, 1});
    EXPECT_EQ(form->chartBar->Position(), 36500);
    place({2024, 5, 6}, {2025, 1, 1});
    EXPECT_EQ(form->firstPerson.bar->Position(), 0);
}

TEST_F(Navigation, LineStepsOnTheQueryBarBeforeTheBirth)
{
    form->resize(632, 437);
    place({1999, 12, 1}, {2000, 1, 1});
    ScrollBar* bar = form->chartBar;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_EQ(query(), (Date{2000, 1, 2}));

    place({1999, 12, 1}, {2000, 1, 1});
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
    EXPECT_EQ(query(), (Date{2000, 1, 1}));
}

TEST_F(Navigation, BirthBarsCountBackFromToday)
{
    place({2024, 5, 6});
    form->firstPerson.bar->setPosition(365);
    form->firstBirthBarScrolled(ScrollCode::EndScroll);
    EXPECT_EQ(form->firstBirthDate(), (Date{2023, 5, 7}));
    form->secondPerson.bar->setPosition(31);
    form->secondBirthBarScrolled(ScrollCode::EndScroll);
    EXPECT_EQ(form->secondBirthDate(), (Date{2024, 4, 5}));
    EXPECT_EQ(form->secondPerson.bar->Position(), 31);
}

class Repaints : public Navigation {
protected:
    void SetUp() override
    {
        Navigation::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        counter = std::make_unique<testing::PaintCounter>(form->chart);
    }

    int paintsAfter(const std::function<void()>& action) { return counter->paintsAfter(action); }

    std::unique_ptr<testing::PaintCounter> counter;
};

TEST_F(Repaints, TodayRepaintsOnlyWhenTheQueryDateChanges)
{
    place({2024, 5, 6});
    EXPECT_EQ(paintsAfter([&] { form->todayButton->click(); }), 0);
    place({2020, 2, 2});
    EXPECT_GT(paintsAfter([&] { form->todayButton->click(); }), 0);
    EXPECT_EQ(query(), (Date{2024, 5, 6}));
}

TEST_F(Repaints, GridSwitchDoesNothingInTheCriticalDayView)
{
    form->viewButton->click();
    EXPECT_EQ(paintsAfter([&] { form->toggleGrid(); }), 0);
    EXPECT_EQ(form->windowState().gridStyle, GridStyle::None);
    form->viewButton->click();
    form->gridButton->click();
    EXPECT_EQ(form->windowState().gridStyle, GridStyle::Dotted);
    EXPECT_EQ(form->gridButton->hint(), QStringLiteral("取消虚线"));
}

TEST_F(Navigation, ZoomHintAndDayWidth)
{
    const int percents[21] = {70,  100, 120, 150, 180, 210, 240, 270, 300, 320, 350,
                              380, 410, 440, 470, 500, 520, 550, 580, 610, 640};
    for (int p = 20; p >= 0; --p) {
        form->zoomSlider->setValue(p);
        EXPECT_EQ(form->zoomSlider->toolTip(), QStringLiteral("缩放%1％").arg(percents[p]));
        EXPECT_EQ(form->programWide().tables.dayWidth(), p * 4 + 10);
        EXPECT_EQ(form->dayPointer->width(), p * 4 + 10);
    }
}

std::vector<int> widths(const StatusBar* bar)
{
    std::vector<int> w;
    for (int i = 0; i < bar->panelCount(); ++i)
        w.push_back(bar->panel(i).width);
    return w;
}

TEST_F(Navigation, StatusBarLayoutsFollowTheTickBoxes)
{
    form->secondPerson.check->setChecked(true);
    EXPECT_TRUE(form->windowState().twoPersons);
    EXPECT_EQ(widths(form->topStatusBar), (std::vector<int>{88, 92, 100, 100, 100, 50}));
    EXPECT_EQ(widths(form->bottomStatusBar), (std::vector<int>{88, 92, 100, 100, 100, 50}));
    EXPECT_TRUE(form->topStatusBar->panel(4).ownerDraw);
    EXPECT_FALSE(form->topStatusBar->panel(5).ownerDraw);
    EXPECT_TRUE(form->gridButton->isHidden());
    EXPECT_FALSE(form->combinedTwoButton->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{form->secondPerson.selector, form->secondPerson.year, form->secondPerson.month,
                                                      form->secondPerson.day, form->secondPerson.bar, form->secondPerson.labels[3]})
        EXPECT_TRUE(w->isEnabled());

    form->firstPerson.check->setChecked(false);
    EXPECT_FALSE(form->windowState().twoPersons);
    EXPECT_EQ(widths(form->topStatusBar), (std::vector<int>{52, 50}));
    EXPECT_EQ(widths(form->bottomStatusBar), (std::vector<int>{52, 132, 100, 100, 100, 50}));
    EXPECT_EQ(form->topStatusBar->panel(0).text, QStringLiteral("每日提示"));
    EXPECT_EQ(form->bottomStatusBar->panel(0).text, QStringLiteral("查询日期"));
    EXPECT_FALSE(form->topStatusBar->panel(1).ownerDraw);
    EXPECT_FALSE(form->gridButton->isHidden());
    EXPECT_FALSE(form->firstPerson.year->isEnabled());
    EXPECT_FALSE(form->firstPerson.labels[0]->isEnabled());

    form->secondPerson.check->setChecked(false);
    EXPECT_FALSE(form->firstPerson.year->isEnabled());
    EXPECT_FALSE(form->secondPerson.year->isEnabled());
    EXPECT_EQ(widths(form->topStatusBar), (std::vector<int>{52, 50}));
}

TEST_F(Navigation, SwitchHintsOfferTheOtherMode)
{
    form->relativeCompositeButton->click();
    EXPECT_TRUE(form->windowState().relativeComposite);
    EXPECT_EQ(form->relativeCompositeButton->hint(), QStringLiteral("绝对综合曲线查询"));
    form->combinedTwoButton->click();
    EXPECT_TRUE(form->windowState().combinedTwo);
    EXPECT_EQ(form->combinedTwoButton->hint(), QStringLiteral("双人分别显示"));
    form->combinedTwoButton->click();
    EXPECT_EQ(form->combinedTwoButton->hint(), QStringLiteral("双人综合显示"));
}

TEST_F(Navigation, RadioButtonsChooseWhosControlsAreEnabled)
{
    form->secondPerson.radio->setChecked(true);
    EXPECT_FALSE(form->firstPerson.year->isEnabled());
    EXPECT_TRUE(form->secondPerson.year->isEnabled());
    EXPECT_FALSE(form->windowState().twoPersons);
    form->firstPerson.radio->setChecked(true);
    EXPECT_TRUE(form->firstPerson.year->isEnabled());
    EXPECT_FALSE(form->secondPerson.year->isEnabled());
}

}  // namespace
}  // namespace orvanta
