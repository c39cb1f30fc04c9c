#include "media/fluid_engine.h"
#include "media/fluid_player.h"
#include "media/midi_file.h"
#include "support/bracket_translator.h"
#include "support/sound_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace orvanta {
namespace {

QString pieceFile(char letter)
{
    return QStringLiteral(ORVANTA_SOURCE_DIR "/resources/music/orvanta%1.mid").arg(QChar(letter));
}

QByteArray pieceBytes(char letter)
{
    QFile file(pieceFile(letter));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString soundFont()
{
    for (const QString& path : FluidEngine::soundFontCandidates())
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

// As the window starts the music: the piece opened and played, the engine
// started once the window is up.
void playFromItsBeginning(FluidMediaPlayer& player, const QString& path)
{
    player.setFileName(path);
    player.Open();
    player.Play();
    player.startEngine();
}

// Renders a piece through FluidSynth as fast as it goes: how long it lasts
// and how loud it is.
struct Rendering {
    double seconds = 0;
    double loudness = 0;  // root mean square, full scale 1
};

Rendering render(const QByteArray& piece, const QString& font)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = new_fluid_synth(settings);
    Rendering result;
    if (fluid_synth_sfload(synth, QFile::encodeName(font).constData(), 1) != FLUID_FAILED) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add_mem(player, piece.constData(), size_t(piece.size()));
        fluid_player_play(player);
        std::vector<float> left(1024), right(1024);
        double sum = 0;
        long frames = 0;
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < 44100L * 600) {
            fluid_synth_write_float(synth, 1024, left.data(), 0, 1, right.data(), 0, 1);
            for (float s : left)
                sum += double(s) * s;
            frames += 1024;
        }
        result = {frames / 44100.0, frames ? std::sqrt(sum / frames) : 0};
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return result;
}

QByteArray midiHeader(int tracks)
{
    return QByteArray("MThd\0\0\0\6\0\1\0", 11) + char(tracks) + QByteArray("\1\xe0", 2);
}

QByteArray chunk(const char* type, int length)
{
    return QByteArray(type, 4) + QByteArray(3, '\0') + char(length) + QByteArray(length, '\0');
}

QByteArray trackChunk(int length)
{
    return chunk("MTrk", length);
}

// A standard MIDI file read as far as timing goes: when its last event
// comes, in seconds, by its division and tempo changes.
class MidiTiming {
public:
    explicit MidiTiming(const QByteArray& bytes) : bytes_(bytes)
    {
        division_ = word(12, 2);
        for (qsizetype at = 14; at + 8 <= bytes_.size(); at += 8 + word(at + 4, 4))
            readTrack(at + 8, at + 8 + word(at + 4, 4));
    }

    double lastEventSeconds() const
    {
        double seconds = 0;
        long tick = 0;
        int tempo = 500000;  // microseconds a crotchet until the first change
        for (const auto& [at, next] : tempos_) {
            seconds += double(std::min(at, lastTick_) - tick) * tempo / 1e6 / division_;
            tick = std::min(at, lastTick_);
            tempo = next;
        }
        return seconds + double(lastTick_ - tick) * tempo / 1e6 / division_;
    }

private:
    long word(qsizetype at, int size) const
    {
        long value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | uint8_t(bytes_[at + i]);
        return value;
    }

    long variable(qsizetype& at) const
    {
        long value = 0;
        for (uint8_t b = 0x80; b & 0x80; ++at) {
            b = uint8_t(bytes_[at]);
            value = value << 7 | (b & 0x7f);
        }
        return value;
    }

    void readTrack(qsizetype at, qsizetype end)
    {
        long tick = 0;
        uint8_t status = 0;
        while (at < end) {
            tick += variable(at);
            if (uint8_t(bytes_[at]) & 0x80)
                status = uint8_t(bytes_[at++]);
            if (status == 0xff) {
                const uint8_t type = uint8_t(bytes_[at++]);
                const long length = variable(at);
                if (type == 0x51)
                    tempos_.emplace(tick, int(word(at, 3)));
                at += length;
            } else if (status == 0xf0 || status == 0xf7) {
                at += variable(at);
            } else {
                at += (status & 0xe0) == 0xc0 ? 1 : 2;  // programs and pressure take one data byte
            }
            lastTick_ = std::max(lastTick_, tick);
        }
    }

    QByteArray bytes_;
    long division_ = 480;
    long lastTick_ = 0;
    std::map<long, int> tempos_;
};

TEST(MidiTiming, AddsUpTheTimeBetweenTempoChanges)
{
    // Two crotchets at 120 a minute, then two at 60: one second, then two.
    static const char kEvents[] = "\x00\xff\x51\x03\x07\xa1\x20"
                                  "\x00\x90\x3c\x40"
                                  "\x87\x40\xff\x51\x03\x0f\x42\x40"
                                  "\x87\x40\x3c\x00"  // running status: the note's end
                                  "\x00\xff\x2f\x00";
    const QByteArray events(kEvents, sizeof kEvents - 1);
    const QByteArray file = midiHeader(1) + QByteArray("MTrk\0\0\0", 7) + char(events.size()) + events;
    EXPECT_DOUBLE_EQ(MidiTiming(file).lastEventSeconds(), 3.0);
}

TEST(MusicPieces, EachLastsOverTwoMinutesAndPlaysThroughFluidSynth)
{
    const QString font = soundFont();
    ASSERT_FALSE(font.isEmpty()) << "no General MIDI SoundFont installed";
    for (char letter : {'a', 'b', 'c', 'd'}) {
        const double length = MidiTiming(pieceBytes(letter)).lastEventSeconds();
        EXPECT_GT(length, 120.0) << letter;
        EXPECT_LT(length, 300.0) << letter;
        // FluidSynth plays the whole piece, then its last notes die away.
        const Rendering r = render(pieceBytes(letter), font);
        EXPECT_GE(r.seconds, length) << letter;
        EXPECT_LT(r.seconds, length + 10) << letter;
        EXPECT_GT(r.loudness, 0.005) << letter;
    }
}

class BrokenPieces : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("orvantaa.mid"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QString openError(const QString& path)
    {
        player.setFileName(path);
        try {
            player.Open();
        } catch (const MediaError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QTemporaryDir folder;
    FluidMediaPlayer player{{QStringLiteral(ORVANTA_MUSIC_MODULE)}};
};

TEST_F(BrokenPieces, AreRefusedWithAClearText)
{
    QFile good(pieceFile('a'));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray whole = good.readAll();
    QByteArray random(5000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919) % 251);

    const QString none = folder.filePath(QStringLiteral("none.mid"));
    EXPECT_EQ(openError(none), QStringLiteral("找不到音乐文件“%1”。请重新安装本程序。").arg(none));
    for (const QByteArray& bytes : {QByteArray(), random, whole.left(whole.size() / 2), whole.left(10)}) {
        const QString path = write(bytes);
        EXPECT_EQ(openError(path), QStringLiteral("“%1”不是完整的 MIDI 音乐文件。请重新安装本程序。").arg(path))
            << bytes.size();
    }
    // A folder or a FIFO under the piece's name is there, but no file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.mid")));
    EXPECT_TRUE(openError(folder.filePath(QStringLiteral("folder.mid"))).contains(QStringLiteral("不是普通文件")));
    const QString fifo = folder.filePath(QStringLiteral("fifo.mid"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(openError(fifo).contains(QStringLiteral("不是普通文件")));
    EXPECT_TRUE(openError(write(whole)).isEmpty());
}

// Chunks of other types may come anywhere after the header and are skipped;
// every chunk must lie wholly inside the file.
TEST(WholeMidiFile, NeedsEveryTrackTheHeaderNamesWhollyInside)
{
    const QByteArray track = trackChunk(4);
    const QByteArray unknown = chunk("XFIH", 6);
    QByteArray renamed = midiHeader(1) + track;
    renamed[14] = 'X';
    QByteArray longHeader = midiHeader(1) + track;
    longHeader[7] = 7;
    QByteArray huge = midiHeader(1) + track;
    huge.replace(18, 4, QByteArray(4, '\xff'));
    struct Case {
        const char* what;
        QByteArray bytes;
        bool whole;
    };
    const Case cases[] = {
        {"two tracks", midiHeader(2) + track + trackChunk(0), true},
        {"no tracks named", midiHeader(0), false},
        {"fewer tracks than named", midiHeader(2) + track, false},
        {"a track cut off", midiHeader(1) + track.chopped(1), false},
        {"the only track renamed", renamed, false},
        {"a header longer than six bytes", longHeader, false},
        {"a track longer than the file", huge, false},
        {"another chunk before the tracks", midiHeader(2) + unknown + track + track, true},
        {"another chunk between the tracks", midiHeader(2) + track + unknown + track, true},
        {"other chunks after the tracks", midiHeader(1) + track + unknown + chunk("XFKM", 0), true},
        {"a track more than named", midiHeader(1) + track + track, true},
        {"another chunk running past the end", midiHeader(1) + track + unknown.chopped(1), false},
        {"another chunk's header cut off", midiHeader(1) + track + unknown.first(7), false},
        {"another chunk instead of a track", midiHeader(2) + track + unknown, false},
        {"a chunk type not in ASCII", midiHeader(1) + chunk("\xc4\xd6\xc4\xd6", 2) + track, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWholeMidiFile(c.bytes), c.whole) << c.what;
        EXPECT_EQ(withTracksAlone(c.bytes).has_value(), c.whole) << c.what;
    }
}

TEST_F(BrokenPieces, PlayAndPauseWithoutAnOpenPieceSaySoAndCloseDoesNothing)
{
    EXPECT_THROW(player.Play(), MediaError);
    EXPECT_THROW(player.Pause(), MediaError);
    EXPECT_NO_THROW(player.Close());
}

// Without any sound device (no sound server, no sound card) the music says
// why, once the synthesiser is loaded, and nothing else happens.
TEST(NoSoundDevice, TheMusicReportsItAndThePlayerStaysUsable)
{
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/orvanta-test/native");
    FluidMediaPlayer player{{QStringLiteral(ORVANTA_MUSIC_MODULE)}};
    QStringList errors;
    // The window shows the error in a modal box: events go on meanwhile.
    QObject::connect(&player, &MediaPlayer::failed, [&](const QString& text) {
        errors << text;
        QEventLoop modal;
        QTimer::singleShot(200, &modal, &QEventLoop::quit);
        modal.exec();
    });
    playFromItsBeginning(player, pieceFile('a'));
    const bool reported = QTest::qWaitFor([&] { return !errors.isEmpty(); }, 30000);
    QCoreApplication::processEvents();
    saved.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", saved);
    ASSERT_TRUE(reported);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("声音"))) << errors[0].toStdString();
    EXPECT_NO_THROW(player.Close());
}

// A piece of one track at 120 beats a minute (480 ticks a beat): a pad
// note held for its one second, whose release and reverb ring on for
// seconds after the piece's last event.
QByteArray oneSecondPiece()
{
    static const char kEvents[] = "\x00\xff\x51\x03\x07\xa1\x20"  // 500 000 microseconds a beat
                                  "\x00\xc0\x59"                  // warm pad
                                  "\x00\xb0\x5b\x7f"              // full reverb
                                  "\x00\x90\x3c\x70"
                                  "\x87\x40\x80\x3c\x00"  // 960 ticks later: off
                                  "\x00\xff\x2f\x00";
    const QByteArray events(kEvents, sizeof kEvents - 1);
    return midiHeader(1) + QByteArray("MTrk\0\0\0", 7) + char(events.size()) + events;
}

// The longest time the test's event loop, which stands for the window's,
// went without running its timers.
class EventLoopWatch {
public:
    EventLoopWatch()
    {
        last_.start();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, last_.restart()); });
        timer_.start();
    }
    qint64 longestGap() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer last_;
    qint64 longest_ = 0;
};

// What the window meets of a player: the errors it shows and the notices it
// answers with Play.
struct PlayerWatch {
    explicit PlayerWatch(FluidMediaPlayer& player)
    {
        QObject::connect(&player, &MediaPlayer::failed, [this](const QString& text) { errors << text; });
        QObject::connect(&player, &MediaPlayer::notified, [this, &player] {
            ++notices;
            player.Play();
        });
    }
    QStringList errors;
    int notices = 0;
};

QByteArray track(const QByteArray& events)
{
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(events.size()), length.data());
    return "MTrk" + length + events;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

struct UnplayablePiece {
    const char* what;
    QByteArray midi;
    const char* why = "";  // what the message adds to the file's name
};

// Pieces whose every chunk lies inside the file, so that they pass the check
// at opening, and that FluidSynth cannot play as written.
std::vector<UnplayablePiece> unplayablePieces()
{
    const QByteArray endOfTrack = bytes({0x00, 0xff, 0x2f, 0x00});
    QByteArray programChanges;
    // One program: a new one each time would have FluidSynth read samples
    // for each change, minutes of the music thread's time in a test.
    for (int i = 0; i < 200000; ++i)
        programChanges += bytes({0x00, 0xc0, 0x00});
    QByteArray manyTracks = QByteArray("MThd\0\0\0\6\0\1\xff\xff\1\xe0", 14);
    for (int i = 0; i < 0xffff; ++i)
        manyTracks += track(endOfTrack);
    QByteArray smpte = midiHeader(1) + track(bytes({0x00, 0x90, 0x3c, 0x40, 0x83, 0x60, 0x3c, 0x00}) + endOfTrack);
    smpte[12] = char(0xe7);  // 25 frames a second, 40 ticks a frame
    smpte[13] = char(40);
    return {
        {"a data byte with no status before it", QByteArray::fromHex("4d546864000000060000000101e0"
                                                                     "4d54726b00000007003c4000ff2f00")},
        {"running status after a meta event and no channel event",
         midiHeader(1) + track(bytes({0x00, 0xff, 0x01, 0x00, 0x00, 0x3c, 0x40}) + endOfTrack)},
        {"a division in frames", smpte},
        {"more tracks than FluidSynth holds", manyTracks},
        {"a system exclusive event running past its track",
         midiHeader(1) + track(bytes({0x00, 0xf0, 0x7f, 0x01, 0x02}) + endOfTrack)},
        {"nothing to play", midiHeader(1) + track(endOfTrack)},
        {"200 000 program changes and no time", midiHeader(1) + track(programChanges + endOfTrack)},
        // 96 ticks at 120 a minute: a tenth of a second, round after round.
        {"a round of a tenth of a second",
         midiHeader(1) + track(bytes({0x00, 0x90, 0x3c, 0x40, 0x60, 0x3c, 0x00}) + endOfTrack),
         "：乐曲太短，无法循环播放"},
    };
}

// Such a piece says so, with the file's name, and is never looped, while the
// window goes on answering.
TEST(UnplayablePieces, AreReportedAndNeverLoopedWhileTheWindowAnswers)
{
    testing::PrivateSoundServer sound;
    ASSERT_TRUE(sound.ready()) << "the sound server did not start";
    testing::SoundServerAddress address(sound.address());
    QTemporaryDir folder;
    for (const UnplayablePiece& piece : unplayablePieces()) {
        const QString path = folder.filePath(QStringLiteral("orvantaa.mid"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(piece.midi);
        file.close();

        EventLoopWatch window;
        FluidMediaPlayer player{{QStringLiteral(ORVANTA_MUSIC_MODULE)}};
        PlayerWatch watch(player);
        player.setFileName(path);
        ASSERT_NO_THROW(player.Open()) << piece.what;
        player.Play();
        player.startEngine();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.errors.isEmpty(); }, 30000)) << piece.what;
        QTest::qWait(300);
        EXPECT_EQ(watch.errors, QStringList{QStringLiteral("无法播放音乐文件“%1”%2。请单击“换音乐”换一首。")
                                                .arg(path, QString::fromUtf8(piece.why))})
            << piece.what;
        EXPECT_EQ(watch.notices, 0) << piece.what;
        // A frozen window would not have run its timers for seconds.
        EXPECT_LT(window.longestGap(), 1000) << piece.what;
    }
}

// The one-second piece played round and round to a sound server that takes
// the sound as a sound card does.
class Looping : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound.ready()) << "the sound server did not start";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(oneSecondPiece());
        file.close();
        player.setFileName(path);
        player.Open();
        player.Play();
        player.startEngine();
        // From the first round on: the synthesiser's start-up does not count.
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.notices >= 1; }, 30000)) << "the piece never came round";
    }

    testing::PrivateSoundServer sound{testing::PrivateSoundServer::Pace::RealTime};
    testing::SoundServerAddress address{sound.address()};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("one.mid"));
    FluidMediaPlayer player{{QStringLiteral(ORVANTA_MUSIC_MODULE)}};
    PlayerWatch watch{player};
};

// The piece ends at its last event and begins again at once: six rounds of
// the one-second piece take six seconds, not six times the second and the
// four its notes take to die away. The time allowed is more than twice enough.
TEST_F(Looping, APieceBeginsAgainAtItsLastEvent)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.notices >= 7; }, 15000)) << watch.notices - 1 << " rounds more";
}

// A piece is read once: a file put in its place while it plays changes
// nothing until the piece is opened again.
TEST_F(Looping, APieceGoesOnWhenItsFileIsReplaced)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(unplayablePieces().front().midi);
    file.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.notices >= 4; }, 15000)) << watch.notices;
    EXPECT_TRUE(watch.errors.isEmpty()) << watch.errors.join(' ').toStdString();
}

// A sound server that takes the connection and never answers: the music
// says that there is no sound device, and the window never waits for it.
TEST(NoSoundDevice, ASilentServerIsReportedWhileTheWindowAnswers)
{
    testing::SilentSoundServer silent;
    ASSERT_TRUE(silent.ready());
    testing::SoundServerAddress address(silent.address());
    EventLoopWatch window;
    FluidMediaPlayer player{{QStringLiteral(ORVANTA_MUSIC_MODULE)}};
    PlayerWatch watch(player);
    playFromItsBeginning(player, pieceFile('a'));
    // Meanwhile the window goes on: the note, the change of piece.
    player.Pause();
    player.Pause();
    player.Close();
    player.setFileName(pieceFile('b'));
    player.Open();
    player.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.errors.isEmpty(); }, 30000));
    EXPECT_TRUE(watch.errors.front().contains(QStringLiteral("声音"))) << watch.errors.front().toStdString();
    EXPECT_LT(window.longestGap(), 1000);
}

// The sound server ends in the middle of a piece and starts again: the
// music comes back by itself, without a word to the user.
TEST(LostSoundServer, TheMusicComesBackWhenTheServerDoes)
{
    testing::PrivateSoundServer sound;
    ASSERT_TRUE(sound.ready()) << "the sound server did not start";
    testing::SoundServerAddress address(sound.address());
    FluidMediaPlayer player{{QStringLiteral(ORVANTA_MUSIC_MODULE)}};
    PlayerWatch watch(player);
    playFromItsBeginning(player, pieceFile('a'));
    ASSERT_TRUE(sound.waitForSound(40, 20000)) << "no music at first";
    sound.stop();
    QTest::qWait(1500);
    ASSERT_TRUE(sound.restart()) << "the sound server did not start again";
    EXPECT_TRUE(sound.waitForSound(40, 20000)) << "the music did not come back";
    EXPECT_TRUE(watch.errors.isEmpty()) << watch.errors.join(' ').toStdString();
}

// The music module itself: what it says when it is not there.
TEST(MusicModule, AMissingModuleIsReportedAndOpeningSaysSoAfterwards)
{
    FluidMediaPlayer player{{QStringLiteral("/nonexistent/liborvanta-music.so")}};
    PlayerWatch watch(player);
    playFromItsBeginning(player, pieceFile('a'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.errors.isEmpty(); }, 10000));
    EXPECT_EQ(watch.errors,
              QStringList{QStringLiteral("找不到音乐模块 liborvanta-music.so，无法播放音乐。请重新安装本程序。")});
    player.Close();
    player.setFileName(pieceFile('b'));
    EXPECT_THROW(player.Open(), MediaError);
}

// A copy of the module that needs a library the machine lacks (its name in
// the module changed by one digit): the message names the library and the
// package that brings it.
TEST(MusicModule, AMissingLibraryIsNamedWithThePackageToInstall)
{
    struct Case {
        QByteArray needed;
        QByteArray missing;
        const char* shown;
    };
    const Case cases[] = {
        {"libfluidsynth.so.3", "libfluidsynth.so.9",
         "找不到音乐合成库 FluidSynth，无法播放音乐。请安装软件包 libfluidsynth3，然后重新启动本程序。"},
        {"libpulse.so.0", "libpulse.so.9",
         "找不到声音服务器的库 libpulse，无法播放音乐。请安装软件包 libpulse0，然后重新启动本程序。"},
    };
    QFile original(QStringLiteral(ORVANTA_MUSIC_MODULE));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray module = original.readAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needed.toStdString());
        ASSERT_EQ(module.count(c.needed + '\0'), 1);
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("liborvanta-music.so"));
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(module).replace(c.needed + '\0', c.missing + '\0'));
        file.close();

        FluidMediaPlayer player{{copy}};
        PlayerWatch watch(player);
        playFromItsBeginning(player, pieceFile('a'));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.errors.isEmpty(); }, 10000));
        EXPECT_EQ(watch.errors, QStringList{QString::fromUtf8(c.shown)});
    }
}

// A SoundFont whose version field FluidSynth does not take: the next font
// is used, and a list of such fonts alone is named in the message.
TEST(SoundFonts, OneFluidSynthRefusesMakesWayForTheNextAndIsNamed)
{
    const QString good = soundFont();
    ASSERT_FALSE(good.isEmpty()) << "no General MIDI SoundFont installed";
    QFile original(good);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray font = original.readAll();
    const qsizetype version = font.indexOf("ifil");
    ASSERT_GT(version, 0);
    qToLittleEndian<quint16>(1, font.data() + version + 8);  // version 1, which FluidSynth refuses
    QTemporaryDir folder;
    const QString refused = folder.filePath(QStringLiteral("old.sf2"));
    QFile copy(refused);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(font);
    copy.close();

    EXPECT_EQ(FluidEngine::start({}, {refused, good})->soundFont(), good);
    try {
        FluidEngine::start({}, {refused, folder.filePath(QStringLiteral("none.sf2"))});
        ADD_FAILURE() << "a font FluidSynth refuses was taken";
    } catch (const MediaError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("音色库“%1”无法使用，无法播放音乐。请重新安装音色库的软件包，然后重新启动本程序。")
                      .arg(refused));
    }
}

// No General MIDI SoundFont where the program looks: the message names the
// packages that bring one.
TEST(SoundFonts, NoneInstalledNamesThePackagesThatBringOne)
{
    QTemporaryDir folder;
    try {
        FluidEngine::start({}, {folder.filePath(QStringLiteral("none.sf2"))});
        ADD_FAILURE() << "a font that is not there was taken";
    } catch (const MediaError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("找不到通用 MIDI 音色库 (SoundFont)，无法播放音乐。"
                                                              "请安装软件包 timgm6mb-soundfont 或 fluid-soundfont-gm，"
                                                              "然后重新启动本程序。"));
    }
}

// Fonts that cannot be used are each named in quotation marks, in a list,
// all of it in the translation's words when there is one.
TEST(SoundFonts, RefusedFontsAreListedThroughTranslation)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.sf2"));
    const QString second = folder.filePath(QStringLiteral("second.sf2"));
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a SoundFont");
    }
    const auto refusal = [&] {
        try {
            FluidEngine::start({}, {first, second});
        } catch (const MediaError& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(refusal(), QStringLiteral("音色库“%1”、“%2”无法使用，无法播放音乐。"
                                        "请重新安装音色库的软件包，然后重新启动本程序。")
                             .arg(first, second));
    const testing::BracketTranslator translator("Music");
    EXPECT_EQ(refusal(),
              QStringLiteral("[音色库%1无法使用，无法播放音乐。请重新安装音色库的软件包，然后重新启动本程序。]")
                  .arg(QStringLiteral("[“%1”][、][“%2”]").arg(first, second)));
}

// FluidSynth 2.3 fails on a chunk of another type before a track, so it is
// given the file with its tracks alone: the one-second piece among such
// chunks then plays as the piece itself does.
TEST(WholeMidiFile, WithTracksAlonePlaysThroughFluidSynth)
{
    const QString font = soundFont();
    ASSERT_FALSE(font.isEmpty()) << "no General MIDI SoundFont installed";
    const Rendering plain = render(oneSecondPiece(), font);
    const QByteArray track = oneSecondPiece().sliced(14);
    const QByteArray other = chunk("XFIH", 6);
    struct Case {
        const char* what;
        QByteArray bytes;
        QByteArray tracksAlone;
    };
    const Case cases[] = {
        {"before the track", midiHeader(1) + other + track, midiHeader(1) + track},
        {"between the tracks", midiHeader(2) + track + other + track, midiHeader(2) + track + track},
        {"after the track", midiHeader(1) + track + other, midiHeader(1) + track},
    };
    for (const Case& c : cases) {
        const std::optional<QByteArray> piece = withTracksAlone(c.bytes);
        EXPECT_EQ(piece, c.tracksAlone) << c.what;
        const Rendering r = render(piece.value_or(QByteArray()), font);
        EXPECT_EQ(r.seconds, plain.seconds) << c.what;
        EXPECT_GT(r.loudness, 0.005) << c.what;
    }
}

}  // namespace
}  // namespace orvanta
