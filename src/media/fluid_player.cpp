#include "media/fluid_player.h"

#include "media/fluid_engine.h"
#include "media/midi_file.h"

#include <QTimer>

namespace orvanta {

namespace {

QString deviceError()
{
    return QStringLiteral("无法打开声音设备：没有可用的声音服务器或声卡。");
}

}  // namespace

// What the engine's thread hands over: the engine, or why there is none.
struct FluidMediaPlayer::Started {
    std::unique_ptr<FluidEngine> engine;
    QString error;
};

QStringList FluidMediaPlayer::soundFontCandidates()
{
    return FluidEngine::soundFontCandidates();
}

FluidMediaPlayer::FluidMediaPlayer() = default;

void FluidMediaPlayer::startEngine()
{
    if (starter_.joinable())
        return;
    starter_ = std::thread([this] {
        auto started = std::make_shared<Started>();
        // Posted from the audio thread; the engine, and with it that thread, ends before this player.
        const auto cameRound = [this] {
            QMetaObject::invokeMethod(
                this, [this] { pieceEnded(); }, Qt::QueuedConnection);
        };
        try {
            started->engine = FluidEngine::start(cameRound);
        } catch (const MediaError& e) {
            started->error = QString::fromUtf8(e.what());
        }
        // Posted to the window's thread. The destructor waits for this thread
        // first, and a player that is gone drops the posted call unread.
        QMetaObject::invokeMethod(
            this, [this, started] { engineReady(std::move(*started)); }, Qt::QueuedConnection);
    });
}

FluidMediaPlayer::~FluidMediaPlayer()
{
    if (starter_.joinable())
        starter_.join();
}

void FluidMediaPlayer::engineReady(Started started)
{
    if (!started.engine) {
        engineError_ = started.error;
        reportLater(engineError_);
        return;
    }
    engine_ = std::move(started.engine);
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
    checkMidiFile(fileName_);
    if (engine_)
        engine_->dropPiece();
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
    FluidEngine& engine = *engine_;
    // Already sounding: touching the player now would race the device's thread.
    if (engine.sounding())
        return;
    engine.stopDevice();
    if (!engine.hasPiece() || atEnd_) {
        if (!engine.loadPiece(openFile_)) {
            state_ = State::Stopped;
            throw MediaError(QStringLiteral("无法播放音乐文件“%1”。").arg(openFile_).toStdString());
        }
        atEnd_ = false;
    }
    // The player is set going before the device, which then only renders it.
    engine.playPiece();
    if (!engine.startDevice()) {
        engine.stopPiece();
        state_ = State::Stopped;
        throw MediaError(deviceError().toStdString());
    }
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
    // A paused player gives the sound device back: nothing is rendered, no CPU is used.
    if (engine_)
        engine_->pausePiece();
    notifyLater();
}

void FluidMediaPlayer::Close()
{
    if (state_ == State::Closed)
        return;
    if (state_ == State::Playing)
        notifyLater();
    if (engine_)
        engine_->dropPiece();
    state_ = State::Closed;
    atEnd_ = false;
}

// The piece has played its last event and already goes on from its
// beginning: a Play in the notice lets it go on, otherwise it stops there.
void FluidMediaPlayer::pieceEnded()
{
    if (state_ != State::Playing || !engine_ || !engine_->sounding())
        return;
    state_ = State::Stopped;
    if (OnNotify)
        OnNotify();
    if (state_ == State::Playing)
        return;
    engine_->pausePiece();
    atEnd_ = true;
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
