/*
 * Loads the FluidSynth shared library at run time and fills a table of function pointers from it.
 * Each entry is looked up by its exported name, and the lookups share one record of whether any
 * failed. The caller gets the whole table or nothing, so it need not test single pointers.
 */
#include "media/fluid_library.h"

#include "media/library_symbols.h"

namespace orvanta {

std::optional<FluidApi> loadFluidLibrary()
{
    // Only the interface the headers describe: another major version may differ in it.
    QLibrary library(QStringLiteral("fluidsynth"), ORVANTA_FLUIDSYNTH_SOVERSION);
    if (!library.load())
        return std::nullopt;
    // The QLibrary object going out of scope does not unload the library, so the pointers stay
    // valid after the return.
    FluidApi api;
    LibrarySymbols resolve(library);
    // The resolver casts whatever address it finds, so a name that does not match its field's
    // declared function would still compile.
    resolve(api.newSettings, "new_fluid_settings");
    resolve(api.deleteSettings, "delete_fluid_settings");
    resolve(api.setInt, "fluid_settings_setint");
    resolve(api.setNum, "fluid_settings_setnum");
    resolve(api.setStr, "fluid_settings_setstr");
    resolve(api.newSynth, "new_fluid_synth");
    resolve(api.deleteSynth, "delete_fluid_synth");
    resolve(api.loadSoundFont, "fluid_synth_sfload");
    resolve(api.unloadSoundFont, "fluid_synth_sfunload");
    resolve(api.newSoundFontLoader, "new_fluid_defsfloader");
    resolve(api.setLoaderCallbacks, "fluid_sfloader_set_callbacks");
    resolve(api.addSoundFontLoader, "fluid_synth_add_sfloader");
    resolve(api.allNotesOff, "fluid_synth_all_notes_off");
    resolve(api.systemReset, "fluid_synth_system_reset");
    resolve(api.writeFloat, "fluid_synth_write_float");
    resolve(api.newDriver, "new_fluid_audio_driver");
    resolve(api.deleteDriver, "delete_fluid_audio_driver");
    resolve(api.newPlayer, "new_fluid_player");
    resolve(api.deletePlayer, "delete_fluid_player");
    resolve(api.addPiece, "fluid_player_add_mem");
    resolve(api.play, "fluid_player_play");
    resolve(api.stop, "fluid_player_stop");
    resolve(api.status, "fluid_player_get_status");
    resolve(api.setLoop, "fluid_player_set_loop");
    resolve(api.setTickCallback, "fluid_player_set_tick_callback");
    resolve(api.setLogFunction, "fluid_set_log_function");
    return resolve.complete() ? std::optional<FluidApi>(api) : std::nullopt;
}

}  // namespace orvanta
