#include "pieces.h"

#include "composer.h"

namespace orvanta::music {

namespace {

constexpr int kQuaver = kTicksPerQuarter / 2;
constexpr int kCrotchet = kTicksPerQuarter;
constexpr int kMinim = 2 * kTicksPerQuarter;
constexpr int kDottedCrotchet = 3 * kQuaver;

const Metre kCommonTime{4, 4, kCrotchet, {0, kMinim}};
const Metre kWaltzTime{3, 4, kCrotchet, {0}};
const Metre kSixEight{6, 8, kDottedCrotchet, {0, kDottedCrotchet}};

}  // namespace

// a: Morning. F major, 4/4, unhurried: a rondo. The flute's tune over
// flowing harp quavers; an episode in D minor on the clarinet over harp
// chords on the beat; the tune again, turned about its long notes; an
// episode in B flat over harp triplets with a horn's line under it, which
// closes on F and so leads home; the tune a last time with the horn, and a
// close that hands over to the opening bar.
Score morning()
{
    enum { kFlute, kClarinet, kHarp, kStrings, kCello, kHorn };
    const Key f{65, &kMajor};
    const Key d{62, &kMinor};
    const Key bFlat{70, &kMajor};
    static const Figure flowing{kQuaver, {{0}, {1}, {2}, {3}, {2}, {1}, {2}, {1}}, kCrotchet};
    static const Figure onTheBeat{kCrotchet, {{0}, {1, 2}, {3}, {1, 2}}, kCrotchet + kQuaver};
    static const Figure triplets{kTicksPerQuarter / 3, {{0}, {1}, {2}, {3}, {2}, {1}}, 2 * kTicksPerQuarter / 3};
    const std::string a = "5 - 1' 2' | 3' - 2'_ 1'_ 2' | 1' 6 5 6_ 7_ | 5 - - 0_ 5_ |"
                          " 3' - 4'_ 3'_ 2' | 1' - 6 1' | 2' 1' 7 2' | 1' - - 0_ 5_";
    const std::string aHarmony = "1 6.5 4.1 5 1.4 6 2.5 1";
    const std::string b = "5 - 1' 2' | 3' - 2' 1' | 7 - 6_ 5_ 6 | 5 - - 0_ 5_ |"
                          " 1' - 2'_ 3'_ 4' | 5' - 4' 3' | 2' 1' 7# 2' | 1' - - 0_ 3_";
    const std::string c = "3 4_ 5_ 6 5 | 4 - 3 2 | 1 2_ 3_ 4 3 | 2 - - 0_ 5,_ |"
                          " 3 4_ 5_ 6 1' | 7 6_ 5_ 6 - | 5 3 4 2 | 5 - - 0";
    return compose({
        "orvantaa.mid",
        kCommonTime,
        72,
        kCrotchet,
        {{kFlute, Part::Tune, 73, 112, 58, 50},
         {kClarinet, Part::Tune, 71, 108, 70, 50},
         {kHarp, Part::Accompaniment, 46, 48, 80, 45},
         {kStrings, Part::Pad, 48, 53, 44, 60},
         {kCello, Part::Bass, 42, 54, 56, 35},
         {kHorn, Part::Counter, 60, 46, 72, 55}},
        {48, 72},
        {33, 50},
        {58, 70},
        true,
        4,
        2,
        {
            {.name = "opening bar",
             .key = f,
             .tune = "0 - - -",
             .harmony = "1.5",
             .tuneChannel = kFlute,
             .loudness = 90,
             .under = 76,
             .figure = &flowing,
             .figureChannel = kHarp,
             .pad = false},
            {.name = "A",
             .key = f,
             .tune = a,
             .harmony = aHarmony,
             .tuneChannel = kFlute,
             .loudness = 92,
             .under = 76,
             .figure = &flowing,
             .figureChannel = kHarp,
             .bassStep = kMinim},
            {.name = "B, D minor",
             .key = d,
             .tune = b,
             .harmony = "1 6.4 3.6 5M 1.4 3.6 4.5M 1",
             .tuneChannel = kClarinet,
             .loudness = 92,
             .under = 74,
             .figure = &onTheBeat,
             .figureChannel = kHarp},
            {.name = "A turned",
             .key = f,
             .tune = a,
             .harmony = aHarmony,
             .tuneChannel = kFlute,
             .loudness = 92,
             .under = 76,
             .figure = &flowing,
             .figureChannel = kHarp,
             .bassStep = kMinim,
             .ornamented = true},
            {.name = "C, B flat major",
             .key = bFlat,
             .tune = c,
             .harmony = "1 4.5 6.2 5 1.4 5.2 1.5 5",
             .tuneChannel = kFlute,
             .loudness = 94,
             .under = 73,
             .figure = &triplets,
             .figureChannel = kHarp,
             .pad = false,
             .counter = true},
            {.name = "A with the horn",
             .key = f,
             .tune = a,
             .harmony = aHarmony,
             .tuneChannel = kFlute,
             .loudness = 94,
             .under = 74,
             .figure = &flowing,
             .figureChannel = kHarp,
             .counter = true,
             .bassStep = kMinim},
            {.name = "close",
             .key = f,
             .tune = "3' - 2' 7 | 1' - - -",
             .harmony = "4.5 1",
             .tuneChannel = kFlute,
             .loudness = 88,
             .under = 74,
             .figure = &flowing,
             .figureChannel = kHarp},
        },
    });
}

// b: River. D Dorian, 6/8, a slow rocking boat: song form, AABA and its
// bridge and last A once more. The oboe over the guitar's rocking figure;
// the bridge in F major over rising broken chords; then the bridge and
// the tune on the recorder, the last time with the clarinet under it.
Score river()
{
    enum { kOboe, kRecorder, kGuitar, kPad, kBass, kClarinet };
    const Key d{62, &kDorian};
    const Key f{65, &kMajor};
    static const Figure rocking{kQuaver, {{0}, {2}, {1}, {3}, {1}, {2}}, kQuaver + 60};
    static const Figure rising{kQuaver, {{0}, {1}, {2}, {3}, {2}, {1}}, kCrotchet};
    const std::string a = "5 - 6 1' - 2' | 3' - 2' 1' - - | 4' - 3' 2' - 1' | 5 - - - - 0 |"
                          " 5 - 6 1' - 2' | 3' - 4' 5' - 4' | 2' - 1' 7 - 5 | 1' - - - - 0";
    const std::string aHarmony = "1 3 4.7 5 1 3.4 4 1";
    const std::string a2 = "5 - 6 1' 2' 3' | 4' - 3' 2' - - | 3' - 2' 1' - 7 | 1' - - 5 - 0 |"
                           " 5 - 6 7 - 1' | 2' - 3' 4' - 3' | 2' - 1' 7 - 6 | 1' - - - - 0";
    const std::string a2Harmony = "1 4.7 3.5 5 1.7 7.4 5.4 1";
    const std::string bridge = "3' - 2' 1' - 5 | 6 - 1' 2' - 1' | 7 - 1' 2' - 3' | 2' - - 5 - 0 |"
                               " 3' - 4' 5' - 3' | 4' - 3' 2' - 1' | 7 - 1' 2' - 7 | 1' - - - - 0";
    const std::string bridgeHarmony = "1 6.2 5 5 1 4.2 5 1";
    return compose({
        "orvantab.mid",
        kSixEight,
        66,
        kQuaver,
        {{kOboe, Part::Tune, 68, 110, 62, 50},
         {kRecorder, Part::Tune, 74, 108, 54, 50},
         {kGuitar, Part::Accompaniment, 24, 61, 78, 40},
         {kPad, Part::Pad, 89, 50, 46, 60},
         {kBass, Part::Bass, 33, 76, 60, 30},
         {kClarinet, Part::Counter, 71, 63, 70, 50}},
        {50, 69},
        {33, 50},
        {60, 70},
        true,
        4,
        2,
        {
            {.name = "opening",
             .key = d,
             .tune = "0 - - - - - | 0 - - - - -",
             .harmony = "1 5",
             .tuneChannel = kOboe,
             .loudness = 86,
             .under = 78,
             .figure = &rocking,
             .figureChannel = kGuitar,
             .bassStep = kDottedCrotchet,
             .bassLength = kCrotchet},
            {.name = "A",
             .key = d,
             .tune = a,
             .harmony = aHarmony,
             .tuneChannel = kOboe,
             .loudness = 88,
             .under = 75,
             .figure = &rocking,
             .figureChannel = kGuitar,
             .bassStep = kDottedCrotchet,
             .bassLength = kCrotchet},
            {.name = "A again",
             .key = d,
             .tune = a2,
             .harmony = a2Harmony,
             .tuneChannel = kOboe,
             .loudness = 88,
             .under = 76,
             .figure = &rocking,
             .figureChannel = kGuitar,
             .bassStep = kDottedCrotchet,
             .bassLength = kCrotchet},
            {.name = "bridge, F major",
             .key = f,
             .tune = bridge,
             .harmony = bridgeHarmony,
             .tuneChannel = kOboe,
             .loudness = 90,
             .under = 76,
             .figure = &rising,
             .figureChannel = kGuitar},
            {.name = "A returns",
             .key = d,
             .tune = a,
             .harmony = aHarmony,
             .tuneChannel = kOboe,
             .loudness = 88,
             .under = 80,
             .figure = &rocking,
             .figureChannel = kGuitar,
             .bassStep = kDottedCrotchet,
             .bassLength = kCrotchet},
            {.name = "bridge on the recorder",
             .key = f,
             .tune = bridge,
             .harmony = bridgeHarmony,
             .tuneChannel = kRecorder,
             .loudness = 90,
             .under = 76,
             .figure = &rising,
             .figureChannel = kGuitar,
             .ornamented = true},
            {.name = "A on the recorder",
             .key = d,
             .tune = a2,
             .harmony = a2Harmony,
             .tuneChannel = kRecorder,
             .loudness = 88,
             .under = 73,
             .figure = &rocking,
             .figureChannel = kGuitar,
             .counter = true,
             .bassStep = kDottedCrotchet,
             .bassLength = kCrotchet},
            {.name = "close",
             .key = d,
             .tune = "3' - 2' 1' - 7 | 1' - - - - -",
             .harmony = "1.5 1",
             .tuneChannel = kRecorder,
             .loudness = 84,
             .under = 76,
             .figure = &rocking,
             .figureChannel = kGuitar,
             .bassStep = kDottedCrotchet,
             .bassLength = kCrotchet},
        },
    });
}

// c: Mountain. G major, a lilting 3/4: a theme of sixteen bars and three
// variations. The pan flute's theme over a marimba waltz; the theme turned
// about its long notes over running marimba quavers; a minore in E minor
// on the violin over held strings; the theme with a viola's line, and a
// close that leads back to the opening waltz.
Score mountain()
{
    enum { kPanFlute, kViolin, kMarimba, kStrings, kBass, kViola };
    const Key g{67, &kMajor};
    const Key e{64, &kMinor};
    static const Figure waltz{kCrotchet, {{}, {1, 2}, {1, 2}}, kCrotchet - 60};
    static const Figure running{kQuaver, {{0}, {1}, {2}, {3}, {2}, {1}}, kQuaver + 60};
    static const Figure broken{kCrotchet, {{0}, {2}, {1}}, kCrotchet + kQuaver};
    const std::string theme = "3' - 2' | 1' - 5 | 6 1' 6 | 5 - - | 3' 2' 1' | 2' - 7 | 2' 7 5 | 1' - - |"
                              " 4' - 3' | 2' - 1' | 7 - 2' | 3' - - | 3' 2' 1' | 6 - 1' | 2' - 7 | 1' - -";
    const std::string themeHarmony = "1 6 4 5 1 5 5 1 4 2 5 1 6 4 5 1";
    const std::string minore = "3' - 2' | 1' - 5 | 6 1' 6 | 5 - - | 3' 2' 1' | 2' - 7# | 2' 7# 5 | 1' - - |"
                               " 4' - 3' | 2' - 1' | 7# - 2' | 3' - - | 3' 2' 1' | 6 - 1' | 2' - 7# | 1' - -";
    return compose({
        "orvantac.mid",
        kWaltzTime,
        88,
        kCrotchet,
        {{kPanFlute, Part::Tune, 75, 112, 64, 50},
         {kViolin, Part::Tune, 40, 106, 58, 55},
         {kMarimba, Part::Accompaniment, 12, 88, 76, 40},
         {kStrings, Part::Pad, 48, 55, 48, 60},
         {kBass, Part::Bass, 32, 92, 60, 30},
         {kViola, Part::Counter, 41, 62, 70, 55}},
        {52, 74},
        {36, 52},
        {62, 74},
        true,
        4,
        2,
        {
            {.name = "opening waltz",
             .key = g,
             .tune = "0 - - | 0 - -",
             .harmony = "1 5",
             .tuneChannel = kPanFlute,
             .loudness = 90,
             .under = 80,
             .figure = &waltz,
             .figureChannel = kMarimba,
             .pad = false,
             .bassLength = kCrotchet},
            {.name = "theme",
             .key = g,
             .tune = theme,
             .harmony = themeHarmony,
             .tuneChannel = kPanFlute,
             .loudness = 92,
             .under = 80,
             .figure = &waltz,
             .figureChannel = kMarimba,
             .bassLength = kCrotchet},
            {.name = "first variation",
             .key = g,
             .tune = theme,
             .harmony = themeHarmony,
             .tuneChannel = kPanFlute,
             .loudness = 92,
             .under = 78,
             .figure = &running,
             .figureChannel = kMarimba,
             .pad = false,
             .bassLength = kMinim,
             .ornamented = true},
            {.name = "minore, E minor",
             .key = e,
             .tune = minore,
             .harmony = "1 6 4 5M 1 5M 5M 1 4 7 5M 1 1 4 5M 1",
             .tuneChannel = kViolin,
             .loudness = 90,
             .under = 78,
             .figure = &broken,
             .figureChannel = kMarimba},
            {.name = "theme with the viola",
             .key = g,
             .tune = theme,
             .harmony = themeHarmony,
             .tuneChannel = kPanFlute,
             .loudness = 94,
             .under = 78,
             .figure = &waltz,
             .figureChannel = kMarimba,
             .pad = false,
             .counter = true,
             .bassLength = kCrotchet},
            {.name = "close",
             .key = g,
             .tune = "2' - 7 | 1' - -",
             .harmony = "5 1",
             .tuneChannel = kPanFlute,
             .loudness = 88,
             .under = 80,
             .figure = &waltz,
             .figureChannel = kMarimba,
             .bassLength = kCrotchet},
        },
    });
}

// d: Moonlit water. A minor, slow 4/4, the quietest: binary, each half
// played twice. The vibraphone's first half, struck again where a note is
// held, over a harp that rises a note a beat and held strings, closing on
// E; the same on the piano, turned about its long notes; the second half
// in C major and back to A minor over harp quavers, on the vibraphone and
// then the piano with the strings' line under it; a close on A.
Score moonlitWater()
{
    enum { kVibraphone, kPiano, kHarp, kStrings, kCello, kViolins };
    const Key a{69, &kMinor};
    const Key c{72, &kMajor};
    static const Figure rising{kCrotchet, {{0}, {1}, {2}, {3}}, kMinim};
    static const Figure quavers{kQuaver, {{0}, {1}, {2}, {3}, {2}, {1}, {2}, {1}}, kCrotchet};
    const std::string first = "5 3 4 5 | 6 5 3 - | 2 3 4 6 | 5 - 5 - | 5 3 4 5 | 6 1' 7# 5 | 4 3 2 - | 7#, 2 5 2";
    const std::string firstHarmony = "1 4.1 4 5M 1 4.5M 4.5M 5M";
    const std::string major = "3 2 1 2 | 3 5 4 3 | 2 4 3 2 | 1 2 7, 5,";
    const std::string back = "5 3 1' 7# | 6 5 4 3 | 2 3 7#, 2 | 1 3 2 1";
    return compose({
        "orvantad.mid",
        kCommonTime,
        58,
        kCrotchet,
        {{kVibraphone, Part::Tune, 11, 114, 60, 55},
         {kPiano, Part::Tune, 0, 127, 66, 50},
         {kHarp, Part::Accompaniment, 46, 48, 80, 55},
         {kStrings, Part::Pad, 49, 55, 46, 65},
         {kCello, Part::Bass, 42, 58, 58, 40},
         {kViolins, Part::Counter, 48, 48, 72, 60}},
        {48, 67},
        {33, 50},
        {57, 67},
        false,
        4,
        1,
        {
            {.name = "opening bar",
             .key = a,
             .tune = "0 - - -",
             .harmony = "1",
             .tuneChannel = kVibraphone,
             .loudness = 108,
             .under = 76,
             .figure = &rising,
             .figureChannel = kHarp},
            {.name = "first half",
             .key = a,
             .tune = first,
             .harmony = firstHarmony,
             .tuneChannel = kVibraphone,
             .loudness = 110,
             .under = 75,
             .figure = &rising,
             .figureChannel = kHarp},
            {.name = "first half on the piano",
             .key = a,
             .tune = first,
             .harmony = firstHarmony,
             .tuneChannel = kPiano,
             .loudness = 110,
             .under = 59,
             .figure = &rising,
             .figureChannel = kHarp,
             .ornamented = true},
            {.name = "second half, C major",
             .key = c,
             .tune = major,
             .harmony = "1 1.4 2.1 1.5",
             .tuneChannel = kVibraphone,
             .loudness = 110,
             .under = 74,
             .figure = &quavers,
             .figureChannel = kHarp,
             .bassStep = kMinim},
            {.name = "second half, back in A minor",
             .key = a,
             .tune = back,
             .harmony = "1 6.4 4.5M 1",
             .tuneChannel = kVibraphone,
             .loudness = 110,
             .under = 74,
             .figure = &quavers,
             .figureChannel = kHarp,
             .bassStep = kMinim},
            {.name = "second half on the piano, C major",
             .key = c,
             .tune = major,
             .harmony = "1 1.4 2.1 1.5",
             .tuneChannel = kPiano,
             .loudness = 110,
             .under = 59,
             .figure = &quavers,
             .figureChannel = kHarp,
             .counter = true,
             .bassStep = kMinim},
            {.name = "second half on the piano, A minor",
             .key = a,
             .tune = back,
             .harmony = "1 6.4 4.5M 1",
             .tuneChannel = kPiano,
             .loudness = 110,
             .under = 59,
             .figure = &quavers,
             .figureChannel = kHarp,
             .counter = true,
             .bassStep = kMinim},
            {.name = "close",
             .key = a,
             .tune = "5 3 2 7#, | 1 3 2 1",
             .harmony = "4.5M 1",
             .tuneChannel = kVibraphone,
             .loudness = 106,
             .under = 74,
             .figure = &rising,
             .figureChannel = kHarp},
        },
    });
}

std::vector<Score> allPieces()
{
    return {morning(), river(), mountain(), moonlitWater()};
}

}  // namespace orvanta::music
