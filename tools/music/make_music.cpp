// Writes Orvanta's four background pieces as standard MIDI files. The pieces
// are composed here, each in a character of its own: its metre, tempo, mode,
// form, harmonic rhythm, dynamics and instruments. Run again after changing
// a piece (`make resources` does):
//
//   make_music <resources/music folder>
//
// Melodies are written in numbered notation: 1..7 are the degrees of the
// piece's mode from its tonic, # and b raise and lower a degree by a
// semitone, ' raises a note an octave and , lowers it; 0 is a rest. A note
// lasts one unit of the piece (a crotchet, or a quaver in 6/8); _ halves
// it, = quarters it, a trailing . adds half of it again, and - on its own
// holds the note before it for one more unit. | marks the bars.
//
// Harmony is written a bar at a time: the degree the chord stands on, its
// diatonic triad unless M (major) or m (minor) follows; a bar of several
// chords joins them with dots and shares its length evenly among them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kTicksPerQuarter = 480;

// ---- a track of timed events, written as a standard MIDI file track

class Track {
public:
    void meta(int at, uint8_t type, std::vector<uint8_t> data)
    {
        std::vector<uint8_t> bytes{0xFF, type, uint8_t(data.size())};
        bytes.insert(bytes.end(), data.begin(), data.end());
        add(at, std::move(bytes), 0);
    }
    void program(int channel, int program) { add(0, {uint8_t(0xC0 | channel), uint8_t(program)}, 0); }
    void controller(int channel, int at, int number, int value)
    {
        add(at, {uint8_t(0xB0 | channel), uint8_t(number), uint8_t(std::clamp(value, 0, 127))}, 0);
    }
    void note(int channel, int at, int ticks, int pitch, int velocity)
    {
        add(at, {uint8_t(0x90 | channel), uint8_t(pitch), uint8_t(std::clamp(velocity, 1, 127))}, 1);
        add(at + ticks, {uint8_t(0x80 | channel), uint8_t(pitch), 0}, 0);
    }

    std::string bytes()
    {
        // Note offs before note ons at the same moment, so repeated notes sound.
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
        std::string out;
        int last = 0;
        for (const Event& e : events_) {
            variableLength(out, e.at - last);
            last = e.at;
            out.append(e.data.begin(), e.data.end());
        }
        variableLength(out, 0);
        out += std::string("\xFF\x2F\x00", 3);
        return out;
    }

private:
    struct Event {
        int at;
        int order;
        std::vector<uint8_t> data;
    };
    void add(int at, std::vector<uint8_t> data, int order) { events_.push_back({at, order, std::move(data)}); }
    static void variableLength(std::string& out, int value)
    {
        uint8_t buffer[5];
        int n = 0;
        buffer[n++] = uint8_t(value & 0x7F);
        while ((value >>= 7) > 0)
            buffer[n++] = uint8_t(0x80 | (value & 0x7F));
        while (n > 0)
            out += char(buffer[--n]);
    }
    std::vector<Event> events_;
};

void big(std::string& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
}

bool writeMidi(const std::string& path, std::vector<Track>& tracks)
{
    std::string file = "MThd";
    big(file, 6, 4);
    big(file, 1, 2);
    big(file, uint32_t(tracks.size()), 2);
    big(file, kTicksPerQuarter, 2);
    for (Track& track : tracks) {
        const std::string body = track.bytes();
        file += "MTrk";
        big(file, uint32_t(body.size()), 4);
        file += body;
    }
    std::ofstream out(path, std::ios::binary);
    out << file;
    return bool(out);
}

// ---- modes, notes and chords

using Mode = std::array<int, 7>;
constexpr Mode kIonian{0, 2, 4, 5, 7, 9, 11};
constexpr Mode kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr Mode kAeolian{0, 2, 3, 5, 7, 8, 10};
constexpr Mode kMixolydian{0, 2, 4, 5, 7, 9, 10};

int degreePitch(const Mode& mode, int tonic, int degree, int octave)
{
    const int steps = degree - 1;
    const int wrapped = ((steps % 7) + 7) % 7;
    const int octaves = (steps - wrapped) / 7 + octave;
    return tonic + mode[std::size_t(wrapped)] + 12 * octaves;
}

struct Note {
    int pitch;  // MIDI note, or -1 for a rest
    int ticks;
};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "make_music: %s\n", what.c_str());
    std::exit(1);
}

Note parseNote(const std::string& token, const Mode& mode, int tonic, int unit)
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
    return {degree == 0 ? -1 : degreePitch(mode, tonic, degree, octave) + shift, ticks};
}

std::vector<Note> parseMelody(const std::string& text, const Mode& mode, int tonic, int unit)
{
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|")
            continue;
        if (token == "-") {
            if (notes.empty())
                fail("a hold before any note");
            notes.back().ticks += unit;
            continue;
        }
        notes.push_back(parseNote(token, mode, tonic, unit));
    }
    return notes;
}

// A chord as pitches above its root, lowest first, in the octave below the tonic.
struct Chord {
    int root;
    int third;
    int fifth;
    int ticks;
};

Chord parseChord(const std::string& token, const Mode& mode, int tonic, int ticks)
{
    const int degree = token[0] - '0';
    if (degree < 1 || degree > 7)
        fail("bad chord " + token);
    const int root = degreePitch(mode, tonic, degree, -1);
    int third = degreePitch(mode, tonic, degree + 2, -1) - root;
    const int fifth = degreePitch(mode, tonic, degree + 4, -1) - root;
    if (token.size() > 1)
        third = token[1] == 'M' ? 4 : token[1] == 'm' ? 3 : (fail("bad chord " + token), 0);
    return {root, third, fifth, ticks};
}

std::vector<Chord> parseHarmony(const std::string& text, const Mode& mode, int tonic, int barTicks)
{
    std::vector<Chord> chords;
    std::istringstream in(text);
    std::string bar;
    while (in >> bar) {
        if (bar == "|")
            continue;
        std::vector<std::string> parts;
        std::istringstream split(bar);
        for (std::string part; std::getline(split, part, '.');)
            parts.push_back(part);
        for (const std::string& part : parts)
            chords.push_back(parseChord(part, mode, tonic, barTicks / int(parts.size())));
    }
    return chords;
}

// ---- the pieces' shape

enum class Figure {
    Arpeggio,   // a flowing broken chord in quavers
    Blocks,     // the chord struck on the beats
    Rocking,    // 6/8: low, high, middle, in two groups of three
    Waltz,      // 3/4: the bass, then the chord twice
    Sustained,  // the chord held, its notes entering one after another
    Alberti,    // low, high, middle, high in quavers
};

// General MIDI programs of a piece's voices.
struct Band {
    int melody;
    int answer;  // takes the tune in the sections that give it to another voice
    int accompaniment;
    int pad;
    int bass;
    int padVolume;  // some pads sound much louder than others at the same velocity
};

struct Section {
    std::string melody;
    std::string harmony;
    Figure figure;
    int loudness;              // the tune's velocity before accents; the others follow it
    bool answered = false;     // the tune played by the answering voice
    bool ornamented = false;   // long notes of the tune turned about their upper neighbour
    bool counterLine = false;  // a slow line of the chords' thirds under the tune
    int octave = 0;            // the tune moved by octaves
};

struct Piece {
    const char* file;
    const Mode& mode;
    int tonic;  // MIDI note of degree 1 in the tune's octave
    int unit;   // ticks of a plain note
    int barTicks;
    int numerator;  // the time signature
    int denominator;
    int quartersPerMinute;
    Band band;
    std::vector<Section> sections;
};

// Channels: the tune, its answer, the accompaniment, the pad, the bass, the counter-line.
enum Channel { kTune, kAnswer, kAccompaniment, kPad, kBass, kCounter };

// ---- laying the voices out

struct Voices {
    Track& tune;
    Track& accompaniment;
    Track& pad;
    Track& bass;
};

// The next note of the mode above the pitch.
int upperNeighbour(const Piece& piece, int pitch)
{
    for (int step = 1; step <= 2; ++step)
        if (std::find(piece.mode.begin(), piece.mode.end(), ((pitch + step - piece.tonic) % 12 + 12) % 12) !=
            piece.mode.end())
            return pitch + step;
    return pitch + 2;
}

int layTune(const Piece& piece, const Section& section, Track& tune, int start)
{
    const int channel = section.answered ? kAnswer : kTune;
    int at = start;
    for (const Note& n : parseMelody(section.melody, piece.mode, piece.tonic, piece.unit)) {
        if (n.pitch >= 0) {
            const int pitch = n.pitch + 12 * section.octave;
            const bool downbeat = (at - start) % piece.barTicks == 0;
            // Downbeats and high notes a little louder: the phrase breathes with its line.
            const int velocity = section.loudness + (downbeat ? 8 : 0) + (pitch - piece.tonic) / 2;
            if (section.ornamented && n.ticks >= 2 * piece.unit) {
                const int turn = piece.unit / 4;
                const int upper = upperNeighbour(piece, pitch);
                tune.note(channel, at, turn - 10, pitch, velocity);
                tune.note(channel, at + turn, turn - 10, upper, velocity - 8);
                tune.note(channel, at + 2 * turn, n.ticks - 2 * turn - 30, pitch, velocity - 4);
            } else {
                tune.note(channel, at, n.ticks - 30, pitch, velocity);
            }
        }
        at += n.ticks;
    }
    return at;
}

void layFigure(const Piece& piece, Figure figure, const Chord& c, Track& track, int at, int velocity)
{
    const int r = c.root, t = c.root + c.third, f = c.root + c.fifth;
    const int eighth = kTicksPerQuarter / 2;
    const auto run = [&](std::vector<int> pitches, int step) {
        for (int i = 0; i * step < c.ticks; ++i)
            track.note(kAccompaniment, at + i * step, step + 40, pitches[std::size_t(i) % pitches.size()],
                       velocity - (i % 4 == 0 ? 0 : 8));
    };
    switch (figure) {
    case Figure::Arpeggio: run({r, f, r + 12, t + 12, f + 12, t + 12, r + 12, f}, eighth); break;
    case Figure::Alberti: run({r, f, t, f}, eighth); break;
    case Figure::Rocking: run({r - 12, f - 12, t, r + 12, t, f - 12}, eighth); break;
    case Figure::Blocks:
        for (int beat = 0; beat * piece.unit < c.ticks; ++beat)
            for (int pitch : {t, f, r + 12})
                track.note(kAccompaniment, at + beat * piece.unit, piece.unit - 60, pitch, velocity - (beat ? 8 : 0));
        break;
    case Figure::Waltz:
        for (int beat = 1; beat * piece.unit < c.ticks; ++beat)
            for (int pitch : {t, f})
                track.note(kAccompaniment, at + beat * piece.unit, piece.unit - 80, pitch, velocity - 6);
        break;
    case Figure::Sustained: {
        const int step = c.ticks / 4;
        for (int i = 0; i < 3; ++i)
            track.note(kAccompaniment, at + i * step, c.ticks - i * step - 30, std::array{r, f, t + 12}[std::size_t(i)],
                       velocity - 4 * i);
        break;
    }
    }
}

void layBass(const Piece& piece, Figure figure, const Chord& c, Track& bass, int at, int velocity)
{
    const int root = c.root - 12;
    if (figure == Figure::Waltz || c.ticks < piece.barTicks || piece.numerator == 3) {
        bass.note(kBass, at, std::min(c.ticks, figure == Figure::Waltz ? piece.unit : c.ticks) - 40, root, velocity);
        return;
    }
    // A long chord: its root, then its fifth half way through.
    bass.note(kBass, at, c.ticks / 2 - 40, root, velocity);
    bass.note(kBass, at + c.ticks / 2, c.ticks / 2 - 40, root + c.fifth, velocity - 8);
}

void layHarmony(const Piece& piece, const Section& section, const Voices& v, int start)
{
    const int accompaniment = section.loudness * 6 / 10;
    int at = start;
    for (const Chord& c : parseHarmony(section.harmony, piece.mode, piece.tonic, piece.barTicks)) {
        layFigure(piece, section.figure, c, v.accompaniment, at, accompaniment);
        for (int pitch : {c.root, c.root + c.third, c.root + c.fifth})
            v.pad.note(kPad, at, c.ticks - 20, pitch, section.loudness * 70 / 100);
        layBass(piece, section.figure, c, v.bass, at, section.loudness * 75 / 100);
        if (section.counterLine)
            v.tune.note(kCounter, at, c.ticks - 40, c.root + c.third + 12, section.loudness * 6 / 10);
        at += c.ticks;
    }
}

// The pad and the tune swell into the middle of each section and ease off
// towards its end.
void layDynamics(const Section& section, const Voices& v, int start, int end)
{
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const int at = start + (end - start) * i / kSteps;
        const int arch = i <= kSteps / 2 ? i : kSteps - i;
        const int expression = 92 + arch * 4 + (section.loudness - 80) / 2;
        v.pad.controller(kPad, at, 11, expression - 6);
        v.tune.controller(kTune, at, 11, expression + 4);
        v.tune.controller(kAnswer, at, 11, expression + 4);
    }
}

void setUpChannels(const Piece& piece, Track& conductor, const Voices& v)
{
    const int microseconds = 60'000'000 / piece.quartersPerMinute;
    conductor.meta(0, 0x51, {uint8_t(microseconds >> 16), uint8_t(microseconds >> 8), uint8_t(microseconds)});
    const int power = piece.denominator == 8 ? 3 : 2;
    conductor.meta(0, 0x58, {uint8_t(piece.numerator), uint8_t(power), 24, 8});
    const struct {
        Track& track;
        int channel;
        int program;
        int volume;
        int pan;
        int reverb;
    } setups[] = {
        {v.tune, kTune, piece.band.melody, 112, 64, 50},
        {v.tune, kAnswer, piece.band.answer, 108, 56, 50},
        {v.tune, kCounter, piece.band.pad, 70, 72, 60},
        {v.accompaniment, kAccompaniment, piece.band.accompaniment, 82, 76, 45},
        {v.pad, kPad, piece.band.pad, piece.band.padVolume, 50, 60},
        {v.bass, kBass, piece.band.bass, 92, 60, 30},
    };
    for (const auto& s : setups) {
        s.track.program(s.channel, s.program);
        s.track.controller(s.channel, 0, 7, s.volume);
        s.track.controller(s.channel, 0, 10, s.pan);
        s.track.controller(s.channel, 0, 91, s.reverb);
        s.track.controller(s.channel, 0, 93, 0);
        s.track.controller(s.channel, 0, 11, 100);
    }
}

bool writePiece(const std::string& folder, const Piece& piece)
{
    std::vector<Track> tracks(5);
    const Voices v{tracks[1], tracks[2], tracks[3], tracks[4]};
    setUpChannels(piece, tracks[0], v);
    int at = 0;
    for (std::size_t s = 0; s < piece.sections.size(); ++s) {
        const Section& section = piece.sections[s];
        const int end = layTune(piece, section, v.tune, at);
        const std::vector<Chord> chords = parseHarmony(section.harmony, piece.mode, piece.tonic, piece.barTicks);
        int harmonyTicks = 0;
        for (const Chord& c : chords)
            harmonyTicks += c.ticks;
        if (end - at != harmonyTicks || harmonyTicks % piece.barTicks != 0)
            fail(std::string(piece.file) + ": section " + std::to_string(s) + ": the tune lasts " +
                 std::to_string(end - at) + " ticks, the harmony " + std::to_string(harmonyTicks));
        layHarmony(piece, section, v, at);
        layDynamics(section, v, at, end);
        at = end;
    }
    // The piece ends with its last bar, where it begins again.
    tracks[0].meta(at, 0x06, {'e', 'n', 'd'});
    const double seconds = double(at) / kTicksPerQuarter * 60.0 / piece.quartersPerMinute;
    std::printf("%s: %d bars, %.1f s\n", piece.file, at / piece.barTicks, seconds);
    return writeMidi(folder + "/" + piece.file, tracks);
}

// ---- the pieces

// a: Morning. F major, 4/4, unhurried; flute over harp arpeggios. A tune,
// its answer on the clarinet, a middle section in the relative minor with
// two chords to the bar struck on a piano, the tune ornamented an octave up
// over a counter-line, and a quiet close.
Piece morning()
{
    const std::string a = "5 6_ 5_ 3 1 | 2 3_ 5_ 3 - | 5 6 1' 6_ 5_ | 6 - 5 0 |"
                          " 3 5_ 6_ 5 3 | 2 1_ 2_ 3 5, | 6, 1 2 3_ 2_ | 1 - - 0";
    const std::string aAnswer = "5 6_ 5_ 3 1 | 2 3_ 5_ 6 - | 1' 6_ 5_ 6 1' | 2' - 1' 0 |"
                                " 6 5_ 3_ 5 6 | 5 3_ 2_ 3 - | 2 3_ 5_ 3 2 | 1 - - 0";
    const std::string b = "3' 2'_ 1'_ 7 6 | 7 1'_ 7_ 6 - | 6 7_ 6_ 5 3 | 5 - 3 0 |"
                          " 4 5_ 6_ 1' 6 | 7 6_ 5_ 3 - | 2 3_ 4_ 3 2 | 3 - - 0";
    const std::string bTurn = "6 7_ 1'_ 2' 1' | 7 6_ 5_ 6 - | 1' 7_ 6_ 5 4 | 3 - 2 0 |"
                              " 1 2_ 3_ 5 6 | 5 3 2 - | 5, 6,_ 7,_ 1 2 | 5, - - 0";
    const std::string close = "3 - 2_ 1_ 2 | 1 - - - | 6, 1 2 5, | 1 - - -";
    return {"orvantaa.mid",
            kIonian,
            65,
            kTicksPerQuarter,
            4 * kTicksPerQuarter,
            4,
            4,
            72,
            {73, 71, 46, 49, 32, 90},
            {
                {"0 - - - | 0 - - -", "1 4", Figure::Arpeggio, 80},
                {a, "1 5 4 1 | 6 2.5 4.5 1", Figure::Arpeggio, 92},
                {aAnswer, "1 5 4 5 | 4 1 2.5 1", Figure::Arpeggio, 88, true},
                {b, "6 3 4.2 3 | 4 3.6 2.5M 3M", Figure::Blocks, 84},
                {bTurn, "4.5 3.6 4 1 | 1 6 4.5 5", Figure::Blocks, 90},
                {a, "1 5 4 1 | 6 2.5 4.5 1", Figure::Arpeggio, 96, false, true, true, 1},
                {close, "4 1 4.5 1", Figure::Sustained, 78},
            }};
}

// b: River. D Dorian, 6/8, a slow rocking boat; oboe over guitar. The tune,
// then a brighter middle in F major climbing higher, then the tune again
// on the recorder with a counter-line, and an open close on the tonic.
Piece river()
{
    constexpr int q = kTicksPerQuarter / 2;  // a quaver is the unit
    const std::string a = "5 - 6 5 4 3 | 2 - - 1 - - | 3 - 4 5 - 6 | 5 - - - - 0 |"
                          " 7 - 6 5 - 4 | 3 - 4 5 - - | 4 3 2 1 - 2 | 1 - - - - 0";
    const std::string a2 = "5 - 6 5 4 3 | 2 - 3 4 - 5 | 6 - 7 1' - 7 | 6 - - 5 - 0 |"
                           " 4 - 3 2 - 3 | 4 - 5 6 - 5 | 4 3 2 3 - 2 | 1 - - - - 0";
    const std::string b = "3 - 4 5 - 6 | 7 - - 6 - - | 5 - 6 7 - 1' | 3' - - 2' - 0 |"
                          " 1' - 7 6 - 5 | 6 - 7 1' - - | 7 6 5 6 - 7 | 5 - - - - 0";
    const std::string b2 = "1' - 2' 3' - 2' | 1' - - 7 - - | 6 - 7 1' - 6 | 5 - - 3 - 0 |"
                           " 4 - 5 6 - 5 | 4 - 3 2 - 3 | 4 - 2 5 - 4 | 5 - - - - 0";
    const std::string close = "5 - 4 3 - 2 | 1 - - - - - | 3 - 2 1 - - | 1 - - - - -";
    return {"orvantab.mid",
            kDorian,
            62,
            q,
            6 * q,
            6,
            8,
            66,
            {68, 74, 24, 89, 33, 90},
            {
                {"0 - - - - - | 0 - - - - -", "1 4", Figure::Rocking, 76},
                {a, "1 7 3 1 | 5 4 7 1", Figure::Rocking, 86},
                {a2, "1 7 4 2 | 7 4 4.7 1", Figure::Rocking, 82, false, true},
                {b, "3 5 3 6 | 4 4 3 7", Figure::Alberti, 92},
                {b2, "4 4 2 3 | 4 7 4 5", Figure::Alberti, 88},
                {a, "1 7 3 1 | 5 4 7 1", Figure::Rocking, 84, true, false, true},
                {a2, "1 7 4 2 | 7 4 4.7 1", Figure::Rocking, 80, false, true},
                {close, "4 1 4.7 1", Figure::Sustained, 72},
            }};
}

// c: Mountain. G major pentatonic, a lilting 3/4; pan flute over a marimba
// waltz. A long-breathed tune of sixteen bars, a trio in E minor on the
// violin with one chord to two bars, the tune again with ornaments over
// the strings, and a close that slows by longer notes.
Piece mountain()
{
    const std::string a1 = "3 5 6 | 5 - 3 | 2 3 5 | 6 - - | 1' 6 5 | 3 5 6 | 5 3 2 | 3 - - |";
    const std::string a2 = " 5 6 1' | 2' - 1' | 6 5 3 | 5 - - | 6 1' 6 | 5 3 2 | 1 2 3 | 1 - -";
    const std::string a3 = " 5 6 1' | 2' - 3' | 2' 1' 6 | 5 - - | 6 5 3 | 2 3 5 | 2 3 2 | 1 - -";
    const std::string b1 = "3 - 5 | 6 - - | 7 6 5 | 3 - - | 2 - 3 | 5 - 6 | 5 - - | - - 0 |";
    const std::string b2 = " 6 - 1' | 7 - 6 | 5 - 3 | 6 - - | 5 3 2 | 3 - 6, | 7, - - | - - 0";
    const std::string b3 = " 6 - 1' | 2' - 1' | 7 - 6 | 5 - - | 3 5 6 | 7 6 5 | 6 - - | - - 0";
    const std::string close = "5 3 2 | 1 - - | 2 - 3 | 1 - - | - - - | 0 - -";
    const std::string harmonyA = "1 1 4 4 1 6 5 5 1 5 4 1 4 5 1 1";
    const std::string harmonyA2 = "1 1 4 4 1 6 5 5 1 5 2 5 4 5 1 1";
    const std::string harmonyB = "6 6 3 3 2 2 3M 3M 4 4 1 1 2 2 3M 3M";
    const std::string harmonyB2 = "6 6 3 3 2 2 3M 3M 4 4 5 5 6 6 6 6";
    return {"orvantac.mid",
            kIonian,
            67,
            kTicksPerQuarter,
            3 * kTicksPerQuarter,
            3,
            4,
            88,
            {75, 40, 12, 48, 32, 50},
            {
                {"0 - - | 0 - - | 0 - - | 0 - -", "1 1 5 5", Figure::Waltz, 80},
                {a1 + a2, harmonyA, Figure::Waltz, 88},
                {a1 + a3, harmonyA2, Figure::Waltz, 92},
                {b1 + b2, harmonyB, Figure::Sustained, 84, true},
                {b1 + b3, harmonyB2, Figure::Sustained, 90, true, false, true},
                {a1 + a2, harmonyA, Figure::Waltz, 90, false, true, true},
                {close, "4 1 5 1 1 1", Figure::Sustained, 74},
            }};
}

// d: Moonlit water. A Aeolian, slow 4/4, the quietest; vibraphone over
// sustained strings and a harp that enters one note after another. A tune
// and its darker answer, a middle in C major moving a chord to every half
// bar, and the tune a last time, ornamented, on the piano.
Piece moonlight()
{
    const std::string a = "1 2 3 - | 5 4_ 3_ 2 - | 3 4 5 1' | 7 - 5 0 |"
                          " 6 5_ 4_ 3 2 | 3 1 7, - | 1 2 7, 5, | 1 - - 0";
    const std::string a2 = "3 4 5 - | 6 5_ 4_ 3 - | 4 3 2 5 | 3 - - 0 |"
                           " 6 7 1' 7_ 6_ | 5 4 3 2 | 3 2 1 7, | 1 - - 0";
    const std::string b = "3' - 2' 1' | 7 1' 5 - | 6 7 1' 3' | 2' - - 0 |"
                          " 1' 7 6 5 | 4 6 3 - | 4 3 2 1 | 7, - - 0";
    const std::string close = "5 - 4 3 | 2 - 7, - | 1 - - - | 0 - - -";
    return {"orvantad.mid",
            kAeolian,
            69,
            kTicksPerQuarter,
            4 * kTicksPerQuarter,
            4,
            4,
            58,
            {11, 0, 46, 49, 42, 90},
            {
                {"0 - - - | 0 - - -", "1 6", Figure::Sustained, 72},
                {a, "1 7 6 5 | 4 6 4.5m 1", Figure::Sustained, 84},
                {a2, "3 4 7 3 | 4 5 6.5M 1", Figure::Sustained, 80, false, false, true},
                {b, "3.6 3.7 4.2 5.5 | 6.2 4.1 2.5 5M.5M", Figure::Alberti, 88},
                {a, "1 7 6 5 | 4 6 4.5m 1", Figure::Arpeggio, 86, true, true},
                {close, "4 5M 1 1", Figure::Sustained, 70},
            }};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <music folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (const Piece& piece : {morning(), river(), mountain(), moonlight()})
        ok &= writePiece(folder, piece);
    return ok ? 0 : 1;
}
