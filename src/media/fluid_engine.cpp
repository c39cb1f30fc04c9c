#include "media/fluid_engine.h"

#include "media/midi_file.h"
#include "media/midi_programs.h"
#include "media/view_loader.h"
#include "platform/media_player.h"
#include "platform/system/file_io.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <array>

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
// FluidSynth renders and plays in blocks of 64 frames.
constexpr int kBlockFrames = 64;
// FluidSynth plays up to 128 tracks, and takes minutes to find out that it
// cannot play thousands.
constexpr size_t kMostTracks = 128;
// A round shorter than a quarter of a second plays nothing worth looping:
// looped, it would come round hundreds of times a second.
constexpr int kShortestRoundBlocks = int(kSampleRate) / 4 / kBlockFrames;

MediaError pieceError(const QString& name)
{
    return MediaError(
        QCoreApplication::translate("Music", "无法播放音乐文件“%1”。请单击“换音乐”换一首。").arg(name).toStdString());
}

QString quotedList(const QStringList& paths)
{
    //: A file's path in quotation marks.
    const QString quote = QCoreApplication::translate("Music", "“%1”");
    QStringList quoted;
    for (const QString& path : paths)
        quoted << quote.arg(path);
    //: Between two quoted paths of a list.
    return quoted.join(QCoreApplication::translate("Music", "、"));
}

}  // namespace

QStringList FluidEngine::soundFontCandidates()
{
    return {
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"), QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"), QStringLiteral("/usr/share/soundfonts/default.sf2")};
}

std::unique_ptr<FluidEngine> FluidEngine::start(Listener listener, const QStringList& soundFonts)
{
    std::unique_ptr<FluidEngine> engine(new FluidEngine(std::move(listener)));
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    engine->settings_ = Handle<fluid_settings_t>(new_fluid_settings(), delete_fluid_settings);
    if (!engine->settings_)
        throw MediaError(QCoreApplication::translate("Music", "无法启动音乐合成器。").toStdString());
    engine->configure(engine->settings_.get());
    engine->synth_ = Handle<fluid_synth_t>(new_fluid_synth(engine->settings_.get()), delete_fluid_synth);
    if (!engine->synth_)
        throw MediaError(QCoreApplication::translate("Music", "无法启动音乐合成器。").toStdString());
    addViewLoader(engine->settings_.get(), engine->synth_.get());
    QStringList refused;
    for (const QString& path : soundFonts) {
        if (!QFileInfo(path).isFile())
            continue;
        if (engine->useSoundFont(path))
            return engine;
        refused << path;
    }
    if (refused.isEmpty())
        throw MediaError(QCoreApplication::translate("Music", "找不到通用 MIDI 音色库 (SoundFont)，无法播放音乐。"
                                                              "请安装软件包 timgm6mb-soundfont 或 fluid-soundfont-gm，"
                                                              "然后重新启动本程序。")
                             .toStdString());
    throw MediaError(QCoreApplication::translate("Music", "音色库%1无法使用，无法播放音乐。"
                                                          "请重新安装音色库的软件包，然后重新启动本程序。")
                         .arg(quotedList(refused))
                         .toStdString());
}

// FluidSynth itself tries the font, with the one instrument every piece may
// need: a file the view can read may still be one FluidSynth refuses.
bool FluidEngine::useSoundFont(const QString& path)
{
    auto font = std::make_unique<SoundFontSlot>(synth_.get(), path);
    Programs piano;
    piano.set(0);
    if (!font->holdFor(piano))
        return false;
    font_ = std::move(font);
    fontPath_ = path;
    return true;
}

void FluidEngine::configure(fluid_settings_t* settings) const
{
    fluid_settings_setnum(settings, "synth.gain", kGain);
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
    // Only the samples of the instruments the piece plays are read into memory.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(settings, "audio.periods", kPeriods);
    // A piece that begins again lets its last notes ring on into its first.
    fluid_settings_setint(settings, "player.reset-synth", 0);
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
    return (output_ || driver_) && player_ && fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING;
}

void FluidEngine::loadPiece(const QByteArray& midi, const QString& name)
{
    dropPiece();
    // Each piece starts from the synthesiser's defaults, whatever the one before left set.
    fluid_synth_system_reset(synth_.get());
    // A piece whose events cannot all be read is no piece FluidSynth plays
    // as written; FluidSynth cannot skip chunks other than tracks.
    const std::optional<std::vector<QByteArrayView>> tracks = midiTracks(midi);
    const std::optional<QByteArray> piece = withTracksAlone(midi);
    const std::optional<Programs> programs = piece ? midiPrograms(*piece) : std::nullopt;
    if (!tracks || tracks->size() > kMostTracks || !programs)
        throw pieceError(name);
    if (!font_->holdFor(*programs))
        throw MediaError(QCoreApplication::translate("Music", "音色库“%1”无法载入乐曲所需的乐器，无法播放音乐。"
                                                              "请单击“换音乐”换一首。")
                             .arg(fontPath_)
                             .toStdString());
    startPlayer(*piece);
    if (!player_)
        throw pieceError(name);
}

// FluidSynth reads a piece when it begins to play it, in the device's
// thread, and looks for the next one in its list when it cannot: a piece it
// cannot read, looped, would have it look for ever. So the piece plays its
// first block here, once, where no device renders yet, and is looped only
// when it is still playing after it; in memory, it is read the same at
// every round, whatever becomes of the file.
void FluidEngine::startPlayer(const QByteArray& midi)
{
    player_ = Handle<fluid_player_t>(new_fluid_player(synth_.get()), delete_fluid_player);
    if (!player_ || fluid_player_add_mem(player_.get(), midi.constData(), size_t(midi.size())) != FLUID_OK ||
        fluid_player_play(player_.get()) != FLUID_OK) {
        dropPiece();
        return;
    }
    std::array<float, 2 * kBlockFrames> firstBlock{};
    fluid_synth_write_float(synth_.get(), kBlockFrames, firstBlock.data(), 0, 2, firstBlock.data(), 1, 2);
    // A piece that takes no time would come round in every block, unseen.
    if (fluid_player_get_status(player_.get()) != FLUID_PLAYER_PLAYING ||
        fluid_player_get_total_ticks(player_.get()) <= 0) {
        dropPiece();
        return;
    }
    fluid_player_stop(player_.get());
    // Round and round, from its last event straight to its first.
    fluid_player_set_loop(player_.get(), -1);
    lastTick_ = 0;
    blocksThisRound_ = 0;
    fluid_player_set_tick_callback(player_.get(), &FluidEngine::onTick, this);
}

int FluidEngine::onTick(void* engine, int tick)
{
    auto* self = static_cast<FluidEngine*>(engine);
    ++self->blocksThisRound_;
    if (tick < self->lastTick_)
        self->cameRound();
    self->lastTick_ = tick;
    return FLUID_OK;
}

void FluidEngine::cameRound()
{
    const bool stuck = blocksThisRound_ < kShortestRoundBlocks;
    blocksThisRound_ = 0;
    if (!stuck) {
        if (listener_.pieceCameRound)
            listener_.pieceCameRound();
        return;
    }
    // It ends with this round.
    fluid_player_set_loop(player_.get(), 0);
    if (listener_.pieceStuck)
        listener_.pieceStuck();
}

void FluidEngine::play()
{
    if (sounding())
        return;
    stopDevice();
    // The player is set going before the device, which then only renders it.
    fluid_player_play(player_.get());
    if (!startDevice()) {
        fluid_player_stop(player_.get());
        // A later play request opens the device again: the note clicked off and on, or a change of piece.
        throw MediaError(QCoreApplication::translate("Music", "无法打开声音设备：没有可用的声音服务器或声卡。\n"
                                                              "请接上或启动声音设备，然后单击右上角的音符关掉音乐、"
                                                              "再单击一次打开，或者单击“换音乐”。")
                             .toStdString());
    }
}

void FluidEngine::pause()
{
    stopDevice();
    if (!player_)
        return;
    fluid_player_stop(player_.get());
    fluid_synth_all_notes_off(synth_.get(), -1);
}

void FluidEngine::dropPiece()
{
    stopDevice();
    if (!player_)
        return;
    player_.reset();
    fluid_synth_all_notes_off(synth_.get(), -1);
}

bool FluidEngine::startDevice()
{
    if (output_ || driver_)
        return true;
    PulseOutput::Failure failure = PulseOutput::Failure::None;
    output_ = PulseOutput::open(
        int(kSampleRate), kPeriodFrames,
        [this](float* frames, int count) { fluid_synth_write_float(synth_.get(), count, frames, 0, 2, frames, 1, 2); },
        listener_.deviceLost, &failure);
    if (output_)
        return true;
    // A server that does not answer would not answer FluidSynth's ALSA
    // driver either, which reaches it through ALSA's sound server plug-in.
    if (failure == PulseOutput::Failure::ServerSilent)
        return false;
    // Without a sound server, FluidSynth's own drivers.
    for (const char* name : {"alsa", "jack"}) {
        fluid_settings_setstr(settings_.get(), "audio.driver", name);
        driver_ = Handle<fluid_audio_driver_t>(new_fluid_audio_driver(settings_.get(), synth_.get()),
                                               delete_fluid_audio_driver);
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
