#include "media/sound_font_slot.h"

#include <QFile>
#include <malloc.h>

namespace orvanta {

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
    if (loaded())
        fluid_synth_sfunload(synth_, fontId_, 1);
    fontId_ = FLUID_FAILED;
    programs_.reset();
    view_.reset();
}

}  // namespace orvanta
