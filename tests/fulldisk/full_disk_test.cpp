// Saving and printing on a file system that is really full: a tiny tmpfs
// that run_on_full_disk.sh mounts for this program alone.
#include "mainwindow/main_window.h"
#include "mainwindow/settings_record.h"
#include "platform/widgets/speed_button.h"
#include "records/people_dialog.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/form_fixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace orvanta {
namespace {

using testing::bytesOf;
using testing::clickOn;
using testing::writeBytes;

// Runs the form and the people dialog in a folder on a small file system and checks what a save or
// a print does when no block is free. SetUp gives each test a folder named after it and a form
// whose files lie there. A test first writes what must survive, then calls fillTheDisk, then acts.
// It compares the file's bytes with the earlier ones, and leftOver shows whether a stray file
// remained.
class FullDisk : public ::testing::Test, protected testing::FormFakes {
protected:
    void SetUp() override
    {
        const QString disk = qEnvironmentVariable("ORVANTA_FULL_DISK");
        ASSERT_FALSE(disk.isEmpty()) << "run through run_on_full_disk.sh, which mounts the small file system";
        folder = disk + QLatin1Char('/') +
                 QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(QDir().mkpath(folder));
        form = makeForm(ProgramFiles(file(QStringLiteral("Orvanta.exe"))));
        ASSERT_TRUE(testing::startedUp(*form));
    }

    void TearDown() override
    {
        // The form goes while its folder still exists. Removing the folder also deletes the
        // filler, which gives the next test its free blocks back.
        form.reset();
        QDir(folder).removeRecursively();
    }

    QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }

    // Takes every free block; the previous files were written before.
    void fillTheDisk()
    {
        const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray chunk(4096, 'f');
        // A chunk that fits only in part still returns a positive count, so the loop goes on until
        // a write gets no byte in.
        while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
        }
        // Read before close, which may set errno itself.
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
    }

    // What the folder holds besides the filler: no temporary file is left.
    QStringList leftOver() const
    {
        // Hidden entries count too, so a temporary file whose name starts with a dot is also
        // found.
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

    Calendar calendar;
    QString folder;
    std::unique_ptr<MainWindow> form;
};

TEST_F(FullDisk, TheSettingsSavedAtCloseKeepThePreviousFile)
{
    const QString settings = form->files().settingsFile();
    form->model().setDates({.query = Date{2001, 2, 3}}, DateUpdate::Tracking);
    form->close();
    const QByteArray previous = bytesOf(settings);
    // A sum and thirteen fields of 4 bytes each: 4 + 13 * 4 = 56.
    ASSERT_EQ(previous.size(), 56);

    // The query date must differ from the saved one, or a save that did go through would leave the
    // same bytes and pass unnoticed.
    form->model().setDates({.query = Date{2010, 10, 10}}, DateUpdate::Tracking);
    fillTheDisk();
    form->saveSettings();
    EXPECT_EQ(bytesOf(settings), previous);
    EXPECT_EQ(leftOver(), QStringList{QStringLiteral("orvanta.cfg")});
    EXPECT_TRUE(messages.shown.empty()) << "the settings are saved silently";
}

TEST_F(FullDisk, StoringThePeopleShowsTheErrorAndKeepsTheDialogAndTheFile)
{
    const QString people = form->files().peopleFile();
    const QByteArray previous("Li               1978.05.03\r\n");
    writeBytes(people, previous);
    PeopleDialog dialog(PeopleDialogInputs{{people, {}}, {1985, 7, 21}, calendar, messages});
    dialog.show();
    clickOn<QPushButton>(dialog, QStringLiteral("增加"));
    clickOn<QPushButton>(dialog, QStringLiteral("确认"));
    // Filled only after the new row is confirmed, so that storing is what meets the full disk.
    fillTheDisk();

    clickOn<QPushButton>(dialog, QStringLiteral("存盘"));
    EXPECT_TRUE(dialog.isVisible());
    // The row read from the file and the one added: a failed store drops neither.
    EXPECT_EQ(dialog.rows().size(), 2u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("磁盘空间不足")));
    EXPECT_EQ(bytesOf(people), previous);
    EXPECT_EQ(leftOver(), QStringList{QStringLiteral("Orvanta.nam")});
}

TEST_F(FullDisk, APdfThatCouldNotBeWrittenIsReportedAndLeavesNoBrokenFile)
{
    printDialog.pdfFile = file(QStringLiteral("page.pdf"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    fillTheDisk();

    testing::click(testing::control(form.get(), QStringLiteral("打印")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("打印"));
    // Nothing was saved here before, so the folder must be empty but for the filler, without even
    // a partial page.pdf.
    EXPECT_TRUE(leftOver().isEmpty()) << leftOver().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace orvanta
