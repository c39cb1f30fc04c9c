#include "media/fluid_player.h"

#include "media/midi_file.h"

#include <QTimer>

namespace orvanta {

FluidMediaPlayer::FluidMediaPlayer(QStringList modulePaths)
    : music_(this,
             {[this](const QString& error) { engineFailed(error); },
              [this](quint64 piece, const QString& error) { playFailed(piece, error); },
              [this](quint64 piece) { pieceCameRound(piece); }},
             std::move(modulePaths))
{
}

void FluidMediaPlayer::Open()
{
    if (!engineError_.isEmpty())
        throw MediaError(engineError_.toStdString());
    openPiece_ = readMidiFile(fileName_);
    openFile_ = fileName_;
    state_ = State::Stopped;
    restartPiece();
    music_.setPlaying(false);
}

void FluidMediaPlayer::Play()
{
    if (state_ == State::Closed)
        throw MediaError(notOpenText().toStdString());
    if (atEnd_)
        restartPiece();
    state_ = State::Playing;
    music_.setPlaying(true);
}

void FluidMediaPlayer::restartPiece()
{
    atEnd_ = false;
    music_.setPiece(++pieceNumber_, openPiece_, openFile_);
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
    music_.setPlaying(false);
    notifyLater();
}

void FluidMediaPlayer::Close()
{
    if (state_ == State::Closed)
        return;
    if (state_ == State::Playing)
        notifyLater();
    music_.setPlaying(false);
    ++pieceNumber_;  // the closed piece's notices are stale
    music_.setPiece(0, {}, {});
    openPiece_.clear();
    state_ = State::Closed;
    atEnd_ = false;
}

// The piece has played its last event and already goes on from its
// beginning: a Play in the notice lets it go on, otherwise it stops there.
void FluidMediaPlayer::pieceCameRound(quint64 piece)
{
    if (piece != pieceNumber_ || state_ != State::Playing)
        return;
    state_ = State::Stopped;
    emit notified();
    if (state_ == State::Playing)
        return;
    music_.setPlaying(false);
    atEnd_ = true;
}

// The play request stands, as the window sees it (its music is on): the
// next Play tries again, and a Close gives the notice that plays the next
// piece, so a change of piece also tries the device again.
void FluidMediaPlayer::playFailed(quint64 piece, const QString& error)
{
    if (piece != pieceNumber_)
        return;
    emit failed(error);
}

void FluidMediaPlayer::engineFailed(const QString& error)
{
    engineError_ = error;
    emit failed(error);
}

void FluidMediaPlayer::notifyLater()
{
    QTimer::singleShot(0, this, [this] { emit notified(); });
}

}  // namespace orvanta
