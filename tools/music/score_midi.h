// A score written as a standard MIDI file: a conductor track with the tempo,
// the metre and a marker where the round ends, then one track an instrument.
#pragma once

#include "score.h"

#include <string>

namespace orvanta::music {

std::string midiBytes(const Score& score);

}  // namespace orvanta::music
