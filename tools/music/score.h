// A piece as the generator writes it and the checks read it: every note
// with its voice group, pitch, start and length, the controllers, the
// instruments on their channels, and the sections with the keys they are in.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace orvanta::music {

constexpr int kTicksPerQuarter = 480;

// The groups of voices a piece is heard as: the tune, and what it is heard against.
enum class Part { Tune, Counter, Accompaniment, Pad, Bass };

const char* partName(Part part);

struct Mode {
    const char* name;
    std::array<int, 7> steps;  // semitones of the degrees above the tonic
    // Degrees that may also sound a semitone higher (the minor's sixth and
    // seventh, the leading note of a Dorian cadence).
    std::array<bool, 7> raisable;
};

extern const Mode kMajor;
extern const Mode kMinor;
extern const Mode kDorian;

struct Key {
    int tonic;  // MIDI note of degree 1 in the tune's octave
    const Mode* mode;

    int pitch(int degree, int octave = 0) const;  // degree 1..7, any octave
    bool holds(int pitch) const;                  // a note of the key, raised degrees included
    int tonicClass() const { return tonic % 12; }
    int dominantClass() const { return (tonic + mode->steps[4]) % 12; }
    std::string name() const;
};

struct Note {
    Part part;
    int channel;
    int pitch;
    int start;
    int ticks;
    int velocity;

    int end() const { return start + ticks; }
};

struct Controller {
    int channel;
    int at;
    int number;
    int value;
};

struct Instrument {
    int channel;
    Part part;
    int program;  // General MIDI, from 0
    int volume;
    int pan;
    int reverb;
};

struct Section {
    std::string name;
    int start;
    int end;
    Key key;
};

struct Metre {
    int numerator;
    int denominator;
    int beatTicks;                 // a crotchet, or a dotted crotchet in 6/8
    std::vector<int> strongBeats;  // ticks into the bar
    int barTicks() const { return numerator * kTicksPerQuarter * 4 / denominator; }
};

struct Score {
    std::string file;
    Metre metre;
    int quartersPerMinute;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    std::vector<Controller> controllers;
    std::vector<Section> sections;
    int length;  // ticks of one round; the piece begins again here

    double seconds(int ticks) const;
    bool onStrongBeat(int tick) const;
    std::string where(int tick) const;  // "bar 14 beat 1"
    std::vector<int> channelsOf(Part part) const;
};

std::string pitchName(int pitch);  // "F#5"

}  // namespace orvanta::music
