#include "score.h"

#include <algorithm>

namespace orvanta::music {

const Mode kMajor{"major", {0, 2, 4, 5, 7, 9, 11}, {}};
const Mode kMinor{"minor", {0, 2, 3, 5, 7, 8, 10}, {false, false, false, false, false, true, true}};
const Mode kDorian{"Dorian", {0, 2, 3, 5, 7, 9, 10}, {false, false, false, false, false, false, true}};

const char* partName(Part part)
{
    switch (part) {
    case Part::Tune: return "tune";
    case Part::Counter: return "counter-line";
    case Part::Accompaniment: return "accompaniment";
    case Part::Pad: return "pad";
    case Part::Bass: return "bass";
    }
    return "?";
}

int Key::pitch(int degree, int octave) const
{
    const int steps = degree - 1;
    const int wrapped = ((steps % 7) + 7) % 7;
    const int octaves = (steps - wrapped) / 7 + octave;
    return tonic + mode->steps[std::size_t(wrapped)] + 12 * octaves;
}

bool Key::holds(int pitch) const
{
    const int above = ((pitch - tonic) % 12 + 12) % 12;
    for (std::size_t d = 0; d < 7; ++d)
        if (above == mode->steps[d] || (mode->raisable[d] && above == mode->steps[d] + 1))
            return true;
    return false;
}

std::string Key::name() const
{
    static const char* const kNames[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    return std::string(kNames[tonicClass()]) + " " + mode->name;
}

double Score::seconds(int ticks) const
{
    return double(ticks) / kTicksPerQuarter * 60.0 / quartersPerMinute;
}

bool Score::onStrongBeat(int tick) const
{
    const int inBar = tick % metre.barTicks();
    return std::find(metre.strongBeats.begin(), metre.strongBeats.end(), inBar) != metre.strongBeats.end();
}

std::string Score::where(int tick) const
{
    const int bar = tick / metre.barTicks() + 1;
    const int inBar = tick % metre.barTicks();
    std::string text = "bar ";
    text += std::to_string(bar);
    text += " beat ";
    text += std::to_string(inBar / metre.beatTicks + 1);
    if (inBar % metre.beatTicks != 0) {
        text += '+';
        text += std::to_string(inBar % metre.beatTicks);
    }
    return text;
}

std::vector<int> Score::channelsOf(Part part) const
{
    std::vector<int> channels;
    for (const Instrument& i : instruments)
        if (i.part == part)
            channels.push_back(i.channel);
    return channels;
}

std::string pitchName(int pitch)
{
    static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return kNames[pitch % 12] + std::to_string(pitch / 12 - 1);
}

}  // namespace orvanta::music
