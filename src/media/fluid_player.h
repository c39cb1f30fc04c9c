#pragma once

#include "platform/media_player.h"

#include <QObject>
#include <memory>
#include <thread>

namespace orvanta {

class FluidEngine;

// Plays standard MIDI files through FluidSynth with a General MIDI
// SoundFont, to the desktop's sound server. The library is loaded, the
// SoundFont found and the synthesiser started on a thread of their own once
// startEngine is called, so that none of it delays the window; a play
// request made before they are ready starts when they are. Each piece loads
// the font's presets it plays, some ten milliseconds' work. While the music is
// paused the sound device is given back, so a silent program costs nothing.
class FluidMediaPlayer final : public QObject, public MediaPlayer {
public:
    FluidMediaPlayer();
    ~FluidMediaPlayer() override;

    void setFileName(const QString& path) override { fileName_ = path; }
    void Open() override;
    void Play() override;
    void Pause() override;
    void Close() override;

    // Loads and starts the synthesiser in the background; once is enough.
    void startEngine();

    // The SoundFonts looked for, best first.
    static QStringList soundFontCandidates();

private:
    struct Started;
    enum class State { Closed, Stopped, Playing, Paused };

    void engineReady(Started started);
    void startPlaying();
    void pieceEnded();
    void notifyLater();
    void reportLater(const QString& error);

    QString fileName_;
    QString openFile_;
    State state_ = State::Closed;
    bool atEnd_ = false;
    std::thread starter_;
    std::unique_ptr<FluidEngine> engine_;
    QString engineError_;
};

}  // namespace orvanta
