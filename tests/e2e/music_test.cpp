// The background music of the real program, heard through a sound server of
// the test's own: it plays from the start, stops at a click on the note and
// plays on at the next.
#include "program_under_x.h"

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

}  // namespace
