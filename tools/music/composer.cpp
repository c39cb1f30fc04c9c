#include "composer.h"

#include "music_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace orvanta::music {

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::invalid_argument(what);
}

int pitchClass(int pitch)
{
    return (pitch % 12 + 12) % 12;
}

// ---- the tune as written

struct Written {
    int pitch;  // -1: a rest
    int ticks;
};

Written parseNote(const std::string& token, const Key& key, int unit)
{
    int ticks = unit;
    int octave = 0;
    int shift = 0;
    const int degree = token[0] - '0';
    if (degree < 0 || degree > 7)
        fail("bad note " + token);
    for (std::size_t i = 1; i < token.size(); ++i) {
        switch (token[i]) {
        case '\'': ++octave; break;
        case ',': --octave; break;
        case '#': ++shift; break;
        case 'b': --shift; break;
        case '_': ticks /= 2; break;
        case '=': ticks /= 4; break;
        case '.': ticks += ticks / 2; break;
        default: fail("bad note " + token);
        }
    }
    return {degree == 0 ? -1 : key.pitch(degree, octave) + shift, ticks};
}

std::vector<Written> parseTune(const std::string& text, const Key& key, int unit)
{
    std::vector<Written> notes;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        if (token == "|")
            continue;
        if (token == "-") {
            if (notes.empty())
                fail("a hold before any note");
            notes.back().ticks += unit;
            continue;
        }
        notes.push_back(parseNote(token, key, unit));
    }
    return notes;
}

// ---- chords

struct Chord {
    std::array<int, 3> classes;  // root, third, fifth
    int start;
    int ticks;

    int end() const { return start + ticks; }
    bool holds(int pitch) const
    {
        return std::find(classes.begin(), classes.end(), pitchClass(pitch)) != classes.end();
    }
    bool diminished() const { return pitchClass(classes[2] - classes[0]) == 6; }
};

Chord parseChord(const std::string& token, const Key& key, int start, int ticks)
{
    const int degree = token[0] - '0';
    if (degree < 1 || degree > 7 || token.size() > 2)
        fail("bad chord " + token);
    const int root = key.pitch(degree);
    int third = key.pitch(degree + 2) - root;
    int fifth = key.pitch(degree + 4) - root;
    if (token.size() == 2) {
        switch (token[1]) {
        case 'M': third = 4, fifth = 7; break;
        case 'm': third = 3, fifth = 7; break;
        case 'd': third = 3, fifth = 6; break;
        default: fail("bad chord " + token);
        }
    }
    return {{pitchClass(root), pitchClass(root + third), pitchClass(root + fifth)}, start, ticks};
}

std::vector<Chord> parseHarmony(const std::string& text, const Key& key, int start, int barTicks)
{
    std::vector<Chord> chords;
    std::istringstream in(text);
    int at = start;
    for (std::string bar; in >> bar;) {
        if (bar == "|")
            continue;
        std::vector<std::string> parts;
        std::istringstream split(bar);
        for (std::string part; std::getline(split, part, '.');)
            parts.push_back(part);
        for (const std::string& part : parts) {
            chords.push_back(parseChord(part, key, at, barTicks / int(parts.size())));
            at += barTicks / int(parts.size());
        }
    }
    return chords;
}

// ---- what the tune asks of the voices under it

class TuneView {
public:
    TuneView(const Score& score) : score_(score)
    {
        for (const Note& n : score.notes)
            if (n.part == Part::Tune)
                notes_.push_back(&n);
        std::sort(notes_.begin(), notes_.end(), [](const Note* a, const Note* b) { return a->start < b->start; });
    }

    // A note that would rub against the tune, as the checks hear it.
    bool rubs(const Note& n) const
    {
        for (const Note* t : notes_) {
            if (t->start >= n.end())
                break;
            if (!semitoneApart(t->pitch, n.pitch))
                continue;
            const int overlap = std::min(t->end(), n.end()) - std::max(t->start, n.start);
            if (overlap >= score_.metre.beatTicks || (exposedTuneNote(score_, *t) && heardTogether(score_, *t, n)))
                return true;
        }
        return false;
    }

    const Note* at(int tick) const
    {
        for (const Note* t : notes_)
            if (t->start <= tick && tick < t->end())
                return t;
        return nullptr;
    }

    int lastStartBefore(int tick) const
    {
        int last = -1;
        for (const Note* t : notes_)
            if (t->start < tick)
                last = t->start;
        return last;
    }

    int lowestDuring(int from, int to) const
    {
        int lowest = 128;
        for (const Note* t : notes_)
            if (t->start < to && t->end() > from)
                lowest = std::min(lowest, t->pitch);
        return lowest;
    }

private:
    const Score& score_;
    std::vector<const Note*> notes_;
};

// The nearest note of the chord to the one wanted that does not rub
// against the tune; none when every one would.
std::optional<Note> givingWay(Note n, const Chord& chord, const TuneView& tune)
{
    for (int distance = 0; distance <= 7; ++distance)
        for (int pitch : {n.pitch - distance, n.pitch + distance}) {
            Note moved = n;
            moved.pitch = pitch;
            if (chord.holds(pitch) && !tune.rubs(moved))
                return moved;
        }
    return std::nullopt;
}

// ---- voicing the chords

using Voicing = std::array<int, 3>;

std::vector<Voicing> voicings(const Chord& c, Range range)
{
    std::vector<Voicing> all;
    for (int low = range.low; low <= range.high; ++low) {
        if (!c.holds(low))
            continue;
        for (int mid = low + 1; mid <= low + 12; ++mid) {
            if (!c.holds(mid) || pitchClass(mid) == pitchClass(low))
                continue;
            for (int top = mid + 1; top <= std::min(mid + 12, range.high); ++top)
                if (c.holds(top) && pitchClass(top) != pitchClass(low) && pitchClass(top) != pitchClass(mid))
                    all.push_back({low, mid, top});
        }
    }
    return all;
}

class Composer {
public:
    Composer(const PiecePlan& plan) : plan_(plan) {}

    Score compose()
    {
        score_ = Score{plan_.file, plan_.metre, plan_.quartersPerMinute, plan_.instruments, {}, {}, {}, 0};
        int at = 0;
        for (const SectionPlan& s : plan_.sections) {
            const int end = layTune(s, at);
            score_.sections.push_back({s.name, at, end, s.key});
            at = end;
        }
        score_.length = at;
        const TuneView tune(score_);
        std::vector<std::vector<Chord>> harmonies;
        std::vector<BassSlot> slots;
        for (std::size_t i = 0; i < plan_.sections.size(); ++i) {
            harmonies.push_back(harmony(plan_.sections[i], score_.sections[i]));
            const std::vector<BassSlot> more = bassSlots(plan_.sections[i], harmonies.back());
            slots.insert(slots.end(), more.begin(), more.end());
        }
        std::vector<Note> under = layBass(slots, tune);
        for (std::size_t i = 0; i < plan_.sections.size(); ++i)
            layChords(plan_.sections[i], harmonies[i], tune, under);
        tieHeldNotes(under);
        score_.notes.insert(score_.notes.end(), under.begin(), under.end());
        return score_;
    }

private:
    int channelOf(Part part) const
    {
        const std::vector<int> channels = score_.channelsOf(part);
        if (channels.empty())
            fail(plan_.file + ": no instrument plays the " + partName(part));
        return channels.front();
    }

    int barTicks() const { return plan_.metre.barTicks(); }
    int beat() const { return plan_.metre.beatTicks; }

    // ---- the tune

    int upperNeighbour(const Key& key, int pitch) const
    {
        for (int step : {1, 2}) {
            const int above = pitchClass(pitch + step - key.tonic);
            if (std::find(key.mode->steps.begin(), key.mode->steps.end(), above) != key.mode->steps.end())
                return pitch + step;
        }
        return pitch + 2;
    }

    // The instruments of the tune sound louder high than low: a note is
    // struck the softer the higher it lies above the middle of its section.
    int tuneVelocity(const SectionPlan& s, int at, int pitch, int middle) const
    {
        const int accent = at % barTicks() == 0 ? 6 : score_.onStrongBeat(at) ? 3 : 0;
        return std::clamp(s.loudness + accent - plan_.evening * (pitch - middle) / 2, 1, 127);
    }

    static int middlePitch(const std::vector<Written>& tune)
    {
        int sum = 0, count = 0;
        for (const Written& w : tune)
            if (w.pitch >= 0)
                sum += w.pitch, ++count;
        return count ? sum / count : 0;
    }

    void addTuneNote(const SectionPlan& s, int at, int ticks, int pitch, int velocity)
    {
        score_.notes.push_back({Part::Tune, s.tuneChannel, pitch, at, ticks, velocity});
    }

    int layTune(const SectionPlan& s, int start)
    {
        int at = start;
        std::vector<std::pair<int, int>> phrase;  // start and pitch of each note
        const std::vector<Written> tune = parseTune(s.tune, s.key, plan_.unit);
        const int middle = middlePitch(tune) + 12 * s.octave;
        for (const Written& w : tune) {
            if (w.pitch < 0) {
                swell(s, phrase, at);
                phrase.clear();
                at += w.ticks;
                continue;
            }
            const int pitch = w.pitch + 12 * s.octave;
            const int sounding = plan_.legato ? w.ticks : w.ticks - plan_.unit / 8;
            const int velocity = tuneVelocity(s, at, pitch, middle);
            if (s.ornamented && w.ticks >= 2 * beat()) {
                const int turn = beat() / 4;
                addTuneNote(s, at, turn, pitch, velocity);
                addTuneNote(s, at + turn, turn, upperNeighbour(s.key, pitch), velocity - 6);
                addTuneNote(s, at + 2 * turn, sounding - 2 * turn, pitch, velocity - 3);
            } else {
                addTuneNote(s, at, sounding, pitch, velocity);
            }
            phrase.emplace_back(at, pitch);
            at += w.ticks;
        }
        swell(s, phrase, at);
        return at;
    }

    // The band's expression rises with the tune towards the phrase's
    // highest note and falls away from it to the phrase's end.
    void swell(const SectionPlan& s, const std::vector<std::pair<int, int>>& phrase, int end)
    {
        if (phrase.empty())
            return;
        const int start = phrase.front().first;
        const auto peak = std::max_element(phrase.begin(), phrase.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const int top = std::max(peak->first, start + 1);
        for (int at = start; at < end; at += beat()) {
            const double rise = at <= top ? double(at - start) / (top - start) : double(end - at) / (end - top);
            const int value = std::clamp(100 - plan_.swell + int(2 * plan_.swell * rise + 0.5), 0, 127);
            for (const Instrument& i : plan_.instruments)
                if (i.part != Part::Tune || i.channel == s.tuneChannel)
                    score_.controllers.push_back({i.channel, at, 11, value});
        }
    }

    // ---- under the tune

    std::vector<Chord> harmony(const SectionPlan& s, const Section& section) const
    {
        std::vector<Chord> chords = parseHarmony(s.harmony, s.key, section.start, barTicks());
        const int harmonyEnd = chords.empty() ? section.start : chords.back().end();
        if (harmonyEnd != section.end || (section.end - section.start) % barTicks() != 0)
            fail(plan_.file + ": " + s.name + ": the tune lasts " + std::to_string(section.end - section.start) +
                 " ticks, the harmony " + std::to_string(harmonyEnd - section.start));
        return chords;
    }

    void layChords(const SectionPlan& s, const std::vector<Chord>& chords, const TuneView& tune,
                   std::vector<Note>& under)
    {
        for (const Chord& c : chords) {
            const Voicing v = voice(c, tune);
            if (s.pad)
                for (int pitch : v)
                    keep(Note{Part::Pad, channelOf(Part::Pad), pitch, c.start, c.ticks, s.under}, c, tune, under);
            if (s.figure)
                layFigure(s, c, v, tune, under);
            if (s.counter)
                layCounter(s, c, tune, under);
        }
    }

    void keep(const Note& n, const Chord& c, const TuneView& tune, std::vector<Note>& under)
    {
        const std::optional<Note> placed = givingWay(n, c, tune);
        // Two voices giving way to the same note play it once.
        if (placed && std::none_of(under.begin(), under.end(), [&](const Note& o) {
                return o.channel == placed->channel && o.pitch == placed->pitch && o.start == placed->start;
            }))
            under.push_back(*placed);
    }

    Voicing voice(const Chord& c, const TuneView& tune)
    {
        const int ceiling = tune.lowestDuring(c.start, c.end());
        const int centre = (plan_.chords.low + plan_.chords.high) / 2;
        int best = std::numeric_limits<int>::max();
        Voicing chosen{};
        for (const Voicing& v : voicings(c, plan_.chords)) {
            int cost = lastVoicing_ ? 0 : std::abs(v[1] - centre);
            for (std::size_t i = 0; i < 3; ++i) {
                if (lastVoicing_)
                    cost += std::abs(v[i] - (*lastVoicing_)[i]);
                if (tune.rubs(Note{Part::Pad, 0, v[i], c.start, c.ticks, 0}))
                    cost += 12;
            }
            cost += 3 * std::max(0, v[2] - (ceiling - 1));
            if (cost < best)
                best = cost, chosen = v;
        }
        if (best == std::numeric_limits<int>::max())
            fail(plan_.file + ": no voicing of a chord at " + score_.where(c.start));
        lastVoicing_ = chosen;
        return chosen;
    }

    // ---- the bass: the line of least cost over the whole piece

    struct BassSlot {
        const Chord* chord;
        int at;
        int length;
        bool struck;  // the chord begins here
        bool onRoot;  // a section begins or closes here
        int velocity;
        std::vector<int> pitches;
    };

    std::vector<BassSlot> bassSlots(const SectionPlan& s, const std::vector<Chord>& chords) const
    {
        std::vector<BassSlot> slots;
        for (std::size_t i = 0; i < chords.size(); ++i) {
            const Chord& c = chords[i];
            const int step = s.bassStep > 0 ? s.bassStep : c.ticks;
            for (int at = c.start; at < c.end(); at += step) {
                const int next = std::min(at + step, c.end());
                const int length = s.bassLength > 0 ? std::min(s.bassLength, next - at) : next - at;
                const bool onRoot = (i == 0 && at == c.start) || (i + 1 == chords.size() && next == c.end());
                BassSlot slot{&c, at, length, at == c.start, onRoot, s.under, {}};
                for (int pitch = plan_.bass.low; pitch <= plan_.bass.high; ++pitch)
                    if (c.holds(pitch) && !(c.diminished() && pitchClass(pitch) == c.classes[0]))
                        slot.pitches.push_back(pitch);
                slots.push_back(std::move(slot));
            }
        }
        return slots;
    }

    // Would the bass, moving from one note to the next, double the tune's fifths or octaves?
    static bool parallel(const TuneView& tune, const Note& last, const Note& now)
    {
        const int before = std::max(last.start, tune.lastStartBefore(now.start));
        const Note* tuneBefore = tune.at(before);
        const Note* tuneNow = tune.at(now.start);
        if (!tuneBefore || !tuneNow || last.end() <= before || tuneNow->pitch == tuneBefore->pitch ||
            now.pitch == last.pitch)
            return false;
        const int was = pitchClass(tuneBefore->pitch - last.pitch);
        return was == pitchClass(tuneNow->pitch - now.pitch) && (was == 0 || was == 7);
    }

    // Root position unless an inversion serves, the register's middle, and no rub against the tune.
    int noteCost(const BassSlot& slot, int pitch, const TuneView& tune) const
    {
        const Chord& c = *slot.chord;
        const int cls = pitchClass(pitch);
        int cost = cls == c.classes[0] ? 0 : cls == c.classes[1] ? 2 : slot.struck ? 7 : 1;
        if (slot.onRoot && cls != c.classes[0])
            cost += 15;
        cost += std::abs(pitch - (plan_.bass.low + plan_.bass.high) / 2) / 6;
        if (tune.rubs(Note{Part::Bass, 0, pitch, slot.at, slot.length, 0}))
            cost += 100;
        return cost;
    }

    // Steps rather than leaps, a new note within a chord, never parallels.
    static int moveCost(const BassSlot& from, int fromPitch, const BassSlot& to, int toPitch, const TuneView& tune)
    {
        const int leap = std::abs(toPitch - fromPitch);
        int cost = leap == 0 ? (to.struck ? 0 : 3) : leap <= 2 ? 0 : leap <= 4 ? 1 : leap <= 7 ? 2 : 4 + (leap - 7) / 2;
        if (parallel(tune, Note{Part::Bass, 0, fromPitch, from.at, from.length, 0},
                     Note{Part::Bass, 0, toPitch, to.at, to.length, 0}))
            cost += 1000;
        return cost;
    }

    std::vector<Note> layBass(const std::vector<BassSlot>& slots, const TuneView& tune) const
    {
        constexpr int kNever = std::numeric_limits<int>::max() / 4;
        std::vector<std::vector<int>> best(slots.size()), from(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const BassSlot& slot = slots[i];
            if (slot.pitches.empty())
                fail(plan_.file + ": no bass note for the chord at " + score_.where(slot.at));
            for (int pitch : slot.pitches) {
                int cost = kNever, previous = -1;
                if (i == 0)
                    cost = 0;
                for (std::size_t k = 0; i > 0 && k < slots[i - 1].pitches.size(); ++k) {
                    const int c = best[i - 1][k] + moveCost(slots[i - 1], slots[i - 1].pitches[k], slot, pitch, tune);
                    if (c < cost)
                        cost = c, previous = int(k);
                }
                best[i].push_back(cost + noteCost(slot, pitch, tune));
                from[i].push_back(previous);
            }
        }
        std::vector<Note> bass(slots.size());
        int k = int(std::min_element(best.back().begin(), best.back().end()) - best.back().begin());
        for (std::size_t i = slots.size(); i-- > 0;) {
            const BassSlot& slot = slots[i];
            bass[i] = {Part::Bass, channelOf(Part::Bass), slot.pitches[std::size_t(k)],
                       slot.at,    slot.length,           slot.velocity};
            k = from[i][std::size_t(k)];
        }
        return bass;
    }

    void layFigure(const SectionPlan& s, const Chord& c, const Voicing& v, const TuneView& tune,
                   std::vector<Note>& under)
    {
        const Figure& f = *s.figure;
        const int bar = barTicks();
        for (int at = c.start; at < c.end(); at += f.step) {
            const std::vector<int>& element = f.pattern[std::size_t((at % bar) / f.step) % f.pattern.size()];
            const int accent = at % bar == 0 ? 6 : at % beat() == 0 ? 2 : -2;
            const int ring = std::min({f.length, c.end() - at + beat() / 4 - 1, score_.length - at});
            for (int index : element) {
                const int pitch = v[std::size_t(index % 3)] + 12 * (index / 3);
                keep(Note{Part::Accompaniment, s.figureChannel, pitch, at, ring, s.under + accent}, c, tune, under);
            }
        }
    }

    void layCounter(const SectionPlan& s, const Chord& c, const TuneView& tune, std::vector<Note>& under)
    {
        int best = std::numeric_limits<int>::max();
        int chosen = -1;
        for (int pitch = plan_.counter.low; pitch <= plan_.counter.high; ++pitch) {
            if (!c.holds(pitch))
                continue;
            const Note n{Part::Counter, 0, pitch, c.start, c.ticks, 0};
            const Note* above = tune.at(c.start);
            int cost = lastCounter_ ? std::abs(pitch - *lastCounter_) : 0;
            for (int at = c.start; at < c.end(); at += beat() / 2)
                if (const Note* t = tune.at(at); t && std::abs(t->pitch - pitch) < 3)
                    cost += 6;
            if (above && pitch >= above->pitch)
                cost += 10;
            if (tune.rubs(n))
                cost += 100;
            if (cost < best)
                best = cost, chosen = pitch;
        }
        lastCounter_ = chosen;
        keep(Note{Part::Counter, channelOf(Part::Counter), chosen, c.start, c.ticks, s.under}, c, tune, under);
    }

    // A note the next chord keeps sounds on instead of being struck again.
    static void tieHeldNotes(std::vector<Note>& notes)
    {
        std::vector<Note> tied;
        std::vector<bool> taken(notes.size(), false);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (taken[i])
                continue;
            Note n = notes[i];
            if (n.part == Part::Pad || n.part == Part::Counter)
                for (std::size_t j = i + 1; j < notes.size(); ++j)
                    if (!taken[j] && notes[j].channel == n.channel && notes[j].pitch == n.pitch &&
                        notes[j].start == n.end()) {
                        n.ticks += notes[j].ticks;
                        taken[j] = true;
                    }
            tied.push_back(n);
        }
        notes = std::move(tied);
    }

    const PiecePlan& plan_;
    Score score_;
    std::optional<Voicing> lastVoicing_;
    std::optional<int> lastCounter_;
};

}  // namespace

Score compose(const PiecePlan& plan)
{
    return Composer(plan).compose();
}

}  // namespace orvanta::music
