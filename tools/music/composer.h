// Lays a piece out from its plan: the tune as written in numbered notation,
// the harmony a bar at a time, and for each section its texture. The
// chords are voiced so that each voice moves as little as it can, the bass
// picks the chord's root or an inversion that moves by step and never
// doubles the tune's fifths or octaves, and a note of the accompaniment
// that would rub against the tune gives way to another note of its chord.
//
// Tunes: 1..7 are the degrees of the section's key from its tonic, # and b
// raise and lower a degree by a semitone, ' raises a note an octave and ,
// lowers it; 0 is a rest. A note lasts one unit of the piece (a crotchet,
// or a quaver in 6/8); _ halves it, = quarters it, a trailing . adds half
// of it again, and - on its own holds the note before it for one more unit.
// | marks the bars.
//
// Harmony: a bar at a time, the degree the chord stands on, its triad in
// the key unless M (major), m (minor) or d (diminished) follows; a bar of
// several chords joins them with dots and shares its length evenly among
// them.
#pragma once

#include "score.h"

#include <string>
#include <vector>

namespace orvanta::music {

// How the accompaniment lays a chord out in time.
struct Figure {
    int step;  // ticks from one element to the next
    // Each element: the notes it strikes, as indices into the chord's
    // voicing (0 to 2, lowest first; 3 to 5 the same an octave up). None: silent.
    std::vector<std::vector<int>> pattern;
    int length;  // ticks a note sounds; more than the step lets it ring
};

struct SectionPlan {
    std::string name;
    Key key;
    std::string tune;
    std::string harmony;
    int tuneChannel;
    int loudness;  // velocity of the tune
    int under;     // velocity of the voices under it
    const Figure* figure = nullptr;
    int figureChannel = -1;
    bool pad = true;
    bool counter = false;
    int bassStep = 0;    // ticks between bass notes within a chord; 0: one a chord
    int bassLength = 0;  // ticks a bass note sounds; 0: up to the next
    int octave = 0;      // the tune moved by octaves
    bool ornamented = false;
};

struct Range {
    int low;
    int high;
};

struct PiecePlan {
    std::string file;
    Metre metre;
    int quartersPerMinute;
    int unit;  // ticks of a plain note of the tune
    std::vector<Instrument> instruments;
    Range chords;  // where the voicings lie
    Range bass;
    Range counter;
    bool legato;  // the tune's notes touch, as a wind or a bow plays them
    int swell;    // how far the tune's expression rises to a phrase's peak
    int evening;  // half the velocity a semitone higher takes off a note of the tune
    std::vector<SectionPlan> sections;
};

Score compose(const PiecePlan& plan);

}  // namespace orvanta::music
