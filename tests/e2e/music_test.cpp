// The background music of the real program, heard through a sound server of
// the test's own: it plays from the start, stops at a click on the note and
// plays on at the next.
#include "program_under_x.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using namespace e2e;
using std::chrono::milliseconds;

constexpr double kSilence = 2.0;  // root mean square of 16-bit samples
constexpr double kSound = 40.0;

TEST_F(ProgramWindow, TheNoteSwitchesTheMusicOffAndOn)
{
    const Window window = start();
    ASSERT_NE(window, 0u);
    // Each check listens in short spans until the sound is as expected or the deadline passes.
    const auto sounding = [this] { return sound_->loudness(milliseconds(300)) > kSound; };
    const auto silent = [this] { return sound_->loudness(milliseconds(300)) < kSilence; };

    EXPECT_TRUE(waitFor(sounding)) << "no music after the start";

    const QPoint note(632 - 70 + 25, 7 + 25);  // W - max(527 div 9, 70), at its designed top
    clickAt(display_, window, note.x(), note.y());
    EXPECT_TRUE(waitFor(silent)) << "music after the note was clicked off";
    EXPECT_LT(sound_->loudness(milliseconds(1000)), kSilence) << "the music came back by itself";

    clickAt(display_, window, note.x(), note.y());
    EXPECT_TRUE(waitFor(sounding)) << "no music after the note was clicked on";

    closeWindow(window);
    EXPECT_EQ(waitForExit(), std::optional<int>(0));
}

// With the music on, 换音乐 to a piece that is not there says so, and the
// piece that was interrupted, played again, says that nothing is open: two
// boxes, the second over the first.
TEST_F(ProgramWindow, AMissingNextPieceShowsItsErrorAndThenTheNotOpenError)
{
    ASSERT_TRUE(QFile::remove(folder_.filePath(QStringLiteral("orvantab.mid"))));
    const Window window = start();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(waitFor([this] { return sound_->loudness(milliseconds(300)) > kSound; })) << "no music after the start";

    clickAt(display_, window, 442 + 98 + 11, 368 + 2 + 11);  // 换音乐
    // The boxes bear the program's caption, as the window does.
    EXPECT_TRUE(waitFor([&] { return viewableTopLevels(display_, "Orvanta ") == 3; }))
        << viewableTopLevels(display_, "Orvanta ") - 1 << " message boxes";
}

// A piece FluidSynth cannot read (a data byte with no status before it),
// at the start or put in the next piece's place while the music plays, or a
// sound server that takes the connection and never answers: the window says
// so in a box, and a signal still saves the dates and ends the program.
TEST_F(ProgramWindow, MusicThatCannotPlayNeverHoldsTheWindow)
{
    const QByteArray unreadable = QByteArray::fromHex("4d546864000000060000000101e04d54726b00000007003c4000ff2f00");
    const auto replace = [this, &unreadable](const char* name) {
        QFile file(folder_.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(unreadable) == unreadable.size();
    };
    const QString settings = folder_.filePath(QStringLiteral("orvanta.cfg"));
    // Listens, and never answers.
    const QString silentSocket = folder_.filePath(QStringLiteral("silent.socket"));
    const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(silentSocket).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 16), 0);

    enum class Case { UnreadableFirstPiece, UnreadableNextPiece, SilentServer };
    for (Case which : {Case::UnreadableFirstPiece, Case::UnreadableNextPiece, Case::SilentServer}) {
        SCOPED_TRACE(int(which));
        QFile::remove(settings);
        std::vector<std::string> environment;
        if (which == Case::UnreadableFirstPiece) {
            ASSERT_TRUE(replace("orvantaa.mid"));
        }
        if (which == Case::SilentServer)
            environment.push_back("PULSE_SERVER=unix:" + silentSocket.toStdString());
        const Window window = start(environment);
        ASSERT_NE(window, 0u);
        if (which == Case::UnreadableNextPiece) {
            ASSERT_TRUE(waitFor([this] { return sound_->loudness(milliseconds(300)) > kSound; }));
            ASSERT_TRUE(replace("orvantab.mid"));
            clickAt(display_, window, 442 + 98 + 11, 368 + 2 + 11);  // 换音乐
        }
        EXPECT_TRUE(waitFor([&] { return viewableTopLevels(display_, "Orvanta ") == 2; })) << "no message box";
        kill(pid_, SIGTERM);
        EXPECT_EQ(waitForExit(), std::optional<int>(0));
        EXPECT_EQ(QFileInfo(settings).size(), 56) << "the dates were not saved";
        // The pieces as they were for the next case.
        QFile::remove(folder_.filePath(QStringLiteral("orvantaa.mid")));
        QFile::remove(folder_.filePath(QStringLiteral("orvantab.mid")));
        const QDir build = QFileInfo(QStringLiteral(ORVANTA_BINARY)).dir();
        for (const char* name : {"orvantaa.mid", "orvantab.mid"})
            QFile::copy(build.filePath(QString::fromLatin1(name)), folder_.filePath(QString::fromLatin1(name)));
    }
    ::close(silent);
}

}  // namespace
