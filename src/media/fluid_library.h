#pragma once

#include <fluidsynth.h>
#include <optional>

namespace orvanta {

// FluidSynth is loaded when the synthesiser starts, on its own thread: the
// library and the sixty libraries it needs would otherwise be loaded and
// linked before the window could show.
struct FluidApi {
    decltype(&::new_fluid_settings) newSettings = nullptr;
    decltype(&::delete_fluid_settings) deleteSettings = nullptr;
    decltype(&::fluid_settings_setint) setInt = nullptr;
    decltype(&::fluid_settings_setnum) setNum = nullptr;
    decltype(&::fluid_settings_setstr) setStr = nullptr;
    decltype(&::new_fluid_synth) newSynth = nullptr;
    decltype(&::delete_fluid_synth) deleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) loadSoundFont = nullptr;
    decltype(&::fluid_synth_sfunload) unloadSoundFont = nullptr;
    decltype(&::new_fluid_defsfloader) newSoundFontLoader = nullptr;
    decltype(&::fluid_sfloader_set_callbacks) setLoaderCallbacks = nullptr;
    decltype(&::fluid_synth_add_sfloader) addSoundFontLoader = nullptr;
    decltype(&::fluid_synth_all_notes_off) allNotesOff = nullptr;
    decltype(&::fluid_synth_system_reset) systemReset = nullptr;
    decltype(&::fluid_synth_write_float) writeFloat = nullptr;
    decltype(&::new_fluid_audio_driver) newDriver = nullptr;
    decltype(&::delete_fluid_audio_driver) deleteDriver = nullptr;
    decltype(&::new_fluid_player) newPlayer = nullptr;
    decltype(&::delete_fluid_player) deletePlayer = nullptr;
    decltype(&::fluid_player_add_mem) addPiece = nullptr;
    decltype(&::fluid_player_play) play = nullptr;
    decltype(&::fluid_player_stop) stop = nullptr;
    decltype(&::fluid_player_get_status) status = nullptr;
    decltype(&::fluid_player_set_loop) setLoop = nullptr;
    decltype(&::fluid_player_set_tick_callback) setTickCallback = nullptr;
    decltype(&::fluid_set_log_function) setLogFunction = nullptr;
};

// The functions of the FluidSynth library the program was built against, or
// nothing when it or one of them is missing. The library stays loaded for the
// rest of the run.
std::optional<FluidApi> loadFluidLibrary();

}  // namespace orvanta
