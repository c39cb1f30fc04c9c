#pragma once

#include "media/midi_programs.h"
#include "media/view_loader.h"

#include <QString>
#include <fluidsynth.h>
#include <memory>
#include <optional>

namespace orvanta {

// The one SoundFont a synthesiser holds: a view of the file with the
// programs of the piece it plays, or, when no view can be had, the whole
// file. Its synthesiser has the view loader (addViewLoader), outlives it
// and renders nothing while it loads; a font is unloaded with the
// synthesiser's sounds cut off, the piece that played them gone.
class SoundFontSlot {
public:
    SoundFontSlot(fluid_synth_t* synth, QString path) : synth_(synth), path_(std::move(path)) {}
    SoundFontSlot(const SoundFontSlot&) = delete;
    SoundFontSlot& operator=(const SoundFontSlot&) = delete;
    ~SoundFontSlot() { unload(); }

    // Makes sure the loaded font plays the programs (unknown: all of them),
    // loading another when it does not. False when FluidSynth loads neither
    // a view nor the whole file.
    bool holdFor(const std::optional<Programs>& programs);
    // Loads the whole file, unless it is loaded already.
    bool holdWhole();

    // The programs the loaded font was made for: all for the whole file.
    const Programs& programs() const { return programs_; }
    bool holdsWhole() const { return loaded() && !view_; }

private:
    bool loaded() const { return fontId_ != FLUID_FAILED; }
    bool loadView(const Programs& programs);
    bool load(const std::string& name);
    void unload();
    void silenceVoices();

    fluid_synth_t* synth_;
    QString path_;
    int fontId_ = FLUID_FAILED;
    Programs programs_;
    std::unique_ptr<RegisteredView> view_;  // outlives the font loaded from it
};

}  // namespace orvanta
