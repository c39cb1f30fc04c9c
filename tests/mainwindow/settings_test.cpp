/*
 * Covers the settings file from its bytes to the window that is started from it. The format tests
 * encode and decode a record in memory; the window tests write a file, or let a closing window
 * write it, and then build a second window over the same folder to see what it takes over. Dates
 * come back from the file, while the two birth bars are worked out again from the day of the
 * start. A file that cannot be used leaves the dates of today, which is 2024-05-06 unless a test
 * sets the clock.
 */
#include "mainwindow/settings_record.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/spin_edit.h"
#include "support/form_fixture.h"

#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <sys/stat.h>

namespace orvanta {
namespace {

SettingsRecord sampleRecord()
{
    // Field order: first birth, second birth and query date, each as year, month, day, then the
    // bars of the first person, the second person, the query date and the chart. 1985-07-21 to
    // 2024-05-06 is 14169 days.
    return {{1985, 7, 21, 1990, 2, 3, 2024, 5, 6, 14169, 12146, 14169, 14169}};
}

TEST(SettingsRecordFormat, IsFourteenLittleEndianIntegersWithTheSumFirst)
{
    const QByteArray bytes = sampleRecord().encode();
    ASSERT_EQ(bytes.size(), 56);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    // Field i lies at byte 4 + 4 * i, after the sum, so the thirteenth field starts at 52 and ends
    // the 56 bytes.
    EXPECT_EQ(qFromLittleEndian<int32_t>(p + 4), 1985);
    EXPECT_EQ(qFromLittleEndian<int32_t>(p + 52), 14169);
    EXPECT_EQ(qFromLittleEndian<int32_t>(p), 1985 + 7 + 21 + 1990 + 2 + 3 + 2024 + 5 + 6 + 14169 * 3 + 12146);
    EXPECT_EQ(SettingsRecord::decode(bytes)->fields, sampleRecord().fields);
}

TEST(SettingsRecordFormat, DamagedOrShortRecordsAreRefused)
{
    const QByteArray good = sampleRecord().encode();
    EXPECT_FALSE(SettingsRecord::decode(good.left(55)));
    EXPECT_FALSE(SettingsRecord::decode(QByteArray()));
    // One flipped bit in the sum, in the first field, in the middle of the seventh field and in
    // the last byte of all. A change to a single field always shifts the sum modulo 2^32, so none
    // of these can still match.
    for (int offset : {0, 4, 30, 55}) {
        QByteArray tampered = good;
        tampered[offset] = char(tampered[offset] ^ 0x01);
        EXPECT_FALSE(SettingsRecord::decode(tampered)) << offset;
    }
    EXPECT_TRUE(SettingsRecord::decode(good + QByteArray("trailing bytes")));
}

TEST(SettingsRecordFormat, SumWrapsAroundLikeTheFile)
{
    SettingsRecord big;
    big.fields.fill(2147483647);
    const auto decoded = SettingsRecord::decode(big.encode());
    ASSERT_TRUE(decoded);
    // 13 x (2^31 - 1) is 6 x 2^32 + 2^31 - 13, which leaves 2^31 - 13.
    EXPECT_EQ(SettingsRecord::checkSum(big.fields), 2147483635);  // 13 x 2147483647 mod 2^32
}

TEST(SettingsRecordFormat, SavingIntoAMissingFolderFailsQuietly)
{
    EXPECT_FALSE(saveSettingsFile(QStringLiteral("/nonexistent-orvanta-folder/x.cfg"), sampleRecord()));
}

class SettingsFile : public testing::FormFixture {
protected:
    QString path() const { return form->files().settingsFile(); }
    void writeRecord(const SettingsRecord& record) { ASSERT_TRUE(saveSettingsFile(path(), record)); }

    // A second window over the same folder, started up as after a restart.
    std::unique_ptr<MainWindow> restart()
    {
        // The fixture's own window stays alive beside the new one, so a test can still read its
        // bars after closing it.
        auto next = makeForm(files());
        EXPECT_TRUE(testing::startedUp(*next));
        return next;
    }

    static int position(MainWindow& window, const char* bar)
    {
        return testing::control<ScrollBar>(&window, QString::fromUtf8(bar))->value();
    }
};

TEST_F(SettingsFile, IsNamedAfterTheProgramInLowerCase)
{
    EXPECT_EQ(QFileInfo(path()).fileName(), QStringLiteral("orvanta.cfg"));
}

TEST_F(SettingsFile, CloseAndRestartRestoreEveryFieldAndBar)
{
    finishStartUp();
    // The second person's bar is left where it was: only a step on it moves it.
    arrange({.firstBirth = Date{1985, 7, 21}, .secondBirth = Date{1990, 2, 3}, .query = Date{2001, 9, 30}});
    ASSERT_EQ(position(*form, "第二人出生日期卷动板"), 0);
    // Closing is what writes the file here; no test step saves it explicitly.
    form->close();

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 56);
    const std::optional<SettingsRecord> saved = loadSettingsFile(path());
    ASSERT_TRUE(saved);
    // The query and chart bars both count days from the first birth to the query date: 1985-07-21
    // to 2001-09-30 is 5915. The 0 is the second person's untouched bar.
    EXPECT_EQ(saved->fields, (SettingsRecord{{1985, 7, 21, 1990, 2, 3, 2001, 9, 30, 14169, 0, 5915, 5915}}.fields));

    const auto next = restart();
    EXPECT_EQ(next->model().birthDate(Person::First), (Date{1985, 7, 21}));
    EXPECT_EQ(next->model().birthDate(Person::Second), (Date{1990, 2, 3}));
    EXPECT_EQ(next->model().queryDate(), (Date{2001, 9, 30}));
    for (const char* bar : {"第一人出生日期卷动板", "查询日期卷动板", "曲线图卷动板"})
        EXPECT_EQ(position(*next, bar), position(*form, bar)) << bar;
    // 1990-02-03 to 2024-05-06, not the position it was left at
    EXPECT_EQ(position(*next, "第二人出生日期卷动板"), 12511);
    EXPECT_EQ(testing::control<SpinEdit>(next.get(), QStringLiteral("第二人出生年"))->Value(), 1990);
    EXPECT_EQ(testing::control<SpinEdit>(next.get(), QStringLiteral("查询日"))->Value(), 30);
    EXPECT_TRUE(next->windowState().refreshEnabled);
    EXPECT_FALSE(next->programWide().settingsPending);
}

TEST_F(SettingsFile, FieldsAndBarsApplyTheirLimits)
{
    // Year 10000 is one past the limit of the year field. The birth bars must end at 0 and 36500
    // whether taken from the saved -5 and 40000 or from the dates: the first birth lies in the
    // future and the second is over 45000 days back. The chart bar keeps its saved 2.
    writeRecord({{10000, 7, 21, 1900, 2, 3, 2024, 5, 6, -5, 40000, 1, 2}});
    const auto next = restart();
    EXPECT_EQ(testing::control<SpinEdit>(next.get(), QStringLiteral("第一人出生年"))->Value(), 9999);
    EXPECT_EQ(position(*next, "第一人出生日期卷动板"), 0);
    EXPECT_EQ(position(*next, "第二人出生日期卷动板"), 36500);
    EXPECT_EQ(position(*next, "曲线图卷动板"), 2);
}

TEST_F(SettingsFile, BirthBarsShowTheAgesOnTheDayOfTheStart)
{
    finishStartUp();
    arrange({.firstBirth = Date{1985, 7, 21}, .secondBirth = Date{1990, 2, 3}, .query = Date{2001, 9, 30}});
    const int savedA = position(*form, "第一人出生日期卷动板");
    form->close();

    clock.set({2024, 6, 5});  // a month later
    const auto next = restart();
    // From 2024-05-06 to 2024-06-05 both ages grow by 30 days, although the file still holds the
    // old positions.
    EXPECT_EQ(position(*next, "第一人出生日期卷动板"), savedA + 30);
    EXPECT_EQ(position(*next, "第二人出生日期卷动板"), 12511 + 30);
    // One step on a birth bar now moves the birth date by one day, not by a month.
    QTest::keyClick(testing::control(next.get(), QStringLiteral("第一人出生日期卷动板")), Qt::Key_Down);
    // Down adds a day to the age on the bar, and an older person has an earlier birth date.
    EXPECT_EQ(next->model().birthDate(Person::First), (Date{1985, 7, 20}));
}

TEST_F(SettingsFile, SettingsAreReadBeforeTheWindowIsFirstShown)
{
    writeRecord(sampleRecord());
    // Built without restart(), which would run the whole start-up and hide when the file is read.
    auto next = makeForm(files());
    next->show();
    EXPECT_EQ(next->model().birthDate(Person::First), (Date{1985, 7, 21}));
    EXPECT_EQ(testing::control<SpinEdit>(next.get(), QStringLiteral("第一人出生年"))->Value(), 1985);
    EXPECT_TRUE(next->windowState().refreshEnabled);
    // Closed at once, before any timer tick: the file keeps the saved dates.
    next->close();
    EXPECT_EQ(loadSettingsFile(path())->fields[0], 1985);
}

TEST_F(SettingsFile, AFifoInPlaceOfTheFileIsTreatedAsMissing)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    const auto next = restart();  // would block for ever if the FIFO were opened for reading
    EXPECT_EQ(next->model().birthDate(Person::First), (Date{2024, 5, 6}));
    EXPECT_TRUE(next->windowState().refreshEnabled);
}

TEST_F(SettingsFile, DamagedFilesLeaveTodayInPlace)
{
    QByteArray bytes = sampleRecord().encode();
    // Byte 9 is the second byte of the first birth month, so 7 becomes 263 while the sum stays as
    // it was. The other two contents are too short for a record.
    bytes[9] = char(bytes[9] + 1);
    for (const QByteArray& content : {bytes, sampleRecord().encode().left(40), QByteArray()}) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        const auto next = restart();
        EXPECT_EQ(next->model().queryDate(), (Date{2024, 5, 6}));
        EXPECT_EQ(next->model().birthDate(Person::First), (Date{2024, 5, 6}));
        EXPECT_TRUE(next->windowState().refreshEnabled);
    }
}

TEST_F(SettingsFile, OutOfRangeMonthsAndDaysAreNormalisedOnLoad)
{
    // The expected dates follow from holding the month to 0..13 and then carrying the days.
    // 2000-14-40 becomes day 40 of January 2001, which is February 9. 1990-0-0 is the day before
    // 1989-12-01. 2024--3-99 becomes day 99 of December 2023: less 31, 31 and 29 days, that is
    // March 8.
    writeRecord({{2000, 14, 40, 1990, 0, 0, 2024, -3, 99, 0, 0, 0, 0}});
    const auto next = restart();
    EXPECT_EQ(next->model().birthDate(Person::First), (Date{2001, 2, 9}));
    EXPECT_EQ(next->model().birthDate(Person::Second), (Date{1989, 11, 30}));
    EXPECT_EQ(next->model().queryDate(), (Date{2024, 3, 8}));
    EXPECT_EQ(testing::control<SpinEdit>(next.get(), QStringLiteral("查询月"))->Value(), 3);
    EXPECT_EQ(position(*next, "曲线图卷动板"), 0);  // the bars are not recomputed from the dates
}

TEST_F(SettingsFile, ALinkIsSavedThroughAndWhatIsNotARegularFileIsLeftAlone)
{
    const QString target = folder.filePath(QStringLiteral("kept.cfg"));
    // The link holds a relative name, which resolves against its own folder, and it is made before
    // its target exists.
    ASSERT_TRUE(QFile::link(QStringLiteral("kept.cfg"), path()));
    ASSERT_TRUE(saveSettingsFile(target, sampleRecord()));
    arrange({.query = Date{2001, 2, 3}});
    // A save that replaced the path by a new file would turn the link into a regular file; the new
    // date must arrive in the target instead.
    form->saveSettings();
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(restart()->model().queryDate() == (Date{2001, 2, 3}));

    // A link to a FIFO: nothing is replaced and the close does not block.
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    form->close();
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_FALSE(QFileInfo(target).isFile());
    // The save at closing could not write its record, yet no message box may hold up the close.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orvanta
