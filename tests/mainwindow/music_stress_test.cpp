// The window's music controls over the real FluidSynth player, playing to a
// sound server of the test's own: switching the music and changing the piece
// in quick turns must never tear the player down under the audio thread.
#include "mainwindow/main_window.h"
#include "media/fluid_player.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "support/form_fixture.h"
#include "support/sound_server.h"

#include <QFileInfo>
#include <QTest>

namespace orvanta {
namespace {

constexpr double kSound = 40.0;  // root mean square of 16-bit samples
constexpr int kHearingMilliseconds = 20000;
constexpr int kAlternations = 500;

class MusicStress : public ::testing::Test, protected testing::FormFakes {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound.ready()) << "the sound server did not start";
        // Read by the sound library when the player opens its device, which is later, on the engine's thread.
        qputenv("PULSE_SERVER", sound.address());
        player = std::make_unique<FluidMediaPlayer>(QStringList{QStringLiteral(ORVANTA_MUSIC_MODULE)});
        form = makeForm(*player, ProgramFiles(folder.filePath(QStringLiteral("orvanta")), {},
                                              QStringLiteral(ORVANTA_SOURCE_DIR "/resources/music")));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        player->startEngine();
    }

    void TearDown() override
    {
        form.reset();
        player.reset();
        qunsetenv("PULSE_SERVER");
    }

    void clickNote() { testing::click(testing::control(form.get(), QStringLiteral("背景音乐"))); }
    void changePiece() { testing::click(testing::control(form.get(), QStringLiteral("换音乐"))); }

    testing::PrivateSoundServer sound;
    QTemporaryDir folder;
    std::unique_ptr<FluidMediaPlayer> player;
    std::unique_ptr<MainWindow> form;
};

TEST_F(MusicStress, TheNoteAndTheChangeButtonInQuickTurnsLeaveTheMusicPlaying)
{
    ASSERT_TRUE(sound.waitForSound(kSound, kHearingMilliseconds)) << "the real player plays nothing";

    for (int i = 0; i < kAlternations; ++i) {
        clickNote();
        // Switched on, the piece is heard before the change: its audio thread is at work.
        if (form->model().musicOn()) {
            ASSERT_TRUE(sound.waitForSound(kSound, kHearingMilliseconds)) << i;
        }
        changePiece();
        // The notices of the interrupted piece, which start the next one.
        QCoreApplication::processEvents();
        ASSERT_EQ(form->model().musicOn(), i % 2 == 1) << i;
    }

    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ(form->model().piece(), kAlternations % 4);
    EXPECT_TRUE(sound.waitForSound(kSound, kHearingMilliseconds)) << "no music after the alternations";

    form->close();
    EXPECT_TRUE(QFileInfo(form->files().settingsFile()).isFile());
}

}  // namespace
}  // namespace orvanta
