#pragma once

#include "media/soundfont_view.h"

#include <fluidsynth.h>
#include <memory>
#include <string>

namespace orvanta {

// A view FluidSynth can open under a name of its own, for as long as this
// lives. FluidSynth opens a font again whenever a preset's samples are read,
// on whatever thread selects the preset, so a view must stay registered
// while a font loaded from it is loaded.
class RegisteredView {
public:
    explicit RegisteredView(std::shared_ptr<const SoundFontView> view);
    RegisteredView(const RegisteredView&) = delete;
    RegisteredView& operator=(const RegisteredView&) = delete;
    ~RegisteredView();

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Lets the synthesiser load registered views by their names, and every other
// file as it is. Before any SoundFont is loaded.
void addViewLoader(fluid_settings_t* settings, fluid_synth_t* synth);

}  // namespace orvanta
