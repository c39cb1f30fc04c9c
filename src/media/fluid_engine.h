#pragma once

#include "media/fluid_library.h"
#include "media/pulse_output.h"
#include "media/sound_font_slot.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace orvanta {

// FluidSynth's settings, synthesiser and MIDI player, and the device that
// sounds them: a stream of the sound server, or else FluidSynth's own audio
// driver. The device's thread renders the synthesiser and, through it, the
// player. So while a device exists neither is created, deleted or set up;
// only FluidSynth's calls made for a running synthesiser (play, stop,
// status, notes off) reach them. Everything is torn down device first.
//
// A piece plays round and round: after its last event it goes on from its
// beginning at once, while the last notes die away.
class FluidEngine {
public:
    // Runs on the device's thread whenever the piece has played its
    // last event and begins again.
    using RoundHandler = std::function<void()>;

    // Loads the library, finds the SoundFont and starts the synthesiser;
    // slow, so off the user-interface thread. Throws MediaError.
    static std::unique_ptr<FluidEngine> start(RoundHandler pieceCameRound);

    // The SoundFonts looked for, best first.
    static QStringList soundFontCandidates();

    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;
    ~FluidEngine();

    // A piece is loaded, playing, and the device renders it.
    bool sounding() const;
    bool hasPiece() const { return player_ != nullptr; }

    // Replaces the piece by the file's, from its beginning, with a SoundFont
    // that has its programs; false when the file is no whole MIDI file (any
    // more) or FluidSynth refuses it or the font.
    bool loadPiece(const QString& path);
    void playPiece();
    void stopPiece();
    // Gives the device back and stops the piece where it is, its notes silenced.
    void pausePiece();
    // Gives the device back and forgets the piece.
    void dropPiece();

    bool startDevice();
    // Returns once the device's thread has ended.
    void stopDevice();

private:
    template <typename T>
    using Handle = std::unique_ptr<T, void (*)(T*)>;

    FluidEngine(const FluidApi& api, RoundHandler pieceCameRound) : fluid_(api), cameRound_(std::move(pieceCameRound))
    {
    }

    void configure(fluid_settings_t* settings) const;
    bool useSoundFont(const QString& path);
    // FluidSynth's tick callback, on the device's thread: the tick goes back when the piece begins again.
    static int onTick(void* engine, int tick);

    FluidApi fluid_;
    RoundHandler cameRound_;
    int lastTick_ = 0;  // only the device's thread touches it while a device exists
    Handle<fluid_settings_t> settings_{nullptr, nullptr};
    Handle<fluid_synth_t> synth_{nullptr, nullptr};
    std::unique_ptr<SoundFontSlot> font_;
    Handle<fluid_player_t> player_{nullptr, nullptr};
    // The sound server's stream renders the synthesiser; FluidSynth's own
    // driver does where there is no server.
    std::unique_ptr<PulseOutput> output_;
    Handle<fluid_audio_driver_t> driver_{nullptr, nullptr};
};

}  // namespace orvanta
