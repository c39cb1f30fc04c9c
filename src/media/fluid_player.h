#pragma once

#include "platform/media_player.h"

#include <QObject>
#include <QTimer>
#include <future>
#include <memory>

namespace orvanta {

// Plays standard MIDI files through FluidSynth with a General MIDI
// SoundFont, to the desktop's sound server. The SoundFont is loaded and the
// synthesiser started on a thread of their own, so that neither delays the
// window; a play request made meanwhile starts once they are ready. While
// the music is paused the sound device is given back, so a silent program
// costs nothing.
class FluidMediaPlayer final : public QObject, public MediaPlayer {
public:
    FluidMediaPlayer();
    ~FluidMediaPlayer() override;

    void setFileName(const QString& path) override { fileName_ = path; }
    void Open() override;
    void Play() override;
    void Pause() override;
    void Close() override;

    // The SoundFonts looked for, best first.
    static QStringList soundFontCandidates();

private:
    struct Engine;
    enum class State { Closed, Stopped, Playing, Paused };

    void engineReady();
    void startPlaying();
    void checkEnd();
    void notifyLater();
    void reportLater(const QString& error);
    bool ensureDevice();
    void releaseDevice();

    QString fileName_;
    QString openFile_;
    State state_ = State::Closed;
    bool wantPlaying_ = false;
    bool atEnd_ = false;
    std::future<std::shared_ptr<Engine>> starting_;
    std::shared_ptr<Engine> engine_;
    QString engineError_;
    QTimer poll_;
};

}  // namespace orvanta
