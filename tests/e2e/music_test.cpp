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
    std::this_thread::sleep_for(milliseconds(1500));  // the synthesiser starts up

    EXPECT_GT(sound_->loudness(milliseconds(1500)), kSound) << "no music after the start";

    const QPoint note(632 - 70 + 25, 7 + 25);  // W - max(527 div 9, 70), at its designed top
    clickAt(display_, window, note.x(), note.y());
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_LT(sound_->loudness(milliseconds(1000)), kSilence) << "music after the note was clicked off";

    clickAt(display_, window, note.x(), note.y());
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_GT(sound_->loudness(milliseconds(1500)), kSound) << "no music after the note was clicked on";

    closeWindow(window);
    EXPECT_EQ(waitForExit(), std::optional<int>(0));
}

}  // namespace
