// The window over the real FluidSynth player when its music cannot play:
// the box says what to do, and doing it brings the music.
#include "mainwindow/main_window.h"
#include "media/fluid_player.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/sound_server.h"

#include <QTest>
#include <functional>

namespace orvanta {
namespace {

constexpr double kSound = 40.0;  // root mean square of 16-bit samples
constexpr int kPatienceMilliseconds = 30000;

// A window whose music plays to a sound server of the test's own; the
// pieces come from the sources, unless one lies beside the program.
class WindowWithMusic : public testing::FormFakes {
public:
    enum class Server { Running, NotYetStarted };

    explicit WindowWithMusic(Server server, const QByteArray& firstPiece = {})
    {
        if (server == Server::NotYetStarted)
            sound.stop();
        if (!firstPiece.isEmpty())
            testing::writeBytes(folder.filePath(QStringLiteral("orvantaa.mid")), firstPiece);
        // Read by the sound library when the player opens its device, on the engine's thread.
        qputenv("PULSE_SERVER", sound.address());
        player = std::make_unique<FluidMediaPlayer>(QStringList{QStringLiteral(ORVANTA_MUSIC_MODULE)});
        form = makeForm(*player, ProgramFiles(folder.filePath(QStringLiteral("orvanta")), {},
                                              QStringLiteral(ORVANTA_SOURCE_DIR "/resources/music")));
        form->show();
        player->startEngine();
    }
    ~WindowWithMusic()
    {
        form.reset();
        player.reset();
        qunsetenv("PULSE_SERVER");
    }
    WindowWithMusic(const WindowWithMusic&) = delete;
    WindowWithMusic& operator=(const WindowWithMusic&) = delete;

    void click(const char* name) { testing::click(testing::control(form.get(), QString::fromUtf8(name))); }
    QString piecePath(char letter) const { return form->files().musicFile(letter); }
    bool boxShown()
    {
        return QTest::qWaitFor([&] { return !messages.shown.empty(); }, kPatienceMilliseconds);
    }

    testing::PrivateSoundServer sound;
    QTemporaryDir folder;
    std::unique_ptr<FluidMediaPlayer> player;
    std::unique_ptr<MainWindow> form;
};

// Without any sound device at the start: each way out the box names, taken
// once the sound server has started.
TEST(NoSoundDeviceAtStart, TheBoxSaysWhatToDoAndDoingItBringsTheMusic)
{
    struct Case {
        const char* what;
        std::function<void(WindowWithMusic&)> wayOut;
    };
    const Case cases[] = {
        {"the note clicked off and on again",
         [](WindowWithMusic& w) {
             w.click("背景音乐");
             w.click("背景音乐");
         }},
        {"换音乐", [](WindowWithMusic& w) { w.click("换音乐"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowWithMusic w(WindowWithMusic::Server::NotYetStarted);
        ASSERT_TRUE(w.boxShown());
        ASSERT_EQ(w.messages.shown.size(), 1u);
        EXPECT_EQ(w.messages.shown[0].text,
                  QStringLiteral("无法打开声音设备：没有可用的声音服务器或声卡。\n"
                                 "请接上或启动声音设备，然后单击右上角的音符关掉音乐、再单击一次打开，"
                                 "或者单击“换音乐”。"));
        EXPECT_TRUE(w.messages.shown[0].overVisibleOwner);

        ASSERT_TRUE(w.sound.restart()) << "the sound server did not start";
        c.wayOut(w);
        EXPECT_TRUE(w.sound.waitForSound(kSound, kPatienceMilliseconds)) << "no music after the way out";
        EXPECT_EQ(w.messages.shown.size(), 1u);
    }
}

// A first piece FluidSynth cannot read (a data byte with no status before
// it): the box names it and says to change the piece, which plays the next.
TEST(UnplayablePieceAtStart, TheBoxSaysToChangeItAndTheNextPiecePlays)
{
    WindowWithMusic w(WindowWithMusic::Server::Running,
                      QByteArray::fromHex("4d546864000000060000000101e04d54726b00000007003c4000ff2f00"));
    ASSERT_TRUE(w.sound.ready()) << "the sound server did not start";
    ASSERT_TRUE(w.boxShown());
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].text,
              QStringLiteral("无法播放音乐文件“%1”。请单击“换音乐”换一首。").arg(w.piecePath('a')));

    w.click("换音乐");
    EXPECT_TRUE(w.sound.waitForSound(kSound, kPatienceMilliseconds)) << "the next piece plays nothing";
    EXPECT_EQ(w.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace orvanta
