#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace orvanta {

// The synthesiser, its SoundFont and the sound device, built as a module of
// its own (liborvanta-music) that the program loads once the window is up:
// FluidSynth, libpulse and the sixty libraries they need would otherwise be
// loaded before the window could show. One thread makes every call, and may
// take its time: none of them is made on the window's thread.
class MusicEngine {
public:
    // Run on the device's thread.
    struct Listener {
        // The piece has played its last event and begins again.
        std::function<void()> pieceCameRound;
        // The piece comes round again and again without playing anything
        // in between: it is no longer looped.
        std::function<void()> pieceStuck;
        // The sound server went away while the piece played.
        std::function<void()> deviceLost;
    };

    virtual ~MusicEngine() = default;

    // Takes the piece, from its beginning, once FluidSynth has read it;
    // throws MediaError when it cannot, or when no SoundFont has the
    // piece's instruments.
    virtual void loadPiece(const QByteArray& midi, const QString& name) = 0;
    // Plays the piece on from where it is, through a sound device; throws
    // MediaError when there is none.
    virtual void play() = 0;
    // Gives the device back; the piece stays where it is.
    virtual void pause() = 0;
    // Gives the device back and forgets the piece.
    virtual void dropPiece() = 0;
};

// The module's one entry point: starts FluidSynth with a SoundFont it
// accepts, or returns nothing and says why in `error`.
using StartMusicEngine = MusicEngine* (*)(MusicEngine::Listener listener, QString* error);
inline constexpr char kStartMusicEngine[] = "orvanta_start_music_engine";

}  // namespace orvanta
