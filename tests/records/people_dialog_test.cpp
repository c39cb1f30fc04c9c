#include "platform/text/gbk.h"
#include "platform/widgets/spin_edit.h"
#include "records/people_file.h"
#include "records/tname_info.h"
#include "support/fakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

class PeopleDialog : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("orvanta.nam")); }

    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<TnameInfo> open()
    {
        auto dialog = std::make_unique<TnameInfo>(PeopleDialogInputs{{path(), {}}, firstBirth, calendar, messages});
        dialog->show();
        return dialog;
    }

    void select(TnameInfo& d, int row) { d.ListBox1->setCurrentIndex(d.ListBox1->model()->index(row, 0)); }

    QTemporaryDir folder;
    Calendar calendar;
    Date firstBirth{1985, 7, 21};
    testing::ScriptedMessageBoxes messages;
};

TEST_F(PeopleDialog, ListsTheFileAndStoresItBackWithCrLf)
{
    writeFile("Li               1978.05.03\nWang             1990.02.03");
    auto d = open();
    ASSERT_EQ(d->rows().size(), 2u);
    EXPECT_TRUE(d->editButton->isEnabled() && d->delButton->isEnabled());
    EXPECT_TRUE(d->ListBox1->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(d->selectButton->text(), QStringLiteral("存盘"));
    d->selectButton->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\nWang             1990.02.03\r\n"));
}

TEST_F(PeopleDialog, AnAddedRowKeepsSixteenBlanksAndTheFirstPersonsDate)
{
    auto d = open();
    EXPECT_FALSE(d->editButton->isEnabled());
    d->addButton->click();
    EXPECT_TRUE(d->editing());
    EXPECT_EQ(d->height(), TnameInfo::kEditingClientHeight);
    EXPECT_EQ(d->selectButton->text(), QStringLiteral("确认"));
    EXPECT_FALSE(d->ListBox1->isEnabled() || d->addButton->isEnabled() || d->cancelButton->isEnabled());
    EXPECT_EQ(d->yearEdit->Value(), 1985);
    QTest::keyClick(d->nameEdit, Qt::Key_Return);  // Enter confirms
    EXPECT_FALSE(d->editing());
    EXPECT_EQ(d->height(), TnameInfo::kBrowsingClientSize.height());
    EXPECT_EQ(d->rows(), std::vector<QByteArray>{"                 1985.07.21"});
    d->addButton->click();
    QTest::keyClicks(d->nameEdit, QStringLiteral("Wang"));  // typing replaces the blank name
    d->selectButton->click();
    d->selectButton->click();
    EXPECT_EQ(fileBytes(), QByteArray("                 1985.07.21\r\nWang             1985.07.21\r\n"));
}

TEST_F(PeopleDialog, EditingFillsTheFieldsWithFallbacksAndNormalisesAsTyped)
{
    writeFile("Tom\r\nLi               2001.02.15\r\n");
    auto d = open();
    select(*d, 0);
    d->editButton->click();
    EXPECT_EQ(d->nameEdit->text(), QStringLiteral("Tom"));
    EXPECT_EQ((Date{d->yearEdit->Value(), d->monthEdit->Value(), d->dayEdit->Value()}), firstBirth);
    d->dayEdit->setText(QStringLiteral("31"));
    d->monthEdit->setText(QStringLiteral("1"));
    d->dayEdit->stepBy(1);  // the arrow on 31 January
    EXPECT_EQ((Date{d->yearEdit->Value(), d->monthEdit->Value(), d->dayEdit->Value()}), (Date{1985, 2, 1}));
    d->monthEdit->setText(QStringLiteral("13"));
    EXPECT_EQ((Date{d->yearEdit->Value(), d->monthEdit->Value(), d->dayEdit->Value()}), (Date{1986, 1, 1}));
    d->selectButton->click();
    select(*d, 1);
    d->editButton->click();
    EXPECT_EQ((Date{d->yearEdit->Value(), d->monthEdit->Value(), d->dayEdit->Value()}), (Date{2001, 2, 15}));
}

TEST_F(PeopleDialog, AYearCarriedPastItsColumnsIsHeldToThem)
{
    writeFile("Far              9999.12.31\r\n");
    auto d = open();
    select(*d, 0);
    d->editButton->click();
    d->dayEdit->stepBy(1);
    EXPECT_EQ(d->yearEdit->Value(), 10000);
    d->selectButton->click();
    EXPECT_EQ(d->rows()[0], QByteArray("Far              9999.01.01"));
}

TEST_F(PeopleDialog, RowsNotInGbkAreStoredBackByteForByte)
{
    const QByteArray odd("\xff\xfe odd name\x80     1978.05.03\r\n\x81", 30);
    writeFile(odd);
    auto d = open();
    ASSERT_EQ(d->rows().size(), 2u);
    select(*d, 0);
    d->editButton->click();
    d->selectButton->click();  // confirmed without touching the name
    d->selectButton->click();
    EXPECT_EQ(fileBytes(), odd + "\r\n");
}

TEST_F(PeopleDialog, DeletingTheLastRowStoresAnEmptyFile)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    d->delButton->click();  // nothing selected: nothing deleted
    EXPECT_EQ(d->rows().size(), 1u);
    d->editButton->click();
    EXPECT_FALSE(d->editing());
    select(*d, 0);
    d->delButton->click();
    EXPECT_TRUE(d->rows().empty());
    EXPECT_FALSE(d->editButton->isEnabled() || d->delButton->isEnabled());
    d->selectButton->click();
    EXPECT_EQ(fileBytes(), QByteArray());
}

// A double-click stores wherever it falls on the list, as 存盘 does: the
// file is written back with CR LF and the dialog closes.
TEST_F(PeopleDialog, ADoubleClickAnywhereOnTheListStores)
{
    struct Case {
        const char* where;
        QPoint (*at)(const QListView& list);
    };
    const Case cases[] = {
        {"on a row", [](const QListView& list) { return list.visualRect(list.model()->index(1, 0)).center(); }},
        {"below the last row", [](const QListView& list) { return QPoint(20, list.viewport()->height() - 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        writeFile("Li               1978.05.03\nWang             1990.02.03");
        auto d = open();
        const QPoint at = c.at(*d->ListBox1);
        ASSERT_TRUE(d->ListBox1->viewport()->rect().contains(at));
        QTest::mouseClick(d->ListBox1->viewport(), Qt::RightButton, {}, at);
        QTest::mouseDClick(d->ListBox1->viewport(), Qt::RightButton, {}, at);
        EXPECT_TRUE(d->isVisible()) << "only the left button stores";
        QTest::mouseDClick(d->ListBox1->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\nWang             1990.02.03\r\n"));
    }
}

TEST_F(PeopleDialog, TheCloseBoxAndEscDiscardEverything)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    d->addButton->click();
    QTest::keyClick(d.get(), Qt::Key_Escape);  // 放弃 is disabled while editing
    EXPECT_TRUE(d->isVisible());
    d->selectButton->click();
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\n"));

    auto again = open();  // a second opening shows the file, not the rows of the first
    EXPECT_EQ(again->rows().size(), 1u);
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
}

TEST_F(PeopleDialog, AFailedStoreShowsTheErrorAndKeepsTheDialogOpen)
{
    // The file's folder is a plain file: nothing can be written there, whatever the user's rights.
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto d = std::make_unique<TnameInfo>(PeopleDialogInputs{
        {folder.filePath(QStringLiteral("blocker/orvanta.nam")), {}}, firstBirth, calendar, messages});
    d->show();
    d->addButton->click();
    d->selectButton->click();
    d->selectButton->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->rows().size(), 1u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("无法写入人员文件")));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

TEST_F(PeopleDialog, AFolderOrJunkInPlaceOfTheFileIsNoTrouble)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("orvanta.nam")));
    EXPECT_TRUE(open()->rows().empty());
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("orvanta.nam")));

    QByteArray junk(10 << 20, 'x');
    for (int i = 0; i < junk.size(); i += 97)
        junk[i] = char(1 + i % 250);  // line ends among them, but no NUL
    writeFile(junk);
    auto d = open();
    EXPECT_GT(d->rows().size(), 100u);
    d->selectButton->click();
    QByteArray expected = people::joinRows(people::splitRows(junk));
    EXPECT_EQ(fileBytes(), expected);
}

// Another copy of the program stored while this dialog was open.
TEST_F(PeopleDialog, AFileChangedMeanwhileIsOverwrittenOnlyWhenTheUserSaysSo)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    d->addButton->click();
    d->selectButton->click();
    writeFile("Li               1978.05.03\r\nWang             1990.02.03\r\n");

    messages.answer = MessageAnswer::Discard;
    d->selectButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OverwriteDiscard);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->rows().size(), 2u);
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\nWang             1990.02.03\r\n"));

    messages.answer = MessageAnswer::Overwrite;
    d->selectButton->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(fileBytes(), people::joinRows(d->rows()));

    // Unchanged, the file is stored without a question.
    messages.shown.clear();
    open()->selectButton->click();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PeopleDialog, AFileThatCouldNotBeReadIsNeverStoredOver)
{
    // Over the reading limit: refused whole, never read in part and stored back cut short.
    writeFile("Li               1978.05.03\r\n");
    ASSERT_TRUE(QFile::resize(path(), people::kLargestFile + 1));
    auto d = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("文件太大")));
    EXPECT_TRUE(d->rows().empty());
    d->addButton->click();
    d->selectButton->click();
    d->selectButton->click();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("没有存盘")));
    EXPECT_EQ(QFileInfo(path()).size(), people::kLargestFile + 1);
}

// An installed program reads the list an administrator put beside it until
// the user has stored one of their own.
TEST_F(PeopleDialog, TheListBesideTheProgramIsReadAndStoredIntoTheUsersFolder)
{
    QTemporaryDir user;
    writeFile("Li               1978.05.03\r\n");
    const people::Places places{user.filePath(QStringLiteral("orvanta.nam")), path()};
    TnameInfo d(PeopleDialogInputs{places, firstBirth, calendar, messages});
    d.show();
    ASSERT_EQ(d.rows().size(), 1u);
    d.addButton->click();
    d.selectButton->click();
    d.selectButton->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\n"));
    QFile stored(places.stored);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), people::joinRows(d.rows()));
}

// From the name, Tab goes on to the year, month and day.
TEST_F(PeopleDialog, TabReachesEveryFieldOfTheEditStrip)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->addButton->click();
    ASSERT_EQ(QApplication::focusWidget(), d->nameEdit);
    QStringList visited{QApplication::focusWidget()->accessibleName()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(visited, (QStringList{"姓名", "出生年", "出生月", "出生日"}));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    EXPECT_EQ(d->dayEdit->Value(), 9) << "the day took no typing";
}

}  // namespace
}  // namespace orvanta
