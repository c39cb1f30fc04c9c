#include "platform/drawing/painter_canvas.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

namespace orvanta {
namespace {

class Views : public testing::FormFixture {
protected:
    void SetUp() override
    {
        finishStartUp();
        place({2000, 1, 1}, {2000, 1, 1});
    }

    void place(const Date& query, const Date& birthA, const Date& birthB = {1990, 6, 15})
    {
        form->writeDatesQuietly({.birthA = birthA, .birthB = birthB, .query = query});
        form->showDatesOnBars();
    }

    void activate()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(Views, SwitchingToTheCriticalDayViewAndBack)
{
    form->viewButton->click();
    EXPECT_FALSE(form->windowState().curveView);
    EXPECT_TRUE(form->windowState().refreshEnabled);
    EXPECT_EQ(form->viewButton->hint(), QStringLiteral("生物节律曲线查询"));
    EXPECT_EQ(form->chart->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(form->firstPerson.check->isHidden());
    EXPECT_FALSE(form->firstPerson.radio->isHidden());
    EXPECT_TRUE(form->firstPerson.radio->isChecked());  // the second box was not ticked
    EXPECT_TRUE(form->firstPerson.year->isEnabled());
    EXPECT_FALSE(form->secondPerson.year->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{form->searchBackButton, form->searchForwardButton, form->combinedTwoButton,
                                                      form->gridButton, form->relativeCompositeButton})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(form->dayPointer->isHidden());
    EXPECT_FALSE(form->cursorBar->isHidden());

    form->viewButton->click();
    EXPECT_TRUE(form->windowState().curveView);
    EXPECT_EQ(form->viewButton->hint(), QStringLiteral("临界日查询"));
    EXPECT_EQ(form->chart->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(form->firstPerson.check->isHidden());
    EXPECT_TRUE(form->secondPerson.radio->isHidden());
    EXPECT_TRUE(form->searchBackButton->isEnabled());
    EXPECT_FALSE(form->dayPointer->isHidden());
    EXPECT_TRUE(form->cursorBar->isHidden());
}

TEST_F(Views, TheSecondPersonsTableWhenTheirBoxIsTicked)
{
    form->secondPerson.check->setChecked(true);
    form->viewButton->click();
    EXPECT_TRUE(form->secondPerson.radio->isChecked());
    EXPECT_FALSE(form->firstPerson.year->isEnabled());

    // Back in the curve view the person controls follow the tick boxes again.
    form->viewButton->click();
    EXPECT_TRUE(form->firstPerson.year->isEnabled());
    EXPECT_TRUE(form->secondPerson.year->isEnabled());
}

TEST_F(Views, TheCriticalDayViewWritesTheBirthDateLine)
{
    form->viewButton->click();
    EXPECT_EQ(form->topStatusBar->panel(1).text, QStringLiteral("出生日期:2000年01月01日"));
    form->secondPerson.radio->setChecked(true);
    EXPECT_EQ(form->topStatusBar->panel(1).text, QStringLiteral("出生日期:1990年06月15日"));
}

TEST_F(Views, ClickingADateMakesItTheQueryDate)
{
    form->secondPerson.check->setChecked(true);
    place({2000, 1, 1}, {2000, 1, 1}, {2000, 1, 1});
    form->viewButton->click();
    ASSERT_TRUE(form->secondPerson.radio->isChecked());
    form->pickChartAt(Qt::RightButton, {}, 145, 16 + 10 * 16 + 3);  // section 1's first date
    EXPECT_EQ(form->queryDate(), (Date{2002, 1, 29}));
    EXPECT_TRUE(form->windowState().curveView);
    EXPECT_TRUE(form->windowState().refreshEnabled);
    EXPECT_EQ(form->chartBar->Position(), 759);
}

TEST_F(Views, ClicksBesideTheDatesChangeNothing)
{
    form->viewButton->click();
    for (QPoint p : {QPoint(10, 5), QPoint(10, 20), QPoint(600, 5), QPoint(-3, -3), QPoint(100000, 100000)}) {
        form->pickChartAt(Qt::LeftButton, {}, p.x(), p.y());
        EXPECT_FALSE(form->windowState().curveView);
        EXPECT_EQ(form->queryDate(), (Date{2000, 1, 1}));
    }
}

struct ColumnCase {
    int x;
    int dayOffset;
};

class PointedColumns : public Views, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(PointedColumns, ShowTheDayUnderTheMouse)
{
    activate();
    place({2024, 5, 6}, {2024, 5, 6});
    form->pointChartAt({}, GetParam().x, 100);
    Calendar calendar;
    const Date expected = calendar.normalized({2024, 5, 6 + GetParam().dayOffset});
    EXPECT_TRUE(form->bottomStatusBar->panel(1).text.startsWith(
        QString::asprintf("%04d年%02d月%02d日", expected.year, expected.month, expected.day)));
}

INSTANTIATE_TEST_SUITE_P(Columns, PointedColumns,
                         ::testing::Values(ColumnCase{0, -18}, ColumnCase{25, -18}, ColumnCase{26, -17},
                                           ColumnCase{264, 0}, ColumnCase{277, 0}, ColumnCase{278, 1},
                                           ColumnCase{527, 18}, ColumnCase{-40, -21}));

TEST_F(Views, ThePointerFollowsTheMouseButNotIntoTheLastDay)
{
    activate();
    form->pointChartAt({}, 270, 100);
    EXPECT_EQ(form->dayPointer->x(), 104 + 264);
    EXPECT_EQ(form->dayPointer->width(), 14);
    form->pointChartAt({}, 514, 100);
    EXPECT_EQ(form->dayPointer->x(), 104 + 264);
    form->pointChartAt({}, 513, 100);
    EXPECT_EQ(form->dayPointer->x(), 104 + 12 + 35 * 14);
    // A later resize keeps the pointer where the mouse left it.
    form->resize(700, 500);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->dayPointer->x(), 104 + 12 + 35 * 14);
    EXPECT_EQ(form->dayPointer->height(), 257 + 63);
}

TEST_F(Views, TheMouseIsIgnoredWhileInactiveOrInTheCriticalDayView)
{
    form->reportDay(2000, 1, 1);
    const QString shown = form->bottomStatusBar->panel(1).text;
    form->pointChartAt({}, 0, 100);  // never shown, so never the active window
    EXPECT_EQ(form->dayPointer->x(), 300);
    EXPECT_EQ(form->bottomStatusBar->panel(1).text, shown);

    activate();
    form->viewButton->click();
    form->pointChartAt({}, 0, 100);
    EXPECT_EQ(form->bottomStatusBar->panel(1).text, shown);
}

TEST_F(Views, ClickingAColumnMakesItTheQueryDay)
{
    form->pickChartAt(Qt::LeftButton, {}, 12 + 14 * 20, 5);
    EXPECT_EQ(form->queryDate(), (Date{2000, 1, 3}));
    EXPECT_EQ(form->chartBar->Position(), 2);
    form->pickChartAt(Qt::MiddleButton, {}, 264, 280);  // the query day's own column
    EXPECT_EQ(form->queryDate(), (Date{2000, 1, 3}));
}

class Search : public Views {};

TEST_F(Search, AllZeroStepsToTheNextTripleCriticalDay)
{
    form->searchForwardButton->click();
    EXPECT_EQ(form->queryDate(), (Date{2029, 2, 3}));
    EXPECT_EQ(form->chartBar->Position(), 10626);
    EXPECT_TRUE(form->windowState().refreshEnabled);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Search, NothingFoundIsReportedAndTheDateStays)
{
    form->searchValueFields[0]->setValue(1);
    form->compareButtons[1]->click();  // "≥"
    form->compareButtons[2]->click();
    form->searchValueFields[1]->setValue(-100);
    form->searchValueFields[2]->setValue(-100);
    form->searchBackButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("查询结果为空！"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("查询结果"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(form->queryDate(), (Date{2000, 1, 1}));
    EXPECT_TRUE(form->windowState().refreshEnabled);
    form->queryDay->stepBy(1);  // date fields still refresh afterwards
    EXPECT_EQ(form->chartBar->Position(), 1);
}

TEST_F(Search, ButtonsCycleTheirModes)
{
    form->compareButtons[0]->click();
    EXPECT_EQ(form->compareButtons[0]->text(), QStringLiteral("≥"));
    EXPECT_EQ(form->windowState().compareModes[0], CompareMode::AtLeast);
    form->compareButtons[0]->click();
    EXPECT_EQ(form->compareButtons[0]->text(), QStringLiteral("≤"));
    form->compareButtons[0]->click();
    EXPECT_EQ(form->compareButtons[0]->text(), QStringLiteral("="));
    EXPECT_EQ(form->windowState().compareModes,
              (std::array{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal}));
}

TEST_F(Search, EveryDayMatchingMovesOneDayAndBackwardPassesTheBirth)
{
    for (SpeedButton* b : {form->compareButtons[0], form->compareButtons[1], form->compareButtons[2]})
        b->click();
    for (SpinEdit* f : {form->searchValueFields[0], form->searchValueFields[1], form->searchValueFields[2]})
        f->setValue(-100);
    form->searchBackButton->click();
    EXPECT_EQ(form->queryDate(), (Date{1999, 12, 31}));
}

class Extremes : public testing::FormFixture {
protected:
    void SetUp() override { finishStartUp(); }

    QImage paintChart()
    {
        QImage image(std::max(form->chart->width(), 1), std::max(form->chart->height(), 1),
                     QImage::Format_RGB32);
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        form->paintChart(canvas);
        return image;
    }
};

TEST_F(Extremes, BothViewsDrawAtEverySizeDownToNothing)
{
    form->show();
    for (QSize size : {QSize(320, 240), QSize(104, 44), QSize(632, 437)}) {
        form->setMinimumSize(0, 0);
        form->resize(size);
        QCoreApplication::sendPostedEvents();
        for (int view = 0; view < 2; ++view) {
            paintChart();
            form->pointChartAt({}, 5, 5);
            form->switchView();
        }
        form->pickChartAt(Qt::LeftButton, {}, 0, 0);
    }
    EXPECT_TRUE(form->windowState().curveView);
}

TEST_F(Extremes, SearchesFromTheEndsOfTheCalendarStayInTheFields)
{
    form->writeDatesQuietly({.birthA = Date{0, 1, 1}, .query = Date{0, 1, 1}});
    form->searchBackButton->click();  // the triple critical day before year 0 clamps to year 0
    EXPECT_EQ(form->queryDate().year, 0);

    form->writeDatesQuietly({.query = Date{9999, 12, 31}});
    form->searchForwardButton->click();
    EXPECT_EQ(form->queryDate().year, 9999);
    EXPECT_TRUE(form->windowState().refreshEnabled);
}

}  // namespace
}  // namespace orvanta
