#include "media/sound_font_slot.h"

#include <QFile>
#include <array>
#include <malloc.h>

namespace orvanta {

namespace {

constexpr int kBlockFrames = 64;  // what FluidSynth renders at a time

}  // namespace

bool SoundFontSlot::holdFor(const std::optional<Programs>& programs)
{
    if (!programs)
        return holdWhole();
    if (loaded() && (*programs & ~programs_).none())
        return true;
    return loadView(*programs) || holdWhole();
}

bool SoundFontSlot::holdWhole()
{
    if (holdsWhole())
        return true;
    unload();
    if (!load(QFile::encodeName(path_).toStdString()))
        return false;
    programs_.set();
    return true;
}

bool SoundFontSlot::loadView(const Programs& programs)
{
    std::shared_ptr<const SoundFontView> view = SoundFontView::open(path_, programs);
    if (!view)
        return false;
    auto registered = std::make_unique<RegisteredView>(std::move(view));
    unload();
    if (!load(registered->name()))
        return false;
    view_ = std::move(registered);
    programs_ = programs;
    return true;
}

bool SoundFontSlot::load(const std::string& name)
{
    fontId_ = fluid_synth_sfload(synth_, name.c_str(), 1);
    // Parsing a font leaves freed memory behind that glibc keeps unless asked to give it back.
    ::malloc_trim(0);
    return loaded();
}

void SoundFontSlot::unload()
{
    if (loaded()) {
        silenceVoices();
        fluid_synth_sfunload(synth_, fontId_, 1);
    }
    fontId_ = FLUID_FAILED;
    programs_.reset();
    view_.reset();
}

// FluidSynth cannot free a font whose samples a voice still plays, dying
// notes included: it hands it to a timer thread of its own that tries
// again, and that thread is kept until the synthesiser goes. Cut off, the
// voices end with the next block rendered, here, where nothing else renders.
void SoundFontSlot::silenceVoices()
{
    fluid_synth_all_sounds_off(synth_, -1);
    std::array<float, 2 * kBlockFrames> block{};
    fluid_synth_write_float(synth_, kBlockFrames, block.data(), 0, 2, block.data(), 1, 2);
}

}  // namespace orvanta
