#pragma once

#include "media/music_thread.h"
#include "platform/media_player.h"

#include <QObject>

namespace orvanta {

// Plays standard MIDI files through FluidSynth with a General MIDI
// SoundFont, to the desktop's sound server. The player keeps its state on
// the window's thread and answers at once; the synthesiser, the SoundFont
// and the sound device live on a thread of their own (MusicThread), which
// loads them once startEngine is called, so that none of it delays or
// holds up the window. A play request made before they are ready starts
// when they are. While the music is paused the sound device is given back,
// so a silent program costs nothing.
class FluidMediaPlayer final : public MediaPlayer {
    Q_OBJECT

public:
    // The music module is looked for in these paths, in turn.
    explicit FluidMediaPlayer(QStringList modulePaths = MusicThread::installedModulePaths());

    void setFileName(const QString& path) override { fileName_ = path; }
    void Open() override;
    void Play() override;
    void Pause() override;
    void Close() override;

    // Loads and starts the synthesiser in the background; once is enough.
    void startEngine() { music_.start(); }

private:
    enum class State { Closed, Stopped, Playing, Paused };

    void pieceCameRound(quint64 piece);
    void playFailed(quint64 piece, const QString& error);
    void engineFailed(const QString& error);
    void restartPiece();
    void notifyLater();

    QString fileName_;
    QString openFile_;
    QByteArray openPiece_;
    quint64 pieceNumber_ = 0;  // each opening, and each start from the beginning, a new one
    State state_ = State::Closed;
    bool atEnd_ = false;
    QString engineError_;
    MusicThread music_;  // last: it ends before what its notices reach
};

}  // namespace orvanta
