#include "chart/chart_columns.h"
#include "help/about_dialog.h"
#include "help/help_window.h"
#include "model/phase_colour.h"
#include "platform/drawing/colour.h"
#include "platform/text/gbk.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/spin_edit.h"
#include "records/cycle_dialog.h"
#include "records/people_dialog.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/paint_counter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <string>

namespace orvanta {
namespace {

// Nothing is ready for use before start has run, since the selectors and the counter are filled
// there.
class PersonSelectors : public testing::FormFixture {
protected:
    // A window started over a people file with these bytes, or without one.
    void start(const QByteArray& people = {})
    {
        // Empty bytes mean no people file at all, not an empty one.
        if (!people.isEmpty())
            testing::writeBytes(files().peopleFile(), people);
        // Comes after the file is written, so that the new window finds the rows when it loads.
        form = makeForm(files());
        finishStartUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        counter = std::make_unique<testing::PaintCounter>(form->chartWidget());
        // Found while no row is chosen: a screen reader reads a chosen row as the selector's name.
        for (const char* person : {"第一人", "第二人"})
            selectors[person] = named<QComboBox>(QString::fromUtf8(person));
    }

    // Throws for a name other than the two persons, and for a call before start.
    QComboBox* selector(const char* person) const { return selectors.at(person); }

    QStringList items(const char* person) const
    {
        QStringList list;
        for (int i = 0; i < selector(person)->count(); ++i)
            list << selector(person)->itemText(i);
        return list;
    }

    // Chooses a row as the user does with the keys, and counts the chart's
    // repaints it causes.
    int choose(const char* person, int row)
    {
        // Home is pressed when no row is chosen or the wanted one lies above; Down then goes on
        // row by row. From no choice to row 1 that is Home and one Down, and the paints of both
        // are counted together. A row already chosen needs no key and gives 0. The row must exist,
        // because Down stops at the last one while the loop waits for the index.
        QComboBox* box = selector(person);
        return counter->paintsAfter([&] {
            if (box->currentIndex() < 0 || row < box->currentIndex())
                QTest::keyClick(box, Qt::Key_Home);
            while (box->currentIndex() < row)
                QTest::keyClick(box, Qt::Key_Down);
        });
    }

    void openPeople() { testing::click(named(QStringLiteral("人员信息"))); }

    // Watches the chart of the window made by start.
    std::unique_ptr<testing::PaintCounter> counter;
    std::map<std::string, QComboBox*> selectors;
};

// The file is loaded twice, at the start and after the dialog. Loading must replace the rows, so
// there are two and not four, with the padding between name and date kept and no row chosen.
TEST_F(PersonSelectors, HoldTheFileRowsOnceEachAfterEveryLoad)
{
    start(toGbk(QStringLiteral("李雷             1978.05.03\r\n韩梅梅           1980.11.20\r\n")));
    // Set before the dialog is opened, since the script runs while it is open.
    modal.script = [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
    openPeople();  // read again when the dialog closes
    ASSERT_EQ(modal.runs, 1);
    const QStringList expected{QStringLiteral("李雷             1978.05.03"),
                               QStringLiteral("韩梅梅           1980.11.20")};
    EXPECT_EQ(items("第一人"), expected);
    EXPECT_EQ(items("第二人"), expected);
    EXPECT_EQ(selector("第一人")->currentIndex(), -1);
}

TEST_F(PersonSelectors, ChoosingARowSetsTheBirthDateAndRedrawsOnce)
{
    start("Li               1978.05.03\r\nTom\r\n");
    EXPECT_EQ(choose("第一人", 0), 1);
    EXPECT_EQ(birthDate(Person::First), (Date{1978, 5, 3}));
    EXPECT_EQ(named<ScrollBar>(QStringLiteral("第一人出生日期卷动板"))->value(), 16805);  // 1978-05-03 to 2024-05-06
    auto* shown = named<QCheckBox>(QStringLiteral("第一人显示曲线"));
    EXPECT_TRUE(shown->hasFocus());
    EXPECT_TRUE(shown->isChecked());
    // A screen reader still calls it by its person; the chosen row is its value.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(selector("第一人"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("第一人"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("Li               1978.05.03"));

    choose("第一人", 1);  // a name alone: the date stays
    EXPECT_EQ(birthDate(Person::First), (Date{1978, 5, 3}));
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("第一人出生年"))->Value(), 1978);
}

// In the curve view the focus goes to the person's tick box; here it must go to the radio button,
// which stays checked.
TEST_F(PersonSelectors, InTheCriticalViewTheFocusGoesToThePersonsRadioButton)
{
    start("Li               1978.05.03\r\n");
    testing::click(named(QStringLiteral("第二人显示曲线")));
    testing::click(named(QStringLiteral("临界日查询")));
    auto* radio = named<QRadioButton>(QStringLiteral("第二人临界日"));
    // Makes sure that the second person is the one in use; the selector could not be worked by
    // keys if it were disabled.
    ASSERT_TRUE(radio->isChecked());
    ASSERT_TRUE(selector("第二人")->isEnabled());
    choose("第二人", 0);
    EXPECT_EQ(birthDate(Person::Second), (Date{1978, 5, 3}));
    EXPECT_TRUE(radio->isChecked());
    EXPECT_TRUE(radio->hasFocus());
}

// The first visit adds a person and gives up, so the file and the selectors keep one row; the
// second stores the addition, and both rows appear. The reload clears the choice but not the birth
// date that came from it.
TEST_F(PersonSelectors, ThePeopleDialogIsReloadedFromTheFileHoweverItCloses)
{
    start("Li               1978.05.03\r\n");
    choose("第一人", 0);
    // Becomes null by itself when the dialog is destroyed, which a plain pointer could not show.
    QPointer<QDialog> opened;
    modal.script = [&](QDialog& dialog) {
        opened = &dialog;
        EXPECT_NE(dynamic_cast<PeopleDialog*>(&dialog), nullptr);
        testing::clickOn<QPushButton>(dialog, QStringLiteral("增加"));  // added and confirmed, then given up
        testing::clickOn<QPushButton>(dialog, QStringLiteral("确认"));
        testing::clickOn<QPushButton>(dialog, QStringLiteral("放弃"));
    };
    openPeople();
    EXPECT_EQ(modal.runs, 1);
    EXPECT_TRUE(opened.isNull());  // destroyed after it closed
    EXPECT_EQ(items("第一人"), QStringList{QStringLiteral("Li               1978.05.03")});
    EXPECT_EQ(selector("第一人")->currentIndex(), -1);
    EXPECT_EQ(birthDate(Person::First), (Date{1978, 5, 3}));

    modal.script = [](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<PeopleDialog*>(&dialog), nullptr);
        testing::clickOn<QPushButton>(dialog, QStringLiteral("增加"));
        testing::clickOn<QPushButton>(dialog, QStringLiteral("确认"));
        testing::clickOn<QPushButton>(dialog, QStringLiteral("存盘"));  // stored
    };
    openPeople();
    // The other selector is asked this time: both are filled from the same file.
    EXPECT_EQ(selector("第二人")->count(), 2);
}

// Escape closes this dialog without giving up its values: the ticked box and the 30 days still
// reach the model. The year of the last period is not typed, so it shows the date the dialog
// offered.
TEST_F(PersonSelectors, TheCycleDialogHandsItsValuesBackAndTheChartRepaints)
{
    start();
    modal.script = [](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CycleDialog*>(&dialog), nullptr);
        testing::clickOn<QCheckBox>(dialog, QStringLiteral("计算月经周期"));
        testing::typeOver(testing::control(dialog, QStringLiteral("月经周期天数")), QStringLiteral("30"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    EXPECT_GT(counter->paintsAfter([&] { testing::click(named(QStringLiteral("月经周期"))); }), 0);
    EXPECT_TRUE(form->model().cycle().colouring);
    EXPECT_EQ(form->model().cycle().length, 30);
    EXPECT_EQ(form->model().cycle().lastPeriod.year, 2024);
}

// Under every whole day column the chart's time axis takes the colour of
// that day's phase of the cycle entered in the dialog.
TEST_F(PersonSelectors, TheCycleEnteredColoursTheTimeAxisByPhase)
{
    start();
    modal.script = [](QDialog& dialog) {
        testing::clickOn<QCheckBox>(dialog, QStringLiteral("计算月经周期"));
        testing::typeInto(testing::control(dialog, QStringLiteral("月经周期天数")), QStringLiteral("30"));
        testing::typeInto(testing::control(dialog, QStringLiteral("上次月经开始月")), QStringLiteral("4"));
        testing::typeInto(testing::control(dialog, QStringLiteral("上次月经开始日")), QStringLiteral("20"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    testing::click(named(QStringLiteral("月经周期")));
    ASSERT_EQ(form->model().cycle().lastPeriod, (Date{2024, 4, 20}));

    QWidget* chart = form->chartWidget();
    const QImage shown = chart->grab().toImage();
    const int dayWidth = form->programWide().tables.dayWidth();
    const DayColumns columns(chart->width(), dayWidth);
    const Calendar calendar;
    const DayNumber query = calendar.DayNumberOf(queryDate());
    const DayNumber period = calendar.DayNumberOf({2024, 4, 20});
    int periodStarts = 0;
    for (int column = 0; columns.columnLeft(column + 1, dayWidth) <= chart->width(); ++column) {
        const int cycleDay = query + columns.dayOffsetOf(column) - period;
        const QColor phase = toQColor(CyclePhaseColour(cycleDay, 30));
        const int x = columns.columnLeft(column, dayWidth) + dayWidth / 2;
        EXPECT_EQ(shown.pixelColor(x, chart->height() / 2).name().toStdString(), phase.name().toStdString())
            << "column " << column << ", day " << cycleDay << " of the cycle";
        periodStarts += cycleDay % 30 == 0;
    }
    EXPECT_EQ(periodStarts, 2) << "the view shows 20 April and 20 May, the periods' first days";

    // A screen reader hears the query day's phase with its values.
    const std::pair<Date, const char*> phases[] = {{{2024, 4, 20}, "，月经期"}, {{2024, 4, 24}, "，月经期"},
                                                   {{2024, 4, 25}, "，安全期"}, {{2024, 5, 1}, "，受孕期"},
                                                   {{2024, 5, 9}, "，受孕期"},  {{2024, 5, 10}, "，安全期"}};
    for (auto [day, phase] : phases) {
        typeDate(QStringLiteral("查询"), day);
        const QString description = QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description);
        EXPECT_TRUE(description.endsWith(QString::fromUtf8(phase))) << description.toStdString();
    }
}

// Three rounds of two dialogs give six titles in turn. Afterwards no dialog may remain as a child
// of the window, and the window must accept input again.
TEST_F(PersonSelectors, HelpAndAboutOpenModallyAndLeaveNothingBehind)
{
    start();
    std::vector<QString> titles;
    modal.script = [&](QDialog& dialog) {
        titles.push_back(dialog.windowTitle());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    for (int round = 0; round < 3; ++round) {
        testing::click(named(QStringLiteral("使用说明")));
        testing::click(named(QStringLiteral("关于")));
    }
    EXPECT_EQ(titles.size(), 6u);
    EXPECT_EQ(titles[0], QStringLiteral("帮助"));
    EXPECT_EQ(titles[1], QStringLiteral("关于"));
    EXPECT_TRUE(form->findChildren<QDialog*>().isEmpty());
    EXPECT_TRUE(form->isEnabled());
}

// A window made by the test itself, over files of its choosing.
struct StartUp : testing::FormFakes {
    // Holds the files of the one test and is removed with them when the test ends.
    QTemporaryDir folder;
};

// A message met while the window is made waits until it stands on the screen.
TEST(StartMessages, APeopleFileThatCannotBeReadIsReportedOverTheShownWindow)
{
    StartUp start;
    // A folder with the name of the people file, which follows the program's name, makes reading
    // fail.
    ASSERT_TRUE(QDir(start.folder.path()).mkdir(QStringLiteral("Orvanta.nam")));
    // Declared after the fakes, so the window is destroyed before them.
    const auto form = start.makeForm(ProgramFiles(start.folder.filePath(QStringLiteral("Orvanta.exe"))));
    // Still silent here: the failure is already met, but the window is not on the screen yet.
    EXPECT_TRUE(start.messages.shown.empty());
    form->show();
    // The message comes by way of the event loop and not within show, so the test has to wait for
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.messages.shown.empty(); }));
    EXPECT_TRUE(start.messages.shown[0].overVisibleOwner);
    EXPECT_TRUE(start.messages.shown[0].text.contains(QStringLiteral("文件夹")));
    EXPECT_EQ(start.messages.shown[0].icon, MessageIcon::Error);
}

TEST(StartMessages, WithNowhereToSaveTheUserIsToldOnceAndNothingIsWritten)
{
    StartUp start;
    const auto form = start.makeForm(
        ProgramFiles(start.folder.filePath(QStringLiteral("orvanta")), ProgramFiles::UserFolders{}, {}, false));
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.messages.shown.empty(); }));
    form->hide();
    form->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(start.messages.shown.size(), 1u);
    EXPECT_EQ(start.messages.shown[0].icon, MessageIcon::Warning);
    form->saveSettings();
    EXPECT_TRUE(QDir(start.folder.path()).isEmpty());
}

}  // namespace
}  // namespace orvanta
