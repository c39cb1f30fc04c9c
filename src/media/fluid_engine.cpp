#include "media/fluid_engine.h"

#include "media/midi_file.h"
#include "media/midi_programs.h"
#include "media/soundfont_view.h"
#include "media/view_loader.h"
#include "platform/media_player.h"
#include "platform/system/file_io.h"

#include <QFileInfo>

namespace orvanta {

namespace {

constexpr double kGain = 0.6;
// 24 kHz keeps every tone up to 12 kHz; what the pieces put out above it
// lies 55 to 60 dB under the music, inaudible at a background level, and
// the synthesiser does three quarters of the work of 32 kHz.
constexpr double kSampleRate = 24000;
// Large periods wake the synthesiser three times a second instead of forty;
// the delay does not matter to background music, which starts and stops by
// opening and closing the device.
constexpr int kPeriodFrames = 8192;
constexpr int kPeriods = 2;
// The pieces sound up to sixty voices at once, dying ones included. Held
// to 48, the quietest dying ones give way: what changes lies 68 dB or more
// under the music (with 32 it would be heard, 30 dB under).
constexpr int kPolyphony = 48;

}  // namespace

QStringList FluidEngine::soundFontCandidates()
{
    return {
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"), QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"), QStringLiteral("/usr/share/soundfonts/default.sf2")};
}

std::unique_ptr<FluidEngine> FluidEngine::start(RoundHandler pieceCameRound)
{
    const std::optional<FluidApi> api = loadFluidLibrary();
    if (!api)
        throw MediaError("找不到音乐合成库 FluidSynth，无法播放音乐。");
    std::unique_ptr<FluidEngine> engine(new FluidEngine(*api, std::move(pieceCameRound)));
    const FluidApi& fluid = engine->fluid_;
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid.setLogFunction(level, nullptr, nullptr);
    engine->settings_ = Handle<fluid_settings_t>(fluid.newSettings(), fluid.deleteSettings);
    engine->configure(engine->settings_.get());
    engine->synth_ = Handle<fluid_synth_t>(fluid.newSynth(engine->settings_.get()), fluid.deleteSynth);
    if (!engine->synth_)
        throw MediaError("无法启动音乐合成器。");
    addViewLoader(fluid, engine->settings_.get(), engine->synth_.get());
    for (const QString& path : soundFontCandidates()) {
        if (engine->useSoundFont(path))
            return engine;
    }
    throw MediaError("找不到通用 MIDI 音色库 (SoundFont)，无法播放音乐。");
}

// A font a view can be made of waits for the first piece, which loads the
// view of its programs; any other is loaded whole at once.
bool FluidEngine::useSoundFont(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    font_ = std::make_unique<SoundFontSlot>(fluid_, synth_.get(), path);
    if (SoundFontView::open(path, Programs().set()) || font_->holdWhole())
        return true;
    font_.reset();
    return false;
}

void FluidEngine::configure(fluid_settings_t* settings) const
{
    fluid_.setNum(settings, "synth.gain", kGain);
    fluid_.setNum(settings, "synth.sample-rate", kSampleRate);
    fluid_.setInt(settings, "synth.polyphony", kPolyphony);
    // Only the samples of the instruments the piece plays are read into memory.
    fluid_.setInt(settings, "synth.dynamic-sample-loading", 1);
    fluid_.setInt(settings, "synth.reverb.active", 1);
    fluid_.setInt(settings, "synth.chorus.active", 0);
    fluid_.setInt(settings, "audio.period-size", kPeriodFrames);
    fluid_.setInt(settings, "audio.periods", kPeriods);
    // A piece that begins again lets its last notes ring on into its first.
    fluid_.setInt(settings, "player.reset-synth", 0);
}

FluidEngine::~FluidEngine()
{
    dropPiece();
    font_.reset();
    synth_.reset();
    settings_.reset();
}

bool FluidEngine::sounding() const
{
    return (output_ || driver_) && player_ && fluid_.status(player_.get()) == FLUID_PLAYER_PLAYING;
}

bool FluidEngine::loadPiece(const QString& path)
{
    dropPiece();
    // Each piece starts from the synthesiser's defaults, whatever the one before left set.
    fluid_.systemReset(synth_.get());
    // FluidSynth gets the bytes, not the path: it would read the file again
    // at every round, and it cannot skip chunks other than tracks.
    const FileRead file = readRegularFile(path, kLargestMidiFile);
    const std::optional<QByteArray> piece =
        file.status == FileRead::Status::Read ? withTracksAlone(file.bytes) : std::nullopt;
    if (!piece || !font_->holdFor(midiPrograms(*piece)))
        return false;
    player_ = Handle<fluid_player_t>(fluid_.newPlayer(synth_.get()), fluid_.deletePlayer);
    if (!player_ || fluid_.addPiece(player_.get(), piece->constData(), size_t(piece->size())) != FLUID_OK) {
        dropPiece();
        return false;
    }
    // Round and round, from its last event straight to its first.
    fluid_.setLoop(player_.get(), -1);
    lastTick_ = 0;
    fluid_.setTickCallback(player_.get(), &FluidEngine::onTick, this);
    return true;
}

int FluidEngine::onTick(void* engine, int tick)
{
    auto* self = static_cast<FluidEngine*>(engine);
    if (tick < self->lastTick_ && self->cameRound_)
        self->cameRound_();
    self->lastTick_ = tick;
    return FLUID_OK;
}

void FluidEngine::playPiece()
{
    fluid_.play(player_.get());
}

void FluidEngine::stopPiece()
{
    fluid_.stop(player_.get());
}

void FluidEngine::pausePiece()
{
    stopDevice();
    if (!player_)
        return;
    stopPiece();
    fluid_.allNotesOff(synth_.get(), -1);
}

void FluidEngine::dropPiece()
{
    stopDevice();
    if (!player_)
        return;
    player_.reset();
    fluid_.allNotesOff(synth_.get(), -1);
}

bool FluidEngine::startDevice()
{
    if (output_ || driver_)
        return true;
    output_ = PulseOutput::open(int(kSampleRate), kPeriodFrames, [this](float* frames, int count) {
        fluid_.writeFloat(synth_.get(), count, frames, 0, 2, frames, 1, 2);
    });
    if (output_)
        return true;
    // Without a sound server, FluidSynth's own drivers.
    for (const char* name : {"alsa", "jack"}) {
        fluid_.setStr(settings_.get(), "audio.driver", name);
        driver_ = Handle<fluid_audio_driver_t>(fluid_.newDriver(settings_.get(), synth_.get()), fluid_.deleteDriver);
        if (driver_)
            return true;
    }
    return false;
}

void FluidEngine::stopDevice()
{
    output_.reset();
    driver_.reset();
}

}  // namespace orvanta
