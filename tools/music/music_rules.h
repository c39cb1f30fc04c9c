// The rules every piece keeps, read note by note from its score. Each rule
// names what breaks it and where, so a piece that breaks one is mended
// where it is written.
#pragma once

#include "score.h"

#include <string>
#include <vector>

namespace orvanta::music {

struct Fault {
    std::string rule;
    int at;  // tick
    std::string what;
};

// A semitone or a minor ninth (or either an octave further) apart.
bool semitoneApart(int a, int b);
// Heard against the harmony: the tune's notes on a strong beat or held a beat or longer.
bool exposedTuneNote(const Score& score, const Note& tune);
// Sounding together long enough to be heard together: a quarter of a beat.
bool heardTogether(const Score& score, const Note& a, const Note& b);

std::vector<Fault> tuneClashes(const Score& score);
std::vector<Fault> lastingSemitones(const Score& score);
std::vector<Fault> rootPositionDiminished(const Score& score);
std::vector<Fault> parallelFifthsAndOctaves(const Score& score);
std::vector<Fault> sectionKeys(const Score& score);

// Every rule above.
std::vector<Fault> musicFaults(const Score& score);
std::string describe(const Score& score, const Fault& fault);

}  // namespace orvanta::music
