// Saving and printing on a file system that is really full: a tiny tmpfs
// that run_on_full_disk.sh mounts for this program alone, in a mount
// namespace of its own, where a folder can also be made read-only for real.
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
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orvanta {
namespace {

using testing::bytesOf;
using testing::clickOn;
using testing::writeBytes;

// For its scope, this thread meets permissions as any user does: the
// superuser's right to pass over them, which the test holds in its
// namespace, is set aside, and taken up again at the end.
class PermissionsApply {
public:
    PermissionsApply()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        held_ = ::syscall(SYS_capget, &header_, saved_) == 0;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof lowered);
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        applied_ = held_ && ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PermissionsApply()
    {
        if (applied_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;
    bool applied() const { return applied_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool held_ = false;
    bool applied_ = false;
};

// A folder mounted over itself read-only: what it holds stays readable.
bool makeReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    return ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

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

    // What a folder holds besides the filler: no temporary file is left.
    QStringList leftOver(const QString& in = {}) const
    {
        QStringList names =
            QDir(in.isEmpty() ? folder : in).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

    // A folder of its own for each case of a table, and what the case
    // leaves (a mount, the filler) undone after it.
    QString caseFolder(int number)
    {
        const QString path = file(QStringLiteral("case%1").arg(number));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    void undoCase(const QString& path)
    {
        ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
        ::chmod(QFile::encodeName(path).constData(), 0755);
        QFile::remove(file(QStringLiteral("filler")));
    }

    // What stands in the way of a save, made for real.
    struct Obstacle {
        const char* what;
        std::function<void(FullDisk& test, const QString& folder, const QString& target)> make;
        bool withoutPermissionOverride = false;
    };
    // Runs what the user does against an obstacle, as an ordinary user when
    // the obstacle is a permission the test's root would pass.
    static void meet(const Obstacle& obstacle, const std::function<void()>& action)
    {
        std::optional<PermissionsApply> permissions;
        if (obstacle.withoutPermissionOverride) {
            permissions.emplace();
            ASSERT_TRUE(permissions->applied());
        }
        action();
    }
    static Obstacle fullDisk()
    {
        return {"the disk is full", [](FullDisk& t, const QString&, const QString&) { t.fillTheDisk(); }};
    }
    static Obstacle readOnly()
    {
        return {"a read-only file system",
                [](FullDisk&, const QString& in, const QString&) { ASSERT_TRUE(makeReadOnly(in)); }};
    }
    static Obstacle noPermission()
    {
        return {"a folder the user may not write",
                [](FullDisk&, const QString& in, const QString&) {
                    ASSERT_EQ(::chmod(QFile::encodeName(in).constData(), 0555), 0);
                },
                true};
    }
    static Obstacle folderInPlace()
    {
        return {"a folder under the file's name",
                [](FullDisk&, const QString&, const QString& target) { ASSERT_TRUE(QDir().mkdir(target)); }};
    }
    static Obstacle danglingLink()
    {
        return {"a link to nothing under the file's name", [](FullDisk&, const QString&, const QString& target) {
                    ASSERT_TRUE(QFile::link(QStringLiteral("gone"), target));
                }};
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

// 存盘 over whatever is in the way: the box names the file, the cause and,
// where there is one, the way out; the dialog stays open with its rows, and
// the previous file stays as it was. A folder in the file's place is told
// of as the dialog opens, and 存盘 keeps off it.
TEST_F(FullDisk, StoringThePeopleSaysWhyAndWhatToDoAndKeepsTheDialogAndTheFile)
{
    const QByteArray previous("Li               1978.05.03\r\n");
    struct Case {
        Obstacle obstacle;
        bool previousFile;
        QStringList shown;  // %1: the people file
    };
    const QString keptOff =
        QStringLiteral("无法读入人员文件“%1”：这是一个文件夹，不是普通文件。请把它移走或改名后再试。");
    const Case cases[] = {
        {fullDisk(), true, {QStringLiteral("无法写入人员文件“%1”：磁盘已满。请腾出空间后再试。")}},
        {readOnly(), true, {QStringLiteral("无法写入人员文件“%1”：文件系统是只读的。")}},
        {noPermission(),
         true,
         {QStringLiteral("无法写入人员文件“%1”：没有访问权限。请检查文件和它所在文件夹的权限。")}},
        {folderInPlace(), false, {keptOff, keptOff + QStringLiteral("\n为了不覆盖其中的内容，没有存盘。")}},
        {danglingLink(),
         false,
         {QStringLiteral("无法写入人员文件“%1”：链接指向的文件不存在。请修正或删除这个链接后再试。")}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle.what);
        const QString in = caseFolder(++number);
        const QString people = in + QStringLiteral("/Orvanta.nam");
        if (c.previousFile)
            writeBytes(people, previous);
        c.obstacle.make(*this, in, people);
        const QStringList before = leftOver(in);
        messages.shown.clear();
        meet(c.obstacle, [&] {
            PeopleDialog dialog(PeopleDialogInputs{{people, {}}, {1985, 7, 21}, calendar, messages});
            dialog.show();
            clickOn<QPushButton>(dialog, QStringLiteral("增加"));
            clickOn<QPushButton>(dialog, QStringLiteral("确认"));
            clickOn<QPushButton>(dialog, QStringLiteral("存盘"));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.rows().size(), c.previousFile ? 2u : 1u);
        });
        QStringList shown;
        for (const auto& box : messages.shown)
            shown << box.text;
        QStringList expected;
        for (const QString& text : c.shown)
            expected << text.arg(people);
        EXPECT_EQ(shown, expected);
        if (c.previousFile) {
            EXPECT_EQ(bytesOf(people), previous);
        }
        EXPECT_EQ(leftOver(in), before) << "a temporary file was left";
        undoCase(in);
    }
}

// 打印 into a PDF whose name the user chose: the box names the file, the
// cause and the way out, which may be another name; no broken file is left.
TEST_F(FullDisk, APdfThatCouldNotBeWrittenSaysWhyAndWhatToDoAndLeavesNoBrokenFile)
{
    struct Case {
        Obstacle obstacle;
        const char* shown;  // %1: the PDF file
    };
    const Case cases[] = {
        {fullDisk(), "打印到“%1”没有完成：文件没有写完整，也许磁盘已满。请腾出空间后再试。"},
        {readOnly(), "无法打印到“%1”：文件系统是只读的。请另选一个文件夹。"},
        {noPermission(), "无法打印到“%1”：没有访问权限。请检查权限，或者另选一个文件夹。"},
        {folderInPlace(), "无法打印到“%1”：这是一个文件夹，不是普通文件。请另选一个文件名。"},
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle.what);
        const QString in = caseFolder(++number);
        printDialog.pdfFile = in + QStringLiteral("/page.pdf");
        c.obstacle.make(*this, in, printDialog.pdfFile);
        const QStringList before = leftOver(in);
        messages.shown.clear();
        meet(c.obstacle, [&] { testing::click(testing::control(form.get(), QStringLiteral("打印"))); });
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("打印"));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.shown).arg(printDialog.pdfFile));
        EXPECT_EQ(leftOver(in), before) << leftOver(in).join(QLatin1Char(' ')).toStdString();
        undoCase(in);
    }
}

}  // namespace
}  // namespace orvanta
