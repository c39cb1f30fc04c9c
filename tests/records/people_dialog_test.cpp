#include "platform/text/gbk.h"
#include "platform/widgets/spin_edit.h"
#include "records/people_dialog.h"
#include "records/people_file.h"
#include "support/controls.h"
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

using testing::clickRow;
using testing::commitText;
using testing::control;
using testing::typeOver;

// GoogleTest builds a new fixture for each test, so the folder and the recorded messages start out
// empty. The dialogs are locals of the test bodies and are gone before the members they were
// given.
class PeopleDialogTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("orvanta.nam")); }

    // A failed assertion leaves only this helper, and the test body carries on without the file.
    // The local QFile closes on return, which flushes the bytes before a dialog reads them.
    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The marker text keeps a file that is absent or cannot be opened apart from one that was
    // stored empty, which reads as no bytes.
    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The second place is left empty, so the list has a single path to come from and go to. The
    // dialog is shown at once because the clicks and the isVisible() checks need a visible window.
    std::unique_ptr<PeopleDialog> open()
    {
        auto dialog = std::make_unique<PeopleDialog>(PeopleDialogInputs{{path(), {}}, firstBirth, calendar, messages});
        dialog->show();
        return dialog;
    }

    // The controls, as a screen reader names them.
    static QPushButton* button(const QDialog& d, const char* caption)
    {
        return control<QPushButton>(d, QString::fromUtf8(caption));
    }
    static QListView* list(const QDialog& d) { return control<QListView>(d, QStringLiteral("人员列表")); }
    static QLineEdit* nameField(const QDialog& d) { return control<QLineEdit>(d, QStringLiteral("姓名")); }
    static SpinEdit* field(const QDialog& d, const char* name) { return control<SpinEdit>(d, QString::fromUtf8(name)); }
    // Reads the three fields separately, so the checks see the date on screen after any carry
    // between day, month and year.
    static Date shownDate(const QDialog& d)
    {
        return {field(d, "出生年")->Value(), field(d, "出生月")->Value(), field(d, "出生日")->Value()};
    }

    // Clicks a button of the column beside the list, found by its caption.
    static void press(const QDialog& d, const char* caption) { QTest::mouseClick(button(d, caption), Qt::LeftButton); }
    static void select(const QDialog& d, int row) { clickRow(list(d), row); }

    QTemporaryDir folder;
    Calendar calendar;
    Date firstBirth{1985, 7, 21};
    // Records the boxes in the order shown and replies with the preset answer. One object serves
    // all the dialogs of a test, so the count runs on from one dialog to the next until shown is
    // cleared.
    testing::ScriptedMessageBoxes messages;
};

TEST_F(PeopleDialogTest, ListsTheFileAndStoresItBackWithCrLf)
{
    // The rows are parted by a lone LF and the last has no line end, so the stored bytes below
    // differ from these even though no row was edited.
    writeFile("Li               1978.05.03\nWang             1990.02.03");
    auto d = open();
    ASSERT_EQ(d->rows().size(), 2u);
    // Having rows is enough to enable these two buttons; a selection is not needed, as the next
    // check shows.
    EXPECT_TRUE(button(*d, "修改")->isEnabled() && button(*d, "删除")->isEnabled());
    EXPECT_TRUE(list(*d)->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(button(*d, "存盘")->text(), QStringLiteral("存盘"));
    press(*d, "存盘");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\nWang             1990.02.03\r\n"));
}

// The column beside the list: each button's caption and hint.
TEST_F(PeopleDialogTest, TheButtonsShowTheirCaptionsAndHints)
{
    struct Case {
        const char* caption;
        const char* hint;
    };
    const Case cases[] = {
        {"存盘", "保存所做的修改"}, {"修改", "修改当前纪录"},   {"增加", "增加一条纪录"},
        {"删除", "删除当前纪录"},   {"放弃", "放弃所做的修改"},
    };
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("人员信息管理"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QPushButton* shown = button(*d, c.caption);
        EXPECT_EQ(shown->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(shown->toolTip(), QString::fromUtf8(c.hint));
    }
}

TEST_F(PeopleDialogTest, AnAddedRowKeepsSixteenBlanksAndTheFirstPersonsDate)
{
    auto d = open();
    // No file was written, so the list is empty and there is nothing to edit.
    EXPECT_FALSE(button(*d, "修改")->isEnabled());
    press(*d, "增加");
    EXPECT_TRUE(d->editing());
    EXPECT_EQ(d->height(), PeopleDialog::kEditingClientHeight);
    EXPECT_EQ(button(*d, "确认")->text(), QStringLiteral("确认"));
    EXPECT_FALSE(list(*d)->isEnabled() || button(*d, "增加")->isEnabled() || button(*d, "放弃")->isEnabled());
    EXPECT_TRUE(nameField(*d)->isVisible());
    EXPECT_EQ(field(*d, "出生年")->Value(), 1985);
    QTest::keyClick(nameField(*d), Qt::Key_Return);  // Enter confirms
    EXPECT_FALSE(d->editing());
    EXPECT_EQ(d->height(), PeopleDialog::kBrowsingClientSize.height());
    EXPECT_FALSE(nameField(*d)->isVisible());
    EXPECT_EQ(button(*d, "存盘")->text(), QStringLiteral("存盘"));
    // The row is 27 bytes: 16 blanks for the name, one blank between, and ten for the date
    // 1985.07.21.
    EXPECT_EQ(d->rows(), std::vector<QByteArray>{"                 1985.07.21"});
    press(*d, "增加");
    QTest::keyClicks(nameField(*d), QStringLiteral("Wang"));  // typing replaces the blank name
    press(*d, "确认");
    press(*d, "存盘");
    EXPECT_EQ(fileBytes(), QByteArray("                 1985.07.21\r\nWang             1985.07.21\r\n"));
}

TEST_F(PeopleDialogTest, EditingFillsTheFieldsWithFallbacksAndNormalisesAsTyped)
{
    writeFile("Tom\r\nLi               2001.02.15\r\n");
    auto d = open();
    select(*d, 0);
    press(*d, "修改");
    EXPECT_EQ(nameField(*d)->text(), QStringLiteral("Tom"));
    // The row "Tom" ends before the date columns, so year, month and day all fall back to the
    // first person's birth date.
    EXPECT_EQ(shownDate(*d), firstBirth);
    typeOver(field(*d, "出生日"), QStringLiteral("31"));
    typeOver(field(*d, "出生月"), QStringLiteral("1"));
    QTest::keyClick(field(*d, "出生日"), Qt::Key_Up);  // the arrow on 31 January
    // The step up makes 32 January, which carries to 1 February. The year stays at 1985.
    EXPECT_EQ(shownDate(*d), (Date{1985, 2, 1}));
    typeOver(field(*d, "出生月"), QStringLiteral("13"));
    // Month 13 of 1985 becomes January 1986, so a typed value is carried over just as an arrow
    // step is.
    EXPECT_EQ(shownDate(*d), (Date{1986, 1, 1}));
    press(*d, "确认");
    select(*d, 1);
    press(*d, "修改");
    // The second row shows its own date, so neither the fallback nor the date just edited in the
    // first row lingers in the fields.
    EXPECT_EQ(shownDate(*d), (Date{2001, 2, 15}));
}

TEST_F(PeopleDialogTest, AYearCarriedPastItsColumnsIsHeldToThem)
{
    writeFile("Far              9999.12.31\r\n");
    auto d = open();
    select(*d, 0);
    press(*d, "修改");
    QTest::keyClick(field(*d, "出生日"), Qt::Key_Up);
    // One day after 9999.12.31 is 10000.01.01, and the field may show five digits while editing
    // goes on.
    EXPECT_EQ(field(*d, "出生年")->Value(), 10000);
    press(*d, "确认");
    // A row has four columns for the year, so confirming holds 10000 down to 9999. Month and day
    // keep their carried values, which gives 9999.01.01 and not the date the edit began with.
    EXPECT_EQ(d->rows()[0], QByteArray("Far              9999.01.01"));
}

TEST_F(PeopleDialogTest, RowsNotInGbkAreStoredBackByteForByte)
{
    // The 30 bytes are a full row of 27, its CR LF, and a second row of the single byte 0x81 with
    // no line end. The name holds bytes that do not survive a trip through text, so confirming
    // must keep the original bytes when the name was not touched.
    const QByteArray odd("\xff\xfe odd name\x80     1978.05.03\r\n\x81", 30);
    writeFile(odd);
    auto d = open();
    ASSERT_EQ(d->rows().size(), 2u);
    select(*d, 0);
    press(*d, "修改");
    press(*d, "确认");  // confirmed without touching the name
    press(*d, "存盘");
    EXPECT_EQ(fileBytes(), odd + "\r\n");
}

TEST_F(PeopleDialogTest, DeletingTheLastRowStoresAnEmptyFile)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    press(*d, "删除");  // nothing selected: nothing deleted
    EXPECT_EQ(d->rows().size(), 1u);
    // The button is enabled because there is a row, but with none selected the click must not
    // start an edit.
    press(*d, "修改");
    EXPECT_FALSE(d->editing());
    select(*d, 0);
    press(*d, "删除");
    EXPECT_TRUE(d->rows().empty());
    EXPECT_FALSE(button(*d, "修改")->isEnabled() || button(*d, "删除")->isEnabled());
    press(*d, "存盘");
    // Storing no rows leaves an existing file of zero bytes; a removed file would read as the
    // marker "<missing>".
    EXPECT_EQ(fileBytes(), QByteArray());
}

// The people file is GBK: a name with a character GBK lacks would be stored
// as question marks. 确认 refuses it and names the first such character;
// the strip stays open with the name as typed and that character selected,
// so typing replaces it.
TEST_F(PeopleDialogTest, ANameWithACharacterGbkLacksIsRefusedAtConfirm)
{
    struct Case {
        const char* typed;
        const char* refused;
        const char* code;
        qsizetype at;
    };
    const Case cases[] = {
        {"Kim 한", "한", "D55C", 4},  // Korean
        {"李😀", "😀", "1F600", 1},     // an emoji, two UTF-16 units
        {"陳㗎", "㗎", "35CE", 1},    // Cantonese, extension A
        {"𠝹仔", "𠝹", "20779", 0},   // Hong Kong, extension B
        {"張한😀", "한", "D55C", 1},   // only the first is named
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        auto d = open();
        press(*d, "增加");
        commitText(nameField(*d), QString::fromUtf8(c.typed));
        press(*d, "确认");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("人员文件使用 GBK 编码，存不下姓名中的“%1”（U+%2）。请换一种写法。")
                      .arg(QString::fromUtf8(c.refused), QString::fromLatin1(c.code)));
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
        EXPECT_TRUE(messages.shown[0].overVisibleOwner);
        EXPECT_TRUE(d->editing());
        EXPECT_TRUE(nameField(*d)->isVisible());
        EXPECT_EQ(nameField(*d)->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(nameField(*d)->selectionStart(), c.at);
        EXPECT_EQ(nameField(*d)->selectedText(), QString::fromUtf8(c.refused));
        EXPECT_EQ(d->rows(), std::vector<QByteArray>{"                 1985.07.21"}) << "the row was changed";
    }
    EXPECT_EQ(fileBytes(), QByteArray("<missing>"));
}

// Traditional characters GBK does hold are stored and read back as typed;
// a refused character typed over leaves a name that is stored.
TEST_F(PeopleDialogTest, TraditionalCharactersGbkHoldsAreStoredAndReadBack)
{
    auto d = open();
    const char* const names[] = {"張三", "體育"};
    for (const char* name : names) {
        press(*d, "增加");
        commitText(nameField(*d), QString::fromUtf8(name));
        press(*d, "确认");
    }
    press(*d, "增加");
    commitText(nameField(*d), QStringLiteral("Kim 한"));
    press(*d, "确认");
    commitText(nameField(*d), QStringLiteral("Han"));  // over the selected 한
    press(*d, "确认");
    EXPECT_EQ(messages.shown.size(), 1u);
    press(*d, "存盘");
    ASSERT_FALSE(d->isVisible());
    EXPECT_EQ(fileBytes(), QByteArray("\x8f\x88\xc8\xfd             1985.07.21\r\n"
                                      "\xf3\x77\xd3\xfd             1985.07.21\r\n"
                                      "Kim Han          1985.07.21\r\n"));

    auto again = open();
    const QString expected[] = {QStringLiteral("張三"), QStringLiteral("體育"), QStringLiteral("Kim Han")};
    for (int row = 0; row < 3; ++row) {
        select(*again, row);
        press(*again, "修改");
        EXPECT_EQ(nameField(*again)->text().trimmed(), expected[row]);  // the blanks of its 16 bytes follow
        press(*again, "确认");
    }
}

// A double-click stores wherever it falls on the list, as 存盘 does: the
// file is written back with CR LF and the dialog closes.
TEST_F(PeopleDialogTest, ADoubleClickAnywhereOnTheListStores)
{
    struct Case {
        const char* where;
        // A function and not a fixed point, because the row rectangles are known only once the
        // dialog is shown with its rows. The lambdas capture nothing, so they convert to a plain
        // function pointer.
        QPoint (*at)(const QListView& list);
    };
    const Case cases[] = {
        {"on a row", [](const QListView& list) { return list.visualRect(list.model()->index(1, 0)).center(); }},
        {"below the last row", [](const QListView& list) { return QPoint(20, list.viewport()->height() - 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Written anew for each case, since the case before has already stored it with CR LF and
        // the check on the line ends would then prove nothing.
        writeFile("Li               1978.05.03\nWang             1990.02.03");
        auto d = open();
        QListView* rows = list(*d);
        const QPoint at = c.at(*rows);
        // A click outside the viewport would miss the list, and the right-button check would pass
        // for the wrong reason.
        ASSERT_TRUE(rows->viewport()->rect().contains(at));
        QTest::mouseClick(rows->viewport(), Qt::RightButton, {}, at);
        QTest::mouseDClick(rows->viewport(), Qt::RightButton, {}, at);
        EXPECT_TRUE(d->isVisible()) << "only the left button stores";
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\nWang             1990.02.03\r\n"));
    }
}

TEST_F(PeopleDialogTest, TheCloseBoxAndEscDiscardEverything)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    press(*d, "增加");
    QTest::keyClick(d.get(), Qt::Key_Escape);  // 放弃 is disabled while editing
    EXPECT_TRUE(d->isVisible());
    // The added row is confirmed before the dialog is closed, so what gets discarded is a finished
    // change and not just an open edit.
    press(*d, "确认");
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\n"));

    auto again = open();  // a second opening shows the file, not the rows of the first
    EXPECT_EQ(again->rows().size(), 1u);
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
}

TEST_F(PeopleDialogTest, AFailedStoreShowsTheErrorAndKeepsTheDialogOpen)
{
    // The file's folder is a plain file: nothing can be written there, whatever the user's rights.
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    // The blocker has to exist on disk as a file, so that the path below it has a file where a
    // folder is needed.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto d = std::make_unique<PeopleDialog>(PeopleDialogInputs{
        {folder.filePath(QStringLiteral("blocker/orvanta.nam")), {}}, firstBirth, calendar, messages});
    d->show();
    press(*d, "增加");
    press(*d, "确认");
    press(*d, "存盘");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->rows().size(), 1u);
    // One message in all means that opening the dialog raised none: a path that leads nowhere
    // counts as a missing list, and only the store reports trouble.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("无法写入人员文件")));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

TEST_F(PeopleDialogTest, AFolderOrJunkInPlaceOfTheFileIsNoTrouble)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("orvanta.nam")));
    EXPECT_TRUE(open()->rows().empty());
    // The folder must go before a file can be written under the same name. It can be removed
    // because the dialog put nothing into it.
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("orvanta.nam")));

    QByteArray junk(10 << 20, 'x');
    // The values run from 1 to 250, so LF (10) and CR (13) both occur but 0 does not; a NUL would
    // end the rows there. As 97 and 250 share no factor, every 250 steps, or 24250 bytes, bring
    // one of each, which makes over 800 line ends in 10 MiB.
    for (int i = 0; i < junk.size(); i += 97)
        junk[i] = char(1 + i % 250);  // line ends among them, but no NUL
    writeFile(junk);
    auto d = open();
    EXPECT_GT(d->rows().size(), 100u);
    press(*d, "存盘");
    // The expected bytes come from the same split and join functions, so this checks that the
    // dialog loses nothing on the way; the functions have tests of their own.
    QByteArray expected = people::joinRows(people::splitRows(junk));
    EXPECT_EQ(fileBytes(), expected);
}

// Another copy of the program stored while this dialog was open.
TEST_F(PeopleDialogTest, AFileChangedMeanwhileIsOverwrittenOnlyWhenTheUserSaysSo)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    press(*d, "增加");
    // The dialog now holds two rows, Li and a blank name, which differ from the two rows written
    // to the file next.
    press(*d, "确认");
    writeFile("Li               1978.05.03\r\nWang             1990.02.03\r\n");

    // The answer is set before the click, because the box is asked and answered while the click is
    // being handled.
    messages.answer = MessageAnswer::Discard;
    press(*d, "存盘");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OverwriteDiscard);
    EXPECT_TRUE(d->isVisible());
    // Discard gives up the store and not the edits: the dialog keeps its own two rows, and the
    // file keeps those of the other copy.
    EXPECT_EQ(d->rows().size(), 2u);
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\nWang             1990.02.03\r\n"));

    messages.answer = MessageAnswer::Overwrite;
    press(*d, "存盘");
    EXPECT_FALSE(d->isVisible());
    // Overwriting replaces the whole file and merges nothing, so the row for Wang is gone.
    EXPECT_EQ(fileBytes(), people::joinRows(d->rows()));

    // Unchanged, the file is stored without a question.
    messages.shown.clear();
    // The dialog is a temporary that lives to the end of this statement, long enough for the click
    // to be handled.
    press(*open(), "存盘");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PeopleDialogTest, AFileThatCouldNotBeReadIsNeverStoredOver)
{
    // Over the reading limit: refused whole, never read in part and stored back cut short.
    writeFile("Li               1978.05.03\r\n");
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_TRUE(QFile::resize(path(), people::kLargestFile + 1));
    auto d = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("文件太大")));
    EXPECT_TRUE(d->rows().empty());
    // A row is added so that there is something to store; written out, it would replace the whole
    // list with one blank person.
    press(*d, "增加");
    press(*d, "确认");
    press(*d, "存盘");
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("没有存盘")));
    // The size alone tells: a store would have cut the file to a single row of 27 bytes and its CR
    // LF.
    EXPECT_EQ(QFileInfo(path()).size(), people::kLargestFile + 1);
}

// An installed program reads the list an administrator put beside it until
// the user has stored one of their own.
TEST_F(PeopleDialogTest, TheListBesideTheProgramIsReadAndStoredIntoTheUsersFolder)
{
    QTemporaryDir user;
    writeFile("Li               1978.05.03\r\n");
    // The user's folder is still empty, so the list is read from the second place, while the store
    // goes to the first.
    const people::Places places{user.filePath(QStringLiteral("orvanta.nam")), path()};
    PeopleDialog d(PeopleDialogInputs{places, firstBirth, calendar, messages});
    d.show();
    ASSERT_EQ(d.rows().size(), 1u);
    press(d, "增加");
    press(d, "确认");
    press(d, "存盘");
    // No question about a changed file is asked, although the place stored to is not the one the
    // rows were read from.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fileBytes(), QByteArray("Li               1978.05.03\r\n"));
    QFile stored(places.stored);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), people::joinRows(d.rows()));
}

// From the name, Tab goes on to the year, month and day.
TEST_F(PeopleDialogTest, TabReachesEveryFieldOfTheEditStrip)
{
    writeFile("Li               1978.05.03\r\n");
    auto d = open();
    // Qt gives keyboard focus only within an active window. Without one, focusWidget() returns
    // null and the calls below would go through a null pointer.
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    press(*d, "增加");
    ASSERT_EQ(QApplication::focusWidget(), nameField(*d));
    QStringList visited{QApplication::focusWidget()->accessibleName()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(visited, (QStringList{"姓名", "出生年", "出生月", "出生日"}));
    // The day starts at 21 from the first birth date, so a value of 9 shows that the key replaced
    // the number and was not added to it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    EXPECT_EQ(field(*d, "出生日")->Value(), 9) << "the day took no typing";
}

}  // namespace
}  // namespace orvanta
