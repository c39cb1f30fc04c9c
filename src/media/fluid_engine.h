#pragma once

#include "media/music_engine.h"
#include "media/pulse_output.h"
#include "media/sound_font_slot.h"

#include <QString>
#include <QStringList>
#include <fluidsynth.h>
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
class FluidEngine final : public MusicEngine {
public:
    // Starts the synthesiser with the first of the SoundFonts that
    // FluidSynth accepts; throws MediaError, naming the fonts, when none.
    static std::unique_ptr<FluidEngine> start(Listener listener, const QStringList& soundFonts = soundFontCandidates());

    // The SoundFonts looked for, best first.
    static QStringList soundFontCandidates();

    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;
    ~FluidEngine() override;

    void loadPiece(const QByteArray& midi, const QString& name) override;
    void play() override;
    void pause() override;
    void dropPiece() override;

    // The SoundFont in use.
    const QString& soundFont() const { return fontPath_; }

private:
    template <typename T>
    using Handle = std::unique_ptr<T, void (*)(T*)>;

    explicit FluidEngine(Listener listener) : listener_(std::move(listener)) {}

    // A piece is loaded, playing, and the device renders it.
    bool sounding() const;
    void configure(fluid_settings_t* settings) const;
    bool useSoundFont(const QString& path);
    void startPlayer(const QByteArray& midi);
    bool startDevice();
    void stopDevice();
    // FluidSynth's tick callback, on the device's thread: the tick goes back when the piece begins again.
    static int onTick(void* engine, int tick);
    void cameRound();

    Listener listener_;
    // Only the device's thread touches these while a device exists.
    int lastTick_ = 0;
    int blocksThisRound_ = 0;  // the player is called once a block of the synthesiser
    Handle<fluid_settings_t> settings_{nullptr, nullptr};
    Handle<fluid_synth_t> synth_{nullptr, nullptr};
    QString fontPath_;
    std::unique_ptr<SoundFontSlot> font_;
    Handle<fluid_player_t> player_{nullptr, nullptr};
    // The sound server's stream renders the synthesiser; FluidSynth's own
    // driver does where there is no server.
    std::unique_ptr<PulseOutput> output_;
    Handle<fluid_audio_driver_t> driver_{nullptr, nullptr};
};

}  // namespace orvanta
