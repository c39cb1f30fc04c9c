/*
 * Gathers small checks of the platform layer that need no visible window: saving under a write
 * limit, the names and places of the program's files, GBK conversion, anchored layout, error
 * reporting and a scoped flag. The tests share no state and can run in any order. File tests work
 * in temporary folders of their own, and layout is tested as a pure calculation on rectangles.
 * FileSizeLimit is the exception to watch: it changes limits of the whole process while it lives.
 */
#include "platform/system/atomic_file.h"
#include "platform/system/file_io.h"
#include "platform/system/paths.h"
#include "platform/text/gbk.h"
#include "platform/widgets/anchor_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace orvanta {
namespace {

// Lowers the largest file this process may write, so a write fails part-way as on
// a full disk (whatever the user's rights); restored on leaving the scope.
class FileSizeLimit {
public:
    // Saves the old limit first, since the lowered one is a copy that differs only in its soft
    // value; the hard limit must stay, or an unprivileged process could not go back up.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignoring the signal turns an oversized write into an error return; its default action
        // would end the test program.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the steps in an order that keeps the signal ignored until the old limit is back.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Not copyable, as each object stands for a single restore.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// The new content of 1048576 bytes cannot fit under 4096, so the save breaks off part-way. The old
// line must survive, which rules out writing straight into the existing file.
TEST(WriteFileSafely, AWriteThatFailsPartWayKeepsThePreviousFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("orvanta.nam"));
    ASSERT_EQ(writeFileAtomically(path, "Li               1978.05.03\r\n"), QString());

    QString error;
    {
        // Lives just for the one save, so the reads below are not affected.
        const FileSizeLimit limit(4096);
        error = writeFileAtomically(path, QByteArray(1 << 20, 'x'));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Li               1978.05.03\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("orvanta.nam")});
}

// Only the last extension of the file name is cut off: the dot in "My.Tools" stays, and so does
// the one in "local.d", where the program's name has none. The case of the program's name is kept
// for people and music.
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

// The prefix does not exist, which counts as not writable, so settings and people move to the
// user's folder. Music follows another rule: 'a' exists in the data folder and is taken from
// there, while 'b' does not and keeps its name beside the program.
TEST(ProgramFiles, WhereTheProgramsFolderCannotBeWrittenItsFilesGoToTheUsersFolder)
{
    QTemporaryDir user;
    QTemporaryDir data;
    QFile piece(data.filePath(QStringLiteral("orvantaa.mid")));
    ASSERT_TRUE(piece.open(QIODevice::WriteOnly));
    piece.close();
    // An installed program: its folder is not the user's to write (here: not even there).
    const ProgramFiles installed(QStringLiteral("/no/such/prefix/bin/orvanta"),
                                 ProgramFiles::UserFolder{user.filePath(QStringLiteral("orvanta"))}, data.path());
    EXPECT_EQ(installed.settingsFile(), user.filePath(QStringLiteral("orvanta/orvanta.cfg")));
    EXPECT_EQ(installed.peopleFile(), user.filePath(QStringLiteral("orvanta/orvanta.nam")));
    // Created on the way, as the temporary folder started out empty.
    EXPECT_TRUE(QFileInfo(user.filePath(QStringLiteral("orvanta"))).isDir());
    EXPECT_EQ(installed.musicFile('a'), data.filePath(QStringLiteral("orvantaa.mid")));
    EXPECT_EQ(installed.musicFile('b'), QStringLiteral("/no/such/prefix/bin/orvantab.mid"));  // found nowhere

    // A copy in a folder of the user's keeps everything beside it.
    QTemporaryDir home;
    // The same user and data folders as above, but a writable program folder, which takes
    // precedence.
    const ProgramFiles copy(home.filePath(QStringLiteral("orvanta")),
                            ProgramFiles::UserFolder{user.filePath(QStringLiteral("orvanta"))}, data.path());
    EXPECT_EQ(copy.settingsFile(), home.filePath(QStringLiteral("orvanta.cfg")));
}

TEST(Gbk, ChineseTakesTwoBytesAndRoundTrips)
{
    const QString text = QStringLiteral("2024年 星期日");
    const QByteArray bytes = toGbk(text);
    // Four digits, 年 in two bytes, one space and three characters of two bytes each: 13 bytes.
    EXPECT_EQ(bytes.size(), 4 + 2 + 1 + 6);
    EXPECT_EQ(fromGbk(bytes), text);
}

struct AnchorCase {
    Anchors anchors;
    QRect expected;
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// The designed margins are 10 left, 20 top, 100 - 10 - 30 = 60 right and 100 - 20 - 40 = 40
// bottom. An edge that is anchored keeps its margin in the 150 x 130 container.
TEST_P(AnchorTest, KeepsDistancesToTheAnchoredEdges)
{
    // Designed 10,20 30x40 in a 100x100 container, which grows by 50 x 30.
    const QRect placed = AnchorLayout::placeFor({10, 20, 30, 40}, GetParam().anchors, {100, 100}, {150, 130});
    EXPECT_EQ(placed, GetParam().expected);
}

// With right alone, x becomes 150 - 60 - 30 = 60; with bottom alone, y becomes 130 - 40 - 40 = 50.
// With opposite edges both anchored the child stretches instead: 150 - 10 - 60 = 80 wide and 130 -
// 20 - 40 = 70 high.
INSTANTIATE_TEST_SUITE_P(Anchors, AnchorTest,
                         ::testing::Values(AnchorCase{akLeft | akTop, {10, 20, 30, 40}},
                                           AnchorCase{akLeft | akTop | akRight | akBottom, {10, 20, 80, 70}},
                                           AnchorCase{akTop | akRight, {60, 20, 30, 40}},
                                           AnchorCase{akLeft | akBottom, {10, 50, 30, 40}},
                                           AnchorCase{akRight | akBottom, {60, 50, 30, 40}}));

// The right margin is 632 - 104 - 528 = 0 and the bottom one 437 - 64 - 287 = 86. In 50 x 40 that
// would give 50 - 104 = -54 by 40 - 64 - 86 = -110, so both sizes are held at 0.
TEST(AnchorLayout, StretchedChildrenNeverGetANegativeSize)
{
    const QRect placed =
        AnchorLayout::placeFor({104, 64, 528, 287}, akLeft | akTop | akRight | akBottom, {632, 437}, {50, 40});
    EXPECT_EQ(placed.width(), 0);
    EXPECT_EQ(placed.height(), 0);
}

}  // namespace
}  // namespace orvanta

#include "platform/system/application.h"
#include "support/fakes.h"

#include <stdexcept>

namespace orvanta {
namespace {

// run passes on the callback's result and turns an exception into one error box and false. The
// reporter stays usable: the second call returns true and adds no box.
TEST(ErrorReporter, ShowsAnEscapedErrorAndGoesOn)
{
    testing::ScriptedMessageBoxes messages;
    ErrorReporter reporter(messages, QStringLiteral("Orvanta "));
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // as void.
    EXPECT_FALSE(reporter.run([]() -> bool { throw std::runtime_error("文件无法打开"); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("文件无法打开"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(reporter.run([] { return true; }));
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace orvanta

#include "platform/scoped_clear.h"

namespace orvanta {
namespace {

// Restoring means giving back the value found on entry, so the inner guard leaves false behind and
// only the outer one brings back true.
TEST(ScopedClear, NestsAndGivesBackTheFlagAlsoWhenSomethingThrows)
{
    bool enabled = true;
    {
        const ScopedClear outer(enabled);
        EXPECT_FALSE(enabled);
        {
            const ScopedClear inner(enabled);
            EXPECT_FALSE(enabled);
        }
        EXPECT_FALSE(enabled);  // the inner guard gives back what it found
    }
    EXPECT_TRUE(enabled);
    try {
        // Destroyed by unwinding before the catch block is entered, so the flag is already true
        // again there.
        const ScopedClear guard(enabled);
        throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(enabled);
}

}  // namespace
}  // namespace orvanta
