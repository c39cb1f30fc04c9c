#include "music_rules.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace orvanta::music {

namespace {

int overlap(const Note& a, const Note& b)
{
    return std::min(a.end(), b.end()) - std::max(a.start, b.start);
}

std::string noteName(const Note& n)
{
    return pitchName(n.pitch) + " (" + partName(n.part) + ")";
}

std::vector<const Note*> notesOf(const Score& score, Part part)
{
    std::vector<const Note*> notes;
    for (const Note& n : score.notes)
        if (n.part == part)
            notes.push_back(&n);
    std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return a->start < b->start; });
    return notes;
}

const Note* soundingAt(const std::vector<const Note*>& notes, int tick)
{
    for (const Note* n : notes)
        if (n->start <= tick && tick < n->end())
            return n;
    return nullptr;
}

}  // namespace

bool semitoneApart(int a, int b)
{
    return std::abs(a - b) % 12 == 1;
}

bool exposedTuneNote(const Score& score, const Note& tune)
{
    return score.onStrongBeat(tune.start) || tune.ticks >= score.metre.beatTicks;
}

bool heardTogether(const Score& score, const Note& a, const Note& b)
{
    return overlap(a, b) >= score.metre.beatTicks / 4;
}

std::vector<Fault> tuneClashes(const Score& score)
{
    std::vector<Fault> faults;
    for (const Note& tune : score.notes) {
        if (tune.part != Part::Tune || !exposedTuneNote(score, tune))
            continue;
        for (const Note& other : score.notes)
            if (other.part != Part::Tune && semitoneApart(tune.pitch, other.pitch) && heardTogether(score, tune, other))
                faults.push_back({"tune against harmony", std::max(tune.start, other.start),
                                  "tune " + pitchName(tune.pitch) + " against " + noteName(other)});
    }
    return faults;
}

std::vector<Fault> lastingSemitones(const Score& score)
{
    std::vector<Fault> faults;
    const auto& notes = score.notes;
    for (std::size_t i = 0; i < notes.size(); ++i)
        for (std::size_t j = i + 1; j < notes.size(); ++j)
            if (semitoneApart(notes[i].pitch, notes[j].pitch) && overlap(notes[i], notes[j]) >= score.metre.beatTicks)
                faults.push_back({"lasting semitone", std::max(notes[i].start, notes[j].start),
                                  noteName(notes[i]) + " against " + noteName(notes[j])});
    return faults;
}

std::vector<Fault> rootPositionDiminished(const Score& score)
{
    std::set<int> edges;
    for (const Note& n : score.notes)
        if (n.part != Part::Tune) {
            edges.insert(n.start);
            edges.insert(n.end());
        }
    std::vector<Fault> faults;
    std::optional<int> lastRoot;
    for (auto it = edges.begin(); it != edges.end() && std::next(it) != edges.end(); ++it) {
        const int from = *it, to = *std::next(it);
        std::set<int> classes;
        int lowest = 128;
        for (const Note& n : score.notes)
            if (n.part != Part::Tune && n.start <= from && to <= n.end()) {
                classes.insert(n.pitch % 12);
                lowest = std::min(lowest, n.pitch);
            }
        const int root = lowest % 12;
        const bool diminished =
            to - from >= score.metre.beatTicks / 4 && classes.count((root + 3) % 12) && classes.count((root + 6) % 12);
        if (diminished && lastRoot != root)
            faults.push_back({"root-position diminished triad", from,
                              "diminished triad on " + pitchName(lowest) + " with its root in the bass"});
        lastRoot = diminished ? std::optional<int>(root) : std::nullopt;
    }
    return faults;
}

std::vector<Fault> parallelFifthsAndOctaves(const Score& score)
{
    const std::vector<const Note*> tune = notesOf(score, Part::Tune);
    const std::vector<const Note*> bass = notesOf(score, Part::Bass);
    std::set<int> moments;
    for (const auto* voice : {&tune, &bass})
        for (const Note* n : *voice)
            moments.insert(n->start);
    std::vector<Fault> faults;
    const Note* lastTune = nullptr;
    const Note* lastBass = nullptr;
    for (int at : moments) {
        const Note* t = soundingAt(tune, at);
        const Note* b = soundingAt(bass, at);
        if (t && b && lastTune && lastBass && t->pitch != lastTune->pitch && b->pitch != lastBass->pitch) {
            const int before = (lastTune->pitch - lastBass->pitch) % 12;
            const int now = (t->pitch - b->pitch) % 12;
            if (before == now && (now == 0 || now == 7))
                faults.push_back({"parallel fifths or octaves", at,
                                  std::string(now == 0 ? "octaves " : "fifths ") + pitchName(lastTune->pitch) + "/" +
                                      pitchName(lastBass->pitch) + " to " + pitchName(t->pitch) + "/" +
                                      pitchName(b->pitch)});
        }
        lastTune = t;
        lastBass = b;
    }
    return faults;
}

std::vector<Fault> sectionKeys(const Score& score)
{
    std::vector<Fault> faults;
    for (const Section& s : score.sections) {
        const Note* lastBass = nullptr;
        for (const Note& n : score.notes) {
            if (n.start < s.start || n.start >= s.end)
                continue;
            if (!s.key.holds(n.pitch))
                faults.push_back(
                    {"section key", n.start, noteName(n) + " is not in " + s.key.name() + " (" + s.name + ")"});
            if (n.part == Part::Bass && (!lastBass || n.start >= lastBass->start))
                lastBass = &n;
        }
        const int close = lastBass ? lastBass->pitch % 12 : -1;
        if (close != s.key.tonicClass() && close != s.key.dominantClass())
            faults.push_back({"section key", lastBass ? lastBass->start : s.start,
                              s.name + " does not close on the tonic or the dominant of " + s.key.name()});
    }
    return faults;
}

std::vector<Fault> musicFaults(const Score& score)
{
    std::vector<Fault> all;
    for (auto rule : {tuneClashes, lastingSemitones, rootPositionDiminished, parallelFifthsAndOctaves, sectionKeys}) {
        std::vector<Fault> faults = rule(score);
        all.insert(all.end(), faults.begin(), faults.end());
    }
    return all;
}

std::string describe(const Score& score, const Fault& fault)
{
    return score.file + ", " + score.where(fault.at) + ": " + fault.rule + ": " + fault.what;
}

}  // namespace orvanta::music
