#include "media/fluid_player.h"

#include "platform/system/file_io.h"

#include <QFileInfo>
#include <QLibrary>
#include <fluidsynth.h>
#include <optional>
#include <type_traits>

namespace orvanta {

namespace {

constexpr int kEndCheckMilliseconds = 200;
constexpr qint64 kLargestMidiFile = qint64(16) << 20;
constexpr double kGain = 0.6;
constexpr int kPeriodFrames = 1024;
constexpr int kPeriods = 4;

uint32_t bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// Whether the bytes are a whole standard MIDI file: its header, then as many
// track chunks as it names, each inside the file.
bool isWholeMidiFile(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || bigEndian(bytes, 4, 4) != 6)
        return false;
    const uint32_t tracks = bigEndian(bytes, 10, 2);
    qsizetype at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > bytes.size() || bytes.mid(at, 4) != "MTrk")
            return false;
        const qint64 length = bigEndian(bytes, at + 4, 4);
        if (at + 8 + length > bytes.size())
            return false;
        at += 8 + length;
    }
    return tracks > 0;
}

// FluidSynth is loaded when the synthesiser starts, on its own thread: the
// library and the sixty libraries it needs would otherwise be loaded and
// linked before the window could show.
struct FluidApi {
    decltype(&::new_fluid_settings) newSettings = nullptr;
    decltype(&::delete_fluid_settings) deleteSettings = nullptr;
    decltype(&::fluid_settings_setint) setInt = nullptr;
    decltype(&::fluid_settings_setnum) setNum = nullptr;
    decltype(&::fluid_settings_setstr) setStr = nullptr;
    decltype(&::new_fluid_synth) newSynth = nullptr;
    decltype(&::delete_fluid_synth) deleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) loadSoundFont = nullptr;
    decltype(&::fluid_synth_all_notes_off) allNotesOff = nullptr;
    decltype(&::new_fluid_audio_driver) newDriver = nullptr;
    decltype(&::delete_fluid_audio_driver) deleteDriver = nullptr;
    decltype(&::new_fluid_player) newPlayer = nullptr;
    decltype(&::delete_fluid_player) deletePlayer = nullptr;
    decltype(&::fluid_player_add) addFile = nullptr;
    decltype(&::fluid_player_play) play = nullptr;
    decltype(&::fluid_player_stop) stop = nullptr;
    decltype(&::fluid_player_get_status) status = nullptr;
    decltype(&::fluid_set_log_function) setLogFunction = nullptr;

    // The library's functions, or nothing when it or one of them is missing.
    static std::optional<FluidApi> load()
    {
        QLibrary library(QStringLiteral("fluidsynth"), 3);
        if (!library.load())
            return std::nullopt;
        FluidApi api;
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            complete = complete && function;
        };
        resolve(api.newSettings, "new_fluid_settings");
        resolve(api.deleteSettings, "delete_fluid_settings");
        resolve(api.setInt, "fluid_settings_setint");
        resolve(api.setNum, "fluid_settings_setnum");
        resolve(api.setStr, "fluid_settings_setstr");
        resolve(api.newSynth, "new_fluid_synth");
        resolve(api.deleteSynth, "delete_fluid_synth");
        resolve(api.loadSoundFont, "fluid_synth_sfload");
        resolve(api.allNotesOff, "fluid_synth_all_notes_off");
        resolve(api.newDriver, "new_fluid_audio_driver");
        resolve(api.deleteDriver, "delete_fluid_audio_driver");
        resolve(api.newPlayer, "new_fluid_player");
        resolve(api.deletePlayer, "delete_fluid_player");
        resolve(api.addFile, "fluid_player_add");
        resolve(api.play, "fluid_player_play");
        resolve(api.stop, "fluid_player_stop");
        resolve(api.status, "fluid_player_get_status");
        resolve(api.setLogFunction, "fluid_set_log_function");
        // The library stays loaded for the rest of the run.
        return complete ? std::optional<FluidApi>(api) : std::nullopt;
    }
};

QString deviceError()
{
    return QStringLiteral("无法打开声音设备：没有可用的声音服务器或声卡。");
}

}  // namespace

// The audio driver's thread renders the synthesiser and, through it, the
// player. So while a driver exists neither is created, deleted or set up;
// only FluidSynth's calls made for a running synthesiser (play, stop,
// status, notes off) reach them. Everything is torn down driver first.
struct FluidMediaPlayer::Engine {
    FluidApi fluid;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;

    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine()
    {
        dropPlayer();
        if (synth)
            fluid.deleteSynth(synth);
        if (settings)
            fluid.deleteSettings(settings);
    }

    bool startDevice()
    {
        if (driver)
            return true;
        for (const char* name : {"pulseaudio", "alsa", "jack"}) {
            fluid.setStr(settings, "audio.driver", name);
            driver = fluid.newDriver(settings, synth);
            if (driver)
                return true;
        }
        return false;
    }

    // Returns once the driver's thread has ended.
    void stopDevice()
    {
        if (!driver)
            return;
        fluid.deleteDriver(driver);
        driver = nullptr;
    }

    void dropPlayer()
    {
        stopDevice();
        if (!player)
            return;
        fluid.deletePlayer(player);
        player = nullptr;
        fluid.allNotesOff(synth, -1);
    }

    // Loads the SoundFont and starts the synthesiser; slow, so off the user-interface thread.
    static std::shared_ptr<Engine> start()
    {
        const std::optional<FluidApi> api = FluidApi::load();
        if (!api)
            throw MediaError("找不到音乐合成库 FluidSynth，无法播放音乐。");
        auto engine = std::make_shared<Engine>();
        engine->fluid = *api;
        const FluidApi& fluid = engine->fluid;
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid.setLogFunction(level, nullptr, nullptr);
        engine->settings = fluid.newSettings();
        fluid.setNum(engine->settings, "synth.gain", kGain);
        fluid.setInt(engine->settings, "synth.reverb.active", 1);
        fluid.setInt(engine->settings, "synth.chorus.active", 0);
        // Larger buffers wake the synthesiser less often: less CPU for the same sound.
        fluid.setInt(engine->settings, "audio.period-size", kPeriodFrames);
        fluid.setInt(engine->settings, "audio.periods", kPeriods);
        engine->synth = fluid.newSynth(engine->settings);
        if (!engine->synth)
            throw MediaError("无法启动音乐合成器。");
        for (const QString& path : soundFontCandidates()) {
            if (QFileInfo(path).isFile() &&
                fluid.loadSoundFont(engine->synth, QFile::encodeName(path).constData(), 1) != FLUID_FAILED)
                return engine;
        }
        throw MediaError("找不到通用 MIDI 音色库 (SoundFont)，无法播放音乐。");
    }
};

QStringList FluidMediaPlayer::soundFontCandidates()
{
    return {
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"), QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"), QStringLiteral("/usr/share/soundfonts/default.sf2")};
}

FluidMediaPlayer::FluidMediaPlayer()
{
    poll_.setInterval(kEndCheckMilliseconds);
    connect(&poll_, &QTimer::timeout, this, [this] { checkEnd(); });
}

void FluidMediaPlayer::startEngine()
{
    if (starting_.valid() || engine_ || !engineError_.isEmpty())
        return;
    starting_ = std::async(std::launch::async, [this] {
        auto finished = [this] {
            QMetaObject::invokeMethod(
                this, [this] { engineReady(); }, Qt::QueuedConnection);
        };
        try {
            auto engine = Engine::start();
            finished();
            return engine;
        } catch (...) {
            finished();
            throw;
        }
    });
}

FluidMediaPlayer::~FluidMediaPlayer()
{
    if (starting_.valid())
        starting_.wait();
}

void FluidMediaPlayer::engineReady()
{
    if (!starting_.valid())
        return;
    try {
        engine_ = starting_.get();
    } catch (const MediaError& e) {
        engineError_ = QString::fromUtf8(e.what());
        reportLater(engineError_);
        return;
    }
    if (state_ == State::Playing) {
        try {
            startPlaying();
        } catch (const MediaError& e) {
            state_ = State::Stopped;
            reportLater(QString::fromUtf8(e.what()));
        }
    }
}

void FluidMediaPlayer::Open()
{
    if (!engineError_.isEmpty())
        throw MediaError(engineError_.toStdString());
    const FileRead file = readRegularFile(fileName_, kLargestMidiFile);
    if (file.unreadable())
        throw MediaError(QStringLiteral("无法打开音乐文件“%1”：%2").arg(fileName_, file.error).toStdString());
    if (file.status == FileRead::Status::Missing)
        throw MediaError(QStringLiteral("找不到音乐文件“%1”。").arg(fileName_).toStdString());
    if (!isWholeMidiFile(file.bytes))
        throw MediaError(QStringLiteral("“%1”不是完整的 MIDI 音乐文件。").arg(fileName_).toStdString());
    if (engine_)
        engine_->dropPlayer();
    openFile_ = fileName_;
    state_ = State::Stopped;
    atEnd_ = false;
}

void FluidMediaPlayer::Play()
{
    if (state_ == State::Closed)
        throw MediaError(notOpenText().toStdString());
    state_ = State::Playing;
    if (engine_)  // otherwise the music starts as soon as the synthesiser is ready
        startPlaying();
}

void FluidMediaPlayer::startPlaying()
{
    Engine& engine = *engine_;
    // Already sounding: touching the player now would race the driver's thread.
    if (engine.driver && engine.player && engine.fluid.status(engine.player) == FLUID_PLAYER_PLAYING) {
        poll_.start();
        return;
    }
    engine.stopDevice();
    if (!engine.player || atEnd_) {
        engine.dropPlayer();
        engine.player = engine.fluid.newPlayer(engine.synth);
        if (!engine.player ||
            engine.fluid.addFile(engine.player, QFile::encodeName(openFile_).constData()) != FLUID_OK) {
            engine.dropPlayer();
            state_ = State::Stopped;
            throw MediaError(QStringLiteral("无法播放音乐文件“%1”。").arg(openFile_).toStdString());
        }
        atEnd_ = false;
    }
    // The player is set going before the device, which then only renders it.
    engine.fluid.play(engine.player);
    if (!engine.startDevice()) {
        engine.fluid.stop(engine.player);
        state_ = State::Stopped;
        throw MediaError(deviceError().toStdString());
    }
    poll_.start();
}

void FluidMediaPlayer::Pause()
{
    switch (state_) {
    case State::Closed: throw MediaError(notOpenText().toStdString());
    case State::Stopped: return;
    case State::Paused: Play(); return;
    case State::Playing: break;
    }
    state_ = State::Paused;
    poll_.stop();
    // A paused player gives the sound device back: nothing is rendered, no CPU is used.
    if (engine_) {
        engine_->stopDevice();
        if (engine_->player) {
            engine_->fluid.stop(engine_->player);
            engine_->fluid.allNotesOff(engine_->synth, -1);
        }
    }
    notifyLater();
}

void FluidMediaPlayer::Close()
{
    if (state_ == State::Closed)
        return;
    if (state_ == State::Playing)
        notifyLater();
    poll_.stop();
    if (engine_)
        engine_->dropPlayer();
    state_ = State::Closed;
    atEnd_ = false;
}

void FluidMediaPlayer::checkEnd()
{
    if (state_ != State::Playing || !engine_ || !engine_->player ||
        engine_->fluid.status(engine_->player) != FLUID_PLAYER_DONE)
        return;
    poll_.stop();
    state_ = State::Stopped;
    atEnd_ = true;
    if (OnNotify)
        OnNotify();
}

void FluidMediaPlayer::notifyLater()
{
    QTimer::singleShot(0, this, [this] {
        if (OnNotify)
            OnNotify();
    });
}

void FluidMediaPlayer::reportLater(const QString& error)
{
    QTimer::singleShot(0, this, [this, error] {
        if (OnError)
            OnError(error);
    });
}

}  // namespace orvanta
