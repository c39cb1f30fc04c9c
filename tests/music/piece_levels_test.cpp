// Each piece rendered through FluidSynth as the program plays it (24 kHz,
// 48 voices, reverb on, TimGM6mb), one group of voices at a time, and
// measured in windows of two seconds: the tune on top of every group, what
// lies under it neither drowning it nor dropping away, no moment much
// louder than the piece's middle and no stretch near silence, the join of
// the round included.
#include "pieces.h"
#include "score_midi.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvanta::music {
namespace {

constexpr int kRate = 24000;
const char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// The first seconds of a round are measured in the second round, where the
// last notes of the one before still ring into them.
constexpr double kLead = 8;
constexpr double kWindow = 2;
constexpr double kHop = 0.5;
constexpr double kShort = 0.25;  // windows in which a stretch of near silence is looked for

// Power (left squared plus right squared) of one round, sample by sample,
// in the round's own time.
using Signal = std::vector<float>;

struct Filter {
    fluid_synth_t* synth;
    std::set<int> channels;
};

// Every event reaches the synthesiser but the notes of the other groups.
int onlyTheGroup(void* data, fluid_midi_event_t* event)
{
    auto* filter = static_cast<Filter*>(data);
    const int type = fluid_midi_event_get_type(event);
    if ((type == 0x90 || type == 0x80) && !filter->channels.count(fluid_midi_event_get_channel(event)))
        return FLUID_OK;
    return fluid_synth_handle_midi_event(filter->synth, event);
}

// As the program's engine sets FluidSynth up (media/fluid_engine.cpp).
fluid_settings_t* engineSettings()
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.polyphony", 48);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "player.reset-synth", 0);
    return settings;
}

// Left and right of a stereo rendering, as a sum of their squares.
std::vector<float> renderLooped(const std::string& midi, const std::set<int>& channels, long frames)
{
    fluid_settings_t* settings = engineSettings();
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<float> power;
    if (fluid_synth_sfload(synth, kSoundFont, 1) != FLUID_FAILED) {
        Filter filter{synth, channels};
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_set_playback_callback(player, onlyTheGroup, &filter);
        fluid_player_add_mem(player, midi.data(), midi.size());
        fluid_player_set_loop(player, -1);
        fluid_player_play(player);
        std::vector<float> left(1024), right(1024);
        power.reserve(std::size_t(frames));
        while (long(power.size()) < frames) {
            fluid_synth_write_float(synth, 1024, left.data(), 0, 1, right.data(), 0, 1);
            for (std::size_t i = 0; i < left.size(); ++i)
                power.push_back(left[i] * left[i] + right[i] * right[i]);
        }
        fluid_player_stop(player);
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return power;
}

// One round in its own time: from the lead on out of the first round, the
// beginning out of the second.
Signal oneRound(const std::vector<float>& looped, long round)
{
    const long lead = long(kLead * kRate);
    Signal signal(static_cast<std::size_t>(round));
    for (long i = 0; i < round; ++i)
        signal[std::size_t(i)] = looped[std::size_t(i >= lead ? i : round + i)];
    return signal;
}

// Decibels of windows of `seconds` starting every `hop` seconds, round the join.
std::vector<double> levels(const Signal& s, double seconds, double hop)
{
    const long n = long(s.size()), width = long(seconds * kRate), step = long(hop * kRate);
    std::vector<double> db;
    for (long from = 0; from < n; from += step) {
        double sum = 0;
        for (long i = from; i < from + width; ++i)
            sum += s[std::size_t(i % n)];
        db.push_back(10 * std::log10(sum / double(width) + 1e-12));
    }
    return db;
}

struct Rendered {
    Score score;
    long round;
    std::map<Part, Signal> groups;
    Signal under;  // every group but the tune
    Signal whole;
};

Rendered render(const Score& score)
{
    Rendered r{score, long(score.seconds(score.length) * kRate), {}, {}, {}};
    const std::string midi = midiBytes(score);
    const long frames = r.round + long(kLead * kRate);
    for (const Instrument& i : score.instruments) {
        if (r.groups.count(i.part))
            continue;
        const std::vector<int> channels = score.channelsOf(i.part);
        r.groups[i.part] = oneRound(renderLooped(midi, {channels.begin(), channels.end()}, frames), r.round);
    }
    r.under.assign(std::size_t(r.round), 0);
    r.whole.assign(std::size_t(r.round), 0);
    for (const auto& [part, signal] : r.groups)
        for (std::size_t i = 0; i < signal.size(); ++i) {
            // Groups rendered apart add up as they sound together: sound
            // pressures, not powers, but within a window the groups'
            // waves are unrelated and their powers add.
            if (part != Part::Tune)
                r.under[i] += signal[i];
            r.whole[i] += signal[i];
        }
    return r;
}

// Windows in which the tune sounds for three quarters of the window or
// more: those that hold the tune's entry after the opening or its last
// note before the close are measured only as a whole.
std::vector<bool> tuneWindows(const Score& score, std::size_t count)
{
    const double secondsPerTick = score.seconds(1);
    const double round = score.seconds(score.length);
    std::vector<bool> sounding(count);
    for (std::size_t w = 0; w < count; ++w) {
        const double from = double(w) * kHop;
        double covered = 0;
        for (const Note& n : score.notes) {
            if (n.part != Part::Tune)
                continue;
            for (double shift : {0.0, round}) {
                const double a = n.start * secondsPerTick + shift, b = n.end() * secondsPerTick + shift;
                covered += std::max(0.0, std::min(b, from + kWindow) - std::max(a, from));
            }
        }
        sounding[w] = covered >= 0.75 * kWindow;
    }
    return sounding;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The longest run of short windows, round the join, more than `depth` dB under `level`.
double longestQuiet(const Signal& whole, double level, double depth)
{
    const std::vector<double> db = levels(whole, kShort, kShort);
    std::size_t longest = 0, run = 0;
    for (std::size_t i = 0; i < 2 * db.size(); ++i) {
        run = db[i % db.size()] < level - depth ? run + 1 : 0;
        longest = std::max(longest, std::min(run, db.size()));
    }
    return double(longest) * kShort;
}

std::string atSeconds(const Score& score, double seconds)
{
    return score.where(int(seconds / score.seconds(1)));
}

// Where in the piece the windows failing a check lie, the first few of them.
class Misses {
public:
    explicit Misses(const Score& score) : score_(score) {}
    void check(bool ok, std::size_t window, double value)
    {
        if (ok)
            return;
        if (++count_ <= 4)
            text_ += " " + atSeconds(score_, double(window) * kHop) + " (" + std::to_string(value) + " dB)";
    }
    int count() const { return count_; }
    std::string where() const { return text_; }

private:
    const Score& score_;
    int count_ = 0;
    std::string text_;
};

class PieceLevels : public ::testing::TestWithParam<int> {};

TEST_P(PieceLevels, TuneOnTopAndNoSilence)
{
    const Score score = allPieces()[std::size_t(GetParam())];
    const Rendered r = render(score);
    const std::vector<double> tune = levels(r.groups.at(Part::Tune), kWindow, kHop);
    const std::vector<double> under = levels(r.under, kWindow, kHop);
    const std::vector<double> whole = levels(r.whole, kWindow, kHop);
    const std::vector<bool> sounding = tuneWindows(score, tune.size());

    std::string summary = score.file + ": the tune over";
    for (const auto& [part, signal] : r.groups) {
        if (part == Part::Tune)
            continue;
        const std::vector<double> group = levels(signal, kWindow, kHop);
        Misses misses(score);
        double least = 1e9;
        for (std::size_t w = 0; w < tune.size(); ++w)
            if (sounding[w]) {
                least = std::min(least, tune[w] - group[w]);
                misses.check(tune[w] - group[w] >= 6, w, tune[w] - group[w]);
            }
        EXPECT_EQ(misses.count(), 0) << score.file << ": the tune less than 6 dB over the " << partName(part) << " at"
                                     << misses.where();
        summary += std::string(" ") + partName(part) + " " + std::to_string(least).substr(0, 4);
    }
    Misses misses(score);
    double least = 1e9, most = -1e9;
    for (std::size_t w = 0; w < tune.size(); ++w)
        if (sounding[w]) {
            const double below = tune[w] - under[w];
            least = std::min(least, below), most = std::max(most, below);
            misses.check(below >= 8 && below <= 14, w, below);
        }
    EXPECT_EQ(misses.count(), 0) << score.file << ": what lies under the tune not 8 to 14 dB under it at"
                                 << misses.where();

    const double middle = median(whole);
    const auto loudest = std::max_element(whole.begin(), whole.end());
    EXPECT_LE(*loudest - middle, 4.0) << score.file << ": loudest at "
                                      << atSeconds(score, double(loudest - whole.begin()) * kHop);
    const double quiet = longestQuiet(r.whole, middle, 20);
    EXPECT_LT(quiet, 3.0) << score.file << ": near silence";
    std::printf("%s dB; under it %.1f to %.1f dB; loudest window %.1f dB over the median; quietest stretch %.2f s\n",
                summary.c_str(), least, most, *loudest - middle, quiet);
}

INSTANTIATE_TEST_SUITE_P(EachPiece, PieceLevels, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(1, char('a' + info.param)); });

}  // namespace
}  // namespace orvanta::music
