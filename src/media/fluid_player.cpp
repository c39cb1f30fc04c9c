#include "media/fluid_player.h"

#include "platform/file_io.h"

#include <QFileInfo>
#include <fluidsynth.h>

namespace orvanta {

namespace {

constexpr int kEndCheckMilliseconds = 200;
constexpr qint64 kLargestMidiFile = qint64(16) << 20;
constexpr double kGain = 0.6;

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

QString deviceError()
{
    return QStringLiteral("无法打开声音设备：没有可用的声音服务器或声卡。");
}

}  // namespace

struct FluidMediaPlayer::Engine {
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
        if (driver)
            delete_fluid_audio_driver(driver);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }

    void dropPlayer()
    {
        if (!player)
            return;
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
        fluid_synth_all_notes_off(synth, -1);
    }

    // Loads the SoundFont and starts the synthesiser; slow, so off the user-interface thread.
    static std::shared_ptr<Engine> start()
    {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        auto engine = std::make_shared<Engine>();
        engine->settings = new_fluid_settings();
        fluid_settings_setnum(engine->settings, "synth.gain", kGain);
        fluid_settings_setint(engine->settings, "synth.reverb.active", 1);
        fluid_settings_setint(engine->settings, "synth.chorus.active", 0);
        engine->synth = new_fluid_synth(engine->settings);
        if (!engine->synth)
            throw MediaError("无法启动音乐合成器。");
        for (const QString& path : soundFontCandidates()) {
            if (QFileInfo(path).isFile() &&
                fluid_synth_sfload(engine->synth, QFile::encodeName(path).constData(), 1) != FLUID_FAILED)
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
    if (file.status == FileRead::Status::Failed)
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
    if (!ensureDevice()) {
        state_ = State::Stopped;
        throw MediaError(deviceError().toStdString());
    }
    if (!engine_->player || atEnd_) {
        engine_->dropPlayer();
        engine_->player = new_fluid_player(engine_->synth);
        if (!engine_->player ||
            fluid_player_add(engine_->player, QFile::encodeName(openFile_).constData()) != FLUID_OK) {
            engine_->dropPlayer();
            state_ = State::Stopped;
            throw MediaError(QStringLiteral("无法播放音乐文件“%1”。").arg(openFile_).toStdString());
        }
        atEnd_ = false;
    }
    fluid_player_play(engine_->player);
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
    if (engine_ && engine_->player) {
        fluid_player_stop(engine_->player);
        fluid_synth_all_notes_off(engine_->synth, -1);
    }
    releaseDevice();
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
    releaseDevice();
    state_ = State::Closed;
    atEnd_ = false;
}

void FluidMediaPlayer::checkEnd()
{
    if (state_ != State::Playing || !engine_ || !engine_->player ||
        fluid_player_get_status(engine_->player) != FLUID_PLAYER_DONE)
        return;
    poll_.stop();
    state_ = State::Stopped;
    atEnd_ = true;
    if (OnNotify)
        OnNotify();
}

bool FluidMediaPlayer::ensureDevice()
{
    if (engine_->driver)
        return true;
    for (const char* driver : {"pulseaudio", "alsa", "jack"}) {
        fluid_settings_setstr(engine_->settings, "audio.driver", driver);
        engine_->driver = new_fluid_audio_driver(engine_->settings, engine_->synth);
        if (engine_->driver)
            return true;
    }
    return false;
}

// A paused player gives the sound device back: nothing is rendered, no CPU is used.
void FluidMediaPlayer::releaseDevice()
{
    if (engine_ && engine_->driver) {
        delete_fluid_audio_driver(engine_->driver);
        engine_->driver = nullptr;
    }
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
