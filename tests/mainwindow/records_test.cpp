#include "help/about_dialog.h"
#include "help/help_window.h"
#include "platform/text/gbk.h"
#include "platform/text/gbk_rows.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "records/cycle_dialog.h"
#include "records/people_dialog.h"
#include "support/controls.h"
#include "support/form_fixture.h"
#include "support/paint_counter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace orvanta {
namespace {

class PersonSelectors : public testing::FormFixture {
protected:
    void SetUp() override
    {
        finishStartUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        counter = std::make_unique<testing::PaintCounter>(form->chart);
    }

    void writePeople(const QByteArray& bytes)
    {
        QFile file(form->files().peopleFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList items(const Selector* selector) const
    {
        QStringList list;
        for (int i = 0; i < selector->count(); ++i)
            list << selector->itemText(i);
        return list;
    }

    // Chooses a row as the user does, and counts the chart's repaints it causes.
    int choose(Selector* selector, int row)
    {
        return counter->paintsAfter([&] {
            selector->setCurrentIndex(row);
            emit selector->activated(row);
        });
    }

    std::unique_ptr<testing::PaintCounter> counter;
};

TEST_F(PersonSelectors, HoldTheFileRowsOnceEachAfterEveryLoad)
{
    writePeople(toGbk(QStringLiteral("李雷             1978.05.03\r\n韩梅梅           1980.11.20\r\n")));
    form->loadPeople();
    form->loadPeople();
    const QStringList expected{QStringLiteral("李雷             1978.05.03"),
                               QStringLiteral("韩梅梅           1980.11.20")};
    EXPECT_EQ(items(form->firstPerson.selector), expected);
    EXPECT_EQ(items(form->secondPerson.selector), expected);
    EXPECT_EQ(form->firstPerson.selector->currentIndex(), -1);
}

TEST_F(PersonSelectors, ChoosingARowSetsTheBirthDateAndRedrawsOnce)
{
    writePeople("Li               1978.05.03\r\nTom\r\n");
    form->loadPeople();
    EXPECT_EQ(choose(form->firstPerson.selector, 0), 1);
    EXPECT_EQ(form->firstBirthDate(), (Date{1978, 5, 3}));
    EXPECT_EQ(form->firstPerson.bar->Position(), 16805);  // 1978-05-03 to 2024-05-06
    EXPECT_TRUE(form->firstPerson.check->hasFocus());
    EXPECT_TRUE(form->firstPerson.check->isChecked());

    choose(form->firstPerson.selector, 1);  // a name alone: the date stays
    EXPECT_EQ(form->firstBirthDate(), (Date{1978, 5, 3}));
}

TEST_F(PersonSelectors, InTheCriticalViewTheFocusGoesToThePersonsRadioButton)
{
    writePeople("Li               1978.05.03\r\n");
    form->loadPeople();
    form->secondPerson.check->click();
    form->viewButton->click();
    ASSERT_TRUE(form->secondPerson.radio->isChecked());
    ASSERT_TRUE(form->secondPerson.selector->isEnabled());
    choose(form->secondPerson.selector, 0);
    EXPECT_EQ(form->secondBirthDate(), (Date{1978, 5, 3}));
    EXPECT_TRUE(form->secondPerson.radio->isChecked());
    EXPECT_TRUE(form->secondPerson.radio->hasFocus());
}

TEST_F(PersonSelectors, ThePeopleDialogIsReloadedFromTheFileHoweverItCloses)
{
    writePeople("Li               1978.05.03\r\n");
    form->loadPeople();
    choose(form->firstPerson.selector, 0);
    QPointer<QDialog> opened;
    modal.script = [&](QDialog& dialog) {
        opened = &dialog;
        EXPECT_NE(dynamic_cast<PeopleDialog*>(&dialog), nullptr);
        testing::clickOn<QPushButton>(dialog, QStringLiteral("增加"));  // added and confirmed, then given up
        testing::clickOn<QPushButton>(dialog, QStringLiteral("确认"));
        testing::clickOn<QPushButton>(dialog, QStringLiteral("放弃"));
    };
    form->peopleButton->click();
    EXPECT_EQ(modal.runs, 1);
    EXPECT_TRUE(opened.isNull());  // destroyed after it closed
    EXPECT_EQ(items(form->firstPerson.selector), QStringList{QStringLiteral("Li               1978.05.03")});
    EXPECT_EQ(form->firstPerson.selector->currentIndex(), -1);
    EXPECT_EQ(form->firstBirthDate(), (Date{1978, 5, 3}));

    modal.script = [](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<PeopleDialog*>(&dialog), nullptr);
        testing::clickOn<QPushButton>(dialog, QStringLiteral("增加"));
        testing::clickOn<QPushButton>(dialog, QStringLiteral("确认"));
        testing::clickOn<QPushButton>(dialog, QStringLiteral("存盘"));  // stored
    };
    form->peopleButton->click();
    EXPECT_EQ(form->secondPerson.selector->count(), 2);
}

TEST_F(PersonSelectors, TheCycleDialogHandsItsValuesBackAndTheChartRepaints)
{
    modal.script = [](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CycleDialog*>(&dialog), nullptr);
        testing::clickOn<QCheckBox>(dialog, QStringLiteral("计算月经周期"));
        testing::typeOver(testing::control(dialog, QStringLiteral("月经周期天数")), QStringLiteral("30"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    EXPECT_GT(counter->paintsAfter([&] { form->cycleButton->click(); }), 0);
    EXPECT_TRUE(form->windowState().cycleColouring);
    EXPECT_EQ(form->windowState().cycleLength, 30);
    EXPECT_EQ(form->windowState().lastPeriodYear, 2024);
}

TEST_F(PersonSelectors, HelpAndAboutOpenModallyAndLeaveNothingBehind)
{
    std::vector<QString> titles;
    modal.script = [&](QDialog& dialog) {
        titles.push_back(dialog.windowTitle());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    for (int round = 0; round < 3; ++round) {
        form->helpButton->click();
        form->aboutButton->click();
    }
    EXPECT_EQ(titles.size(), 6u);
    EXPECT_EQ(titles[0], QStringLiteral("帮助"));
    EXPECT_EQ(titles[1], QStringLiteral("关于"));
    EXPECT_TRUE(form->findChildren<QDialog*>().isEmpty());
    EXPECT_TRUE(form->isEnabled());
}

// A window made by the test itself, over files of its choosing.
struct StartUp : testing::FormFakes {
    QTemporaryDir folder;
};

// A message met while the window is made waits until it stands on the screen.
TEST(StartMessages, APeopleFileThatCannotBeReadIsReportedOverTheShownWindow)
{
    StartUp start;
    ASSERT_TRUE(QDir(start.folder.path()).mkdir(QStringLiteral("Orvanta.nam")));
    const auto form = start.makeForm(ProgramFiles(start.folder.filePath(QStringLiteral("Orvanta.exe"))));
    EXPECT_TRUE(start.messages.shown.empty());
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.messages.shown.empty(); }));
    EXPECT_TRUE(start.messages.shown[0].overVisibleOwner);
    EXPECT_TRUE(start.messages.shown[0].text.contains(QStringLiteral("文件夹")));
    EXPECT_EQ(start.messages.shown[0].icon, MessageIcon::Error);
}

TEST(StartMessages, WithNowhereToSaveTheUserIsToldOnceAndNothingIsWritten)
{
    StartUp start;
    const auto form = start.makeForm(
        ProgramFiles(start.folder.filePath(QStringLiteral("orvanta")), ProgramFiles::UserFolder{}, {}, false));
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.messages.shown.empty(); }));
    form->hide();
    form->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(start.messages.shown.size(), 1u);
    EXPECT_EQ(start.messages.shown[0].icon, MessageIcon::Warning);
    form->saveOnClose();
    EXPECT_TRUE(QDir(start.folder.path()).isEmpty());
}

}  // namespace
}  // namespace orvanta
