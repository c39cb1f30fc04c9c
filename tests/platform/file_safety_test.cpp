// What saving and reading do with links, FIFOs, folders, huge files and
// missing home folders.
#include "platform/system/atomic_file.h"
#include "platform/system/file_io.h"
#include "platform/system/paths.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta {
namespace {

using testing::bytesOf;
using testing::writeBytes;

// Lowers the largest file this process may write, so a write fails part-way as on
// a full disk (whatever the user's rights); restored on leaving the scope.
class FileSizeLimit {
public:
    // Lowers only the soft limit. An unprivileged process may raise that again up to the hard
    // limit, so the destructor can put the old value back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. While it is ignored, a write past the limit fails
        // with EFBIG, which the writer can report as an ordinary error.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back before the signal handler, so the low limit is never in force together
    // with the default, fatal action.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps after someone else had
    // changed them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// Saves a short file, then tries to replace it with 1 << 20 = 1048576 bytes under a limit of 4096.
// The second save must return an error and leave the first content under the same name.
TEST(WriteFileAtomically, AWriteThatFailsPartWayKeepsThePreviousFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("orvanta.nam"));
    ASSERT_EQ(writeFileAtomically(path, "Li               1978.05.03\r\n"), QString());

    QString error;
    {
        // The inner scope ends the limit before the checks, so nothing after the failed save runs
        // under it.
        const FileSizeLimit limit(4096);
        error = writeFileAtomically(path, QByteArray(1 << 20, 'x'));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Li               1978.05.03\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("orvanta.nam")});
}

// Lists hidden entries and, through QDir::System, FIFOs and broken links too, so that a leftover
// temporary file or a replaced special file shows up when two listings are compared.
QStringList entries(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(WriteFileAtomically, ALinkToARegularFileIsWrittenThroughAndKeepsTheTargetsMode)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("real.nam"));
    const QString link = folder.filePath(QStringLiteral("orvanta.nam"));
    writeBytes(target, "old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    // The link text is relative, so it resolves against the folder that holds the link, not
    // against the working directory.
    ASSERT_TRUE(QFile::link(QStringLiteral("real.nam"), link));

    EXPECT_EQ(writeFileAtomically(link, "new\r\n"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(target), QByteArray("new\r\n"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    // The mask 07777 takes in the set-id and sticky bits besides the permissions. chmod is not
    // subject to the umask, so exactly 0640 is expected whatever umask the test runs under.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("orvanta.nam"), QStringLiteral("real.nam")}));
}

// What is in the way is never replaced; the error says what it is and
// what to do, for the program's own file and for a name the user chose.
TEST(WriteFileAtomically, NeverReplacesWhatIsNotARegularFile)
{
    struct Case {
        const char* what;
        void (*make)(const QString& path);
        bool viaLink;
        const char* programsFile;
        const char* chosenName;
    };
    const auto fifo = [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); };
    const auto folder = [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); };
    const auto nothing = [](const QString&) {};
    const Case cases[] = {
        {"a FIFO", fifo, false, "这是一个管道，不是普通文件。请把它移走或改名后再试。",
         "这是一个管道，不是普通文件。请另选一个文件名。"},
        {"a folder", folder, false, "这是一个文件夹，不是普通文件。请把它移走或改名后再试。",
         "这是一个文件夹，不是普通文件。请另选一个文件名。"},
        {"a link to a FIFO", fifo, true, "这是一个管道，不是普通文件。请把它移走或改名后再试。",
         "这是一个管道，不是普通文件。请另选一个文件名。"},
        {"a link to a folder", folder, true, "这是一个文件夹，不是普通文件。请把它移走或改名后再试。",
         "这是一个文件夹，不是普通文件。请另选一个文件名。"},
        {"a link to nothing", nothing, true, "链接指向的文件不存在。请修正或删除这个链接后再试。",
         "链接指向的文件不存在。请另选一个文件名。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("orvanta.cfg"));
        const QString made = c.viaLink ? dir.filePath(QStringLiteral("other")) : name;
        c.make(made);
        if (c.viaLink) {
            ASSERT_TRUE(QFile::link(QStringLiteral("other"), name));
        }
        const QStringList before = entries(dir);

        EXPECT_EQ(writeFileAtomically(name, QByteArray(56, 'x')), QString::fromUtf8(c.programsFile));
        EXPECT_EQ(StagedFile(name, NamedBy::User).error(), QString::fromUtf8(c.chosenName));
        EXPECT_EQ(entries(dir), before) << "a file was replaced or a temporary file left";
        EXPECT_EQ(QFileInfo(name).isSymLink(), c.viaLink);
        if (c.viaLink) {
            EXPECT_EQ(QFileInfo(name).symLinkTarget(), dir.filePath(QStringLiteral("other")));
        } else {
            EXPECT_FALSE(QFileInfo(name).isFile());
        }
    }
}

TEST(WriteFileAtomically, ANewFileFollowsTheUmaskAndAMissingFolderIsReportedInChinese)
{
    QTemporaryDir folder;
    // A new file asked for with mode 0666 under umask 027 ends up as 0666 & ~027 = 0640. The umask
    // belongs to the whole process, so it is put back before the first ASSERT, which could return
    // early.
    const mode_t previous = ::umask(027);
    const QString path = folder.filePath(QStringLiteral("orvanta.cfg"));
    const QString written = writeFileAtomically(path, "x");
    ::umask(previous);
    ASSERT_EQ(written, QString());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // The folder "none" was never made: the writer reports this rather than creating it.
    EXPECT_EQ(writeFileAtomically(folder.filePath(QStringLiteral("none/orvanta.cfg")), "x"),
              QStringLiteral("文件或文件夹不存在。"));
}

TEST(ReadRegularFile, TellsMissingFromNotRegularAndRefusesFilesOverTheLimit)
{
    QTemporaryDir folder;
    EXPECT_EQ(readRegularFile(folder.filePath(QStringLiteral("none")), 10).status, FileRead::Status::Missing);
    const FileRead dir = readRegularFile(folder.path(), 10);
    EXPECT_EQ(dir.status, FileRead::Status::NotRegular);
    EXPECT_EQ(dir.error, QStringLiteral("这是一个文件夹，不是普通文件。请把它移走或改名后再试。"));
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(readRegularFile(fifo, 10).status, FileRead::Status::NotRegular);

    const QString path = folder.filePath(QStringLiteral("ten"));
    writeBytes(path, "0123456789");
    const FileRead whole = readRegularFile(path, 10);
    EXPECT_EQ(whole.status, FileRead::Status::Read);
    EXPECT_EQ(whole.bytes, QByteArray("0123456789"));
    const FileRead over = readRegularFile(path, 9);
    EXPECT_EQ(over.status, FileRead::Status::TooLarge);
    EXPECT_TRUE(over.bytes.isEmpty()) << "a file over the limit must not be taken in part";
    const FileRead start = readFileStart(path, 4);
    EXPECT_EQ(start.status, FileRead::Status::Read);
    EXPECT_EQ(start.bytes, QByteArray("0123"));
}

// Sets or unsets an environment variable for the scope.
class ScopedEnvironment {
public:
    // A null value means unset, whereas a pointer to an empty array sets the variable to an empty
    // string. The old state is read in the initialisers, before the body changes it.
    ScopedEnvironment(const char* name, const QByteArray* value)
        : name_(name), saved_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    QByteArray saved_;
    // qgetenv gives an empty array both for an unset variable and for an empty one; this flag
    // tells them apart when restoring.
    bool had_;
};

// The data and config folders by the desktop's base-directory rules: the
// variables when they hold absolute paths, else under the home folder,
// which comes from the password database when HOME is unset.
TEST(ProgramFiles, TheUsersFoldersFollowTheBaseDirectoryRules)
{
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const QString listedHome = QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* configHome;
        const char* home;
        QString data;
        QString config;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/config", "/home/li", QStringLiteral("/srv/data/orvanta"),
         QStringLiteral("/srv/config/orvanta")},
        {nullptr, nullptr, "/home/li", QStringLiteral("/home/li/.local/share/orvanta"),
         QStringLiteral("/home/li/.config/orvanta")},
        {"/srv/data", nullptr, "/home/li/", QStringLiteral("/srv/data/orvanta"),
         QStringLiteral("/home/li/.config/orvanta")},
        {nullptr, "/srv/config/", "/home/li", QStringLiteral("/home/li/.local/share/orvanta"),
         QStringLiteral("/srv/config/orvanta")},
        {"data", "config", "/home/li", QStringLiteral("/home/li/.local/share/orvanta"),
         QStringLiteral("/home/li/.config/orvanta")},  // relative values are ignored
        {nullptr, nullptr, nullptr, listedHome + QStringLiteral("/.local/share/orvanta"),
         listedHome + QStringLiteral("/.config/orvanta")},
        {nullptr, nullptr, "home", listedHome + QStringLiteral("/.local/share/orvanta"),
         listedHome + QStringLiteral("/.config/orvanta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "-") + " " + (c.configHome ? c.configHome : "-") + " " +
                     (c.home ? c.home : "-"));
        const QByteArray dataHome(c.dataHome), configHome(c.configHome), home(c.home);
        const ScopedEnvironment setData("XDG_DATA_HOME", c.dataHome ? &dataHome : nullptr);
        const ScopedEnvironment setConfig("XDG_CONFIG_HOME", c.configHome ? &configHome : nullptr);
        const ScopedEnvironment setHome("HOME", c.home ? &home : nullptr);
        const ProgramFiles::UserFolders folders = ProgramFiles::userFolders();
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.config, c.config);
    }
}

TEST(ProgramFiles, WithNowhereToWriteNothingIsNamedAndTheReasonIsGiven)
{
    const ProgramFiles nowhere(QStringLiteral("/opt/orvanta/bin/orvanta"), ProgramFiles::UserFolders{}, {}, false);
    EXPECT_TRUE(nowhere.settingsFile().isEmpty());
    EXPECT_TRUE(nowhere.peopleFile().isEmpty());
    EXPECT_EQ(nowhere.peopleFileFallback(), QStringLiteral("/opt/orvanta/bin/orvanta.nam"));
    EXPECT_TRUE(nowhere.cannotSaveReason().contains(QStringLiteral("/opt/orvanta/bin")));
    EXPECT_FALSE(writeFileAtomically(nowhere.settingsFile(), "x").isEmpty());

    QTemporaryDir user;
    const ProgramFiles installed(
        QStringLiteral("/opt/orvanta/bin/orvanta"),
        ProgramFiles::UserFolders{user.filePath(QStringLiteral("data")), user.filePath(QStringLiteral("config"))}, {},
        false);
    EXPECT_EQ(installed.peopleFile(), user.filePath(QStringLiteral("data/orvanta.nam")));
    EXPECT_EQ(installed.peopleFileFallback(), QStringLiteral("/opt/orvanta/bin/orvanta.nam"));
    EXPECT_TRUE(installed.cannotSaveReason().isEmpty());
    EXPECT_TRUE(ProgramFiles(QStringLiteral("/tmp/orvanta")).peopleFileFallback().isEmpty());
}

// The settings name is lower case whatever the program is called, while the people and music names
// keep the program's own base name. "Orvanta.bin" loses ".bin", so piece 'a' becomes "Orvanta" +
// "a" + ".mid".
TEST(ProgramFiles, NamesTheFilesBesideTheExecutable)
{
    const ProgramFiles files(QStringLiteral("/Opt/My.Tools/Orvanta.bin"));
    EXPECT_EQ(files.settingsFile(), QStringLiteral("/Opt/My.Tools/orvanta.cfg"));
    EXPECT_EQ(files.peopleFile(), QStringLiteral("/Opt/My.Tools/Orvanta.nam"));
    EXPECT_EQ(files.musicFile('a'), QStringLiteral("/Opt/My.Tools/Orvantaa.mid"));
    EXPECT_EQ(files.musicFile('d'), QStringLiteral("/Opt/My.Tools/Orvantad.mid"));

    // A name without an extension gets one; a dot in a folder is not an extension.
    const ProgramFiles plain(QStringLiteral("/usr/local.d/bin/ORVANTA"));
    EXPECT_EQ(plain.settingsFile(), QStringLiteral("/usr/local.d/bin/orvanta.cfg"));
    EXPECT_EQ(plain.musicFile('b'), QStringLiteral("/usr/local.d/bin/ORVANTAb.mid"));
}

// The user's folders of a test: data/orvanta and config/orvanta, not made yet.
ProgramFiles::UserFolders foldersIn(const QTemporaryDir& user)
{
    return {user.filePath(QStringLiteral("data/orvanta")), user.filePath(QStringLiteral("config/orvanta"))};
}

TEST(ProgramFiles, WhereTheProgramsFolderCannotBeWrittenItsFilesGoToTheUsersFolders)
{
    QTemporaryDir user;
    QTemporaryDir data;
    QFile piece(data.filePath(QStringLiteral("orvantaa.mid")));
    ASSERT_TRUE(piece.open(QIODevice::WriteOnly));
    piece.close();
    // An installed program: its folder is not the user's to write (here: not even there).
    const ProgramFiles installed(QStringLiteral("/no/such/prefix/bin/orvanta"), foldersIn(user), data.path());
    EXPECT_EQ(installed.settingsFile(), user.filePath(QStringLiteral("config/orvanta/orvanta.cfg")));
    EXPECT_EQ(installed.peopleFile(), user.filePath(QStringLiteral("data/orvanta/orvanta.nam")));
    EXPECT_TRUE(QFileInfo(user.filePath(QStringLiteral("config/orvanta"))).isDir());
    EXPECT_TRUE(QFileInfo(user.filePath(QStringLiteral("data/orvanta"))).isDir());
    EXPECT_EQ(installed.musicFile('a'), data.filePath(QStringLiteral("orvantaa.mid")));
    EXPECT_EQ(installed.musicFile('b'), QStringLiteral("/no/such/prefix/bin/orvantab.mid"));  // found nowhere

    // A copy in a folder of the user's keeps everything beside it.
    QTemporaryDir home;
    const ProgramFiles copy(home.filePath(QStringLiteral("orvanta")), foldersIn(user), data.path());
    EXPECT_EQ(copy.settingsFile(), home.filePath(QStringLiteral("orvanta.cfg")));
    EXPECT_EQ(copy.peopleFile(), home.filePath(QStringLiteral("orvanta.nam")));
}

// Earlier versions kept an installed program's settings in the data folder:
// that file is read while the config folder has none, so an upgraded user
// keeps their dates; the program always saves into the config folder.
TEST(ProgramFiles, AnUpgradedInstallationReadsItsOldSettingsUntilItHasNewOnes)
{
    struct Case {
        const char* what;
        bool oldFile;
        bool newFile;
        bool readsOld;
    };
    const Case cases[] = {
        {"the old file only", true, false, true},
        {"both", true, true, false},
        {"the new file only", false, true, false},
        {"neither", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir user;
        const ProgramFiles installed(QStringLiteral("/no/such/prefix/bin/orvanta"), foldersIn(user), {}, false);
        const QString oldPlace = user.filePath(QStringLiteral("data/orvanta/orvanta.cfg"));
        const QString newPlace = user.filePath(QStringLiteral("config/orvanta/orvanta.cfg"));
        ASSERT_EQ(installed.settingsFile(), newPlace);
        ASSERT_TRUE(QDir().mkpath(user.filePath(QStringLiteral("data/orvanta"))));
        if (c.oldFile)
            writeBytes(oldPlace, "old");
        if (c.newFile)
            writeBytes(newPlace, "new");
        EXPECT_EQ(installed.settingsFileToRead(), c.readsOld ? oldPlace : newPlace);
        EXPECT_EQ(installed.settingsFile(), newPlace);
    }

    // A program that keeps its files beside itself reads only its own.
    QTemporaryDir user, program;
    const ProgramFiles beside(program.filePath(QStringLiteral("orvanta")), foldersIn(user), {}, true);
    ASSERT_TRUE(QDir().mkpath(user.filePath(QStringLiteral("data/orvanta"))));
    writeBytes(user.filePath(QStringLiteral("data/orvanta/orvanta.cfg")), "old");
    EXPECT_EQ(beside.settingsFileToRead(), program.filePath(QStringLiteral("orvanta.cfg")));
}

}  // namespace
}  // namespace orvanta
