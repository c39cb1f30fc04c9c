// The rules the pieces keep: each shown to find the one fault it names in
// a score of two bars made by hand, and the four pieces keeping them all.
#include "composer.h"
#include "music_rules.h"
#include "pieces.h"
#include "score_midi.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvanta::music {
namespace {

const Key kCMajor{72, &kMajor};

struct Written {
    Part part;
    int pitch;
    int start;  // ticks
    int ticks;
};

constexpr int kBeat = kTicksPerQuarter;
constexpr int kBar = 4 * kBeat;

// Two bars of 4/4 in C major; each part on a channel of its own.
Score handMade(const std::vector<Written>& notes)
{
    Score score{"hand-made", {4, 4, kBeat, {0, 2 * kBeat}},         60,      {}, {},
                {},          {{"both bars", 0, 2 * kBar, kCMajor}}, 2 * kBar};
    for (const Written& w : notes)
        score.notes.push_back({w.part, int(w.part), w.pitch, w.start, w.ticks, 80});
    return score;
}

using Rule = std::vector<Fault> (*)(const Score&);

const struct {
    const char* name;
    Rule rule;
} kRules[] = {
    {"tune against harmony", tuneClashes},
    {"lasting semitone", lastingSemitones},
    {"root-position diminished triad", rootPositionDiminished},
    {"parallel fifths or octaves", parallelFifthsAndOctaves},
    {"section key", sectionKeys},
};

// The second bar, the same in most cases: a third between tune and bass on the tonic.
std::vector<Written> withClose(std::vector<Written> firstBar)
{
    firstBar.push_back({Part::Tune, 76, kBar, kBar});
    firstBar.push_back({Part::Bass, 48, kBar, kBar});
    return firstBar;
}

const struct Case {
    const char* what;
    const char* rule;  // the one rule it breaks; none for a score that keeps them all
    std::vector<Written> notes;
} kCases[] = {
    {"a fifth over the tonic chord", nullptr,
     withClose({{Part::Tune, 79, 0, kBar}, {Part::Pad, 64, 0, kBar}, {Part::Bass, 48, 0, kBar}})},
    {"a passing quaver a semitone over the chord's third, off the beat", nullptr,
     withClose({{Part::Tune, 79, 0, kBeat + kBeat / 2},
                {Part::Tune, 77, kBeat + kBeat / 2, kBeat / 2},
                {Part::Tune, 79, 2 * kBeat, 2 * kBeat},
                {Part::Pad, 64, 0, kBar},
                {Part::Bass, 48, 0, kBar}})},
    {"a quaver on the downbeat a minor ninth over the chord's third", "tune against harmony",
     withClose({{Part::Tune, 77, 0, kBeat / 2},
                {Part::Tune, 79, kBeat / 2, kBar - kBeat / 2},
                {Part::Pad, 64, 0, kBar},
                {Part::Bass, 48, 0, kBar}})},
    {"a crotchet off the downbeat over a third struck under it", "tune against harmony",
     withClose({{Part::Tune, 79, 0, kBeat},
                {Part::Tune, 77, kBeat, kBeat},
                {Part::Tune, 79, 2 * kBeat, 2 * kBeat},
                {Part::Accompaniment, 64, kBeat, 3 * kBeat / 4},
                {Part::Bass, 48, 0, kBar}})},
    {"a minor second held between the accompaniment and the pad", "lasting semitone",
     withClose({{Part::Tune, 79, 0, kBar},
                {Part::Pad, 64, 0, kBar},
                {Part::Accompaniment, 65, 0, 2 * kBeat},
                {Part::Bass, 48, 0, kBar}})},
    {"a minor ninth held between the bass and the pad", "lasting semitone",
     withClose({{Part::Tune, 79, 0, kBar}, {Part::Pad, 65, 0, 2 * kBeat}, {Part::Bass, 52, 0, kBar}})},
    {"the diminished triad over its root", "root-position diminished triad",
     withClose(
         {{Part::Tune, 74, 0, kBar}, {Part::Pad, 62, 0, kBar}, {Part::Pad, 65, 0, kBar}, {Part::Bass, 47, 0, kBar}})},
    {"the diminished triad over its third", nullptr,
     withClose(
         {{Part::Tune, 74, 0, kBar}, {Part::Pad, 59, 0, kBar}, {Part::Pad, 65, 0, kBar}, {Part::Bass, 50, 0, kBar}})},
    {"fifths rising together", "parallel fifths or octaves",
     withClose({{Part::Tune, 79, 0, 2 * kBeat},
                {Part::Tune, 81, 2 * kBeat, 2 * kBeat},
                {Part::Bass, 48, 0, 2 * kBeat},
                {Part::Bass, 50, 2 * kBeat, 2 * kBeat}})},
    {"octaves rising together", "parallel fifths or octaves",
     withClose({{Part::Tune, 72, 0, 2 * kBeat},
                {Part::Tune, 74, 2 * kBeat, 2 * kBeat},
                {Part::Bass, 48, 0, 2 * kBeat},
                {Part::Bass, 50, 2 * kBeat, 2 * kBeat}})},
    {"a fifth left by contrary motion to a seventh", nullptr,
     withClose({{Part::Tune, 79, 0, 2 * kBeat},
                {Part::Tune, 81, 2 * kBeat, 2 * kBeat},
                {Part::Bass, 48, 0, 2 * kBeat},
                {Part::Bass, 47, 2 * kBeat, 2 * kBeat}})},
    {"a B flat in C major", "section key",
     withClose({{Part::Tune, 79, 0, kBar},
                {Part::Pad, 64, 0, kBar},
                {Part::Accompaniment, 58, 0, kBeat},
                {Part::Bass, 48, 0, kBar}})},
    {"a section closing on the second degree",
     "section key",
     {{Part::Tune, 79, 0, kBar},
      {Part::Bass, 48, 0, kBar},
      {Part::Tune, 77, kBar, kBar},
      {Part::Bass, 50, kBar, kBar}}},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

class HandMadeScore : public ::testing::TestWithParam<Case> {};

TEST_P(HandMadeScore, BreaksOnlyTheRuleItNames)
{
    const Case& c = GetParam();
    const Score score = handMade(c.notes);
    for (const auto& rule : kRules) {
        const std::vector<Fault> faults = rule.rule(score);
        const bool broken = c.rule && std::string(c.rule) == rule.name;
        EXPECT_EQ(!faults.empty(), broken) << c.what << ": " << rule.name;
        for (const Fault& f : faults)
            EXPECT_EQ(f.rule, rule.name) << describe(score, f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandMadeScore, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(MusicRules, NameWhereTheFaultLies)
{
    const Score score = handMade(withClose({{Part::Tune, 79, 0, kBeat},
                                            {Part::Tune, 81, kBeat, 3 * kBeat},
                                            {Part::Bass, 48, 0, kBeat},
                                            {Part::Bass, 50, kBeat, 3 * kBeat}}));
    const std::vector<Fault> faults = parallelFifthsAndOctaves(score);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(describe(score, faults[0]), "hand-made, bar 1 beat 2: parallel fifths or octaves: fifths G5/C3 to A5/D3");
}

// A tune that holds the fourth over a major chord: the chord's third,
// which would sound a semitone under it, gives way.
TEST(Composer, VoicesUnderTheTuneGiveWayToIt)
{
    const Figure blocks{kBeat, {{0, 1, 2}}, kBeat};
    const PiecePlan plan{"given way",
                         {4, 4, kBeat, {0, 2 * kBeat}},
                         60,
                         kBeat,
                         {{0, Part::Tune, 73, 100, 64, 0},
                          {1, Part::Accompaniment, 46, 100, 64, 0},
                          {2, Part::Pad, 48, 100, 64, 0},
                          {3, Part::Bass, 42, 100, 64, 0},
                          {4, Part::Counter, 60, 100, 64, 0}},
                         {55, 71},
                         {36, 52},
                         {60, 70},
                         true,
                         4,
                         2,
                         {{.name = "held fourth",
                           .key = kCMajor,
                           .tune = "4 - - - | 3 - - -",
                           .harmony = "1 1",
                           .tuneChannel = 0,
                           .loudness = 90,
                           .under = 70,
                           .figure = &blocks,
                           .figureChannel = 1}}};
    const Score score = compose(plan);
    EXPECT_TRUE(musicFaults(score).empty());
    int thirds = 0;
    for (const Note& n : score.notes)
        if (n.part != Part::Tune && n.pitch % 12 == 4)
            ++thirds;
    EXPECT_GT(thirds, 0) << "the third sounds again under the tune's third";
    for (const Note& n : score.notes)
        EXPECT_FALSE(n.part != Part::Tune && n.pitch % 12 == 4 && n.start < kBar)
            << partName(n.part) << " " << pitchName(n.pitch) << " under the held fourth";
}

std::string committed(const std::string& file)
{
    std::ifstream in(ORVANTA_SOURCE_DIR "/resources/music/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Pieces, KeepEveryRule)
{
    for (const Score& score : allPieces())
        for (const Fault& fault : musicFaults(score))
            ADD_FAILURE() << describe(score, fault);
}

TEST(Pieces, AreTheCommittedFiles)
{
    for (const Score& score : allPieces())
        EXPECT_TRUE(midiBytes(score) == committed(score.file))
            << score.file << " differs from what the generator writes: run make resources";
}

}  // namespace
}  // namespace orvanta::music
