// Writes Orvanta's four background pieces as standard MIDI files. The pieces
// are composed here: pentatonic melodies written out below in numbered
// notation, with accompaniment, pads and bass laid under them by the rules
// of each piece's style. Run again after changing a piece:
//
//   make_music <resources/music folder>
//
// Numbered notation: 1..7 are the degrees of the major scale of the piece's
// key, ' raises a note an octave and , lowers it; 0 is a rest. A note lasts
// a beat; _ halves it, = quarters it, a trailing . adds half of it again,
// and - on its own holds the note before it for one more beat.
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

constexpr int kTicksPerBeat = 480;

struct Note {
    int pitch;  // MIDI note, or -1 for a rest
    int ticks;
};

struct Section {
    std::string melody;       // eight bars
    std::vector<int> chords;  // the chord of each bar, by scale degree (1 = I)
};

struct Style {
    const char* name;
    int tonic;  // MIDI note of degree 1 in the melody's octave
    int beatsPerBar;
    int tempo;          // beats a minute
    int melodyProgram;  // General MIDI programs
    int answerProgram;  // takes the melody every other time it comes round
    int accompanimentProgram;
    int padProgram;
    int bassProgram;
    enum class Figure { Arpeggio, Broken, Waltz } figure;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

int degreePitch(int tonic, int degree, int octave)
{
    const int steps = degree - 1;
    const int wrapped = ((steps % 7) + 7) % 7;
    const int octaves = (steps - wrapped) / 7 + octave;
    return tonic + kMajor[std::size_t(wrapped)] + 12 * octaves;
}

std::vector<Note> parseMelody(const std::string& text, int tonic)
{
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|")
            continue;
        if (token == "-") {
            notes.back().ticks += kTicksPerBeat;
            continue;
        }
        int ticks = kTicksPerBeat;
        int octave = 0;
        const int degree = token[0] - '0';
        for (std::size_t i = 1; i < token.size(); ++i) {
            switch (token[i]) {
            case '\'': ++octave; break;
            case ',': --octave; break;
            case '_': ticks /= 2; break;
            case '=': ticks /= 4; break;
            case '.': ticks += ticks / 2; break;
            default: std::fprintf(stderr, "bad token %s\n", token.c_str()); std::exit(1);
            }
        }
        notes.push_back({degree == 0 ? -1 : degreePitch(tonic, degree, octave), ticks});
    }
    return notes;
}

// ---- a track of timed events, written as a standard MIDI file track

class Track {
public:
    void program(int channel, int program) { add(0, {uint8_t(0xC0 | channel), uint8_t(program)}, 0); }
    void tempo(int beatsPerMinute)
    {
        const int micro = 60'000'000 / beatsPerMinute;
        add(0, {0xFF, 0x51, 0x03, uint8_t(micro >> 16), uint8_t(micro >> 8), uint8_t(micro)}, 0);
    }
    void note(int channel, int at, int ticks, int pitch, int velocity)
    {
        add(at, {uint8_t(0x90 | channel), uint8_t(pitch), uint8_t(velocity)}, 1);
        add(at + ticks, {uint8_t(0x80 | channel), uint8_t(pitch), 0}, 0);
    }
    void controller(int channel, int at, int number, int value)
    {
        add(at, {uint8_t(0xB0 | channel), uint8_t(number), uint8_t(value)}, 0);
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
    big(file, kTicksPerBeat, 2);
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

// ---- the accompaniment under a bar, by the piece's style

std::array<int, 3> triad(int tonic, int degree, int octave)
{
    return {degreePitch(tonic, degree, octave), degreePitch(tonic, degree + 2, octave),
            degreePitch(tonic, degree + 4, octave)};
}

void accompanyBar(const Style& style, Track& accompaniment, Track& pad, Track& bass, int bar, int chord, bool last)
{
    const int barTicks = style.beatsPerBar * kTicksPerBeat;
    const int at = bar * barTicks;
    const auto low = triad(style.tonic, chord, -1);
    const auto mid = triad(style.tonic, chord, 0);
    const int eighth = kTicksPerBeat / 2;

    for (int pitch : low)
        pad.note(3, at, barTicks, pitch, last ? 40 : 46);
    const int root = degreePitch(style.tonic, chord, -2);
    bass.note(4, at, kTicksPerBeat * (style.beatsPerBar == 3 ? 3 : 2) - 20, root, 78);
    if (style.beatsPerBar == 4)
        bass.note(4, at + 2 * kTicksPerBeat, 2 * kTicksPerBeat - 20, root + 7, 70);
    if (last)
        return;

    switch (style.figure) {
    case Style::Figure::Arpeggio: {
        const int pattern[8] = {low[0], low[2], mid[0], mid[1], mid[2], mid[1], mid[0], low[2]};
        for (int i = 0; i < 2 * style.beatsPerBar; ++i)
            accompaniment.note(2, at + i * eighth, eighth + 60, pattern[i % 8], i % 4 == 0 ? 68 : 56);
        break;
    }
    case Style::Figure::Broken: {
        for (int beat = 0; beat < style.beatsPerBar; ++beat) {
            accompaniment.note(2, at + beat * kTicksPerBeat, eighth, mid[0] - (beat % 2 ? 0 : 12), 64);
            accompaniment.note(2, at + beat * kTicksPerBeat + eighth, eighth, mid[beat % 2 + 1], 58);
        }
        break;
    }
    case Style::Figure::Waltz: {
        accompaniment.note(2, at, kTicksPerBeat, low[0], 66);
        for (int beat = 1; beat < 3; ++beat)
            for (int pitch : {mid[1], mid[2]})
                accompaniment.note(2, at + beat * kTicksPerBeat, kTicksPerBeat - 40, pitch, 54);
        break;
    }
    }
}

bool writePiece(const std::string& path, const Style& style, const std::vector<Section>& form)
{
    std::vector<Track> tracks(5);
    Track& conductor = tracks[0];
    Track& melody = tracks[1];
    Track& accompaniment = tracks[2];
    Track& pad = tracks[3];
    Track& bass = tracks[4];
    conductor.tempo(style.tempo);
    melody.program(0, style.melodyProgram);
    melody.program(1, style.answerProgram);
    accompaniment.program(2, style.accompanimentProgram);
    pad.program(3, style.padProgram);
    bass.program(4, style.bassProgram);
    for (int channel : {0, 1})
        melody.controller(channel, 0, 91, 60);  // some reverb
    pad.controller(3, 0, 7, 70);

    const int barTicks = style.beatsPerBar * kTicksPerBeat;
    int bar = 0;
    const auto intro = [&](int bars) {
        for (int i = 0; i < bars; ++i, ++bar)
            accompanyBar(style, accompaniment, pad, bass, bar, 1, false);
    };
    intro(2);
    for (std::size_t s = 0; s < form.size(); ++s) {
        const Section& section = form[s];
        const int channel = int(s % 2);
        int at = bar * barTicks;
        int beat = 0;
        for (const Note& n : parseMelody(section.melody, style.tonic)) {
            if (n.pitch >= 0) {
                const bool downbeat = (at % barTicks) == 0;
                const int velocity = (downbeat ? 100 : 86) - (beat++ % 3) * 3;
                melody.note(channel, at, n.ticks - 30, n.pitch, velocity);
            }
            at += n.ticks;
        }
        if (at != bar * barTicks + 8 * barTicks) {
            std::fprintf(stderr, "%s: section %zu lasts %d ticks, not eight bars\n", style.name, s,
                         at - bar * barTicks);
            return false;
        }
        for (int i = 0; i < 8; ++i, ++bar)
            accompanyBar(style, accompaniment, pad, bass, bar, section.chords[std::size_t(i)], false);
    }
    // The close: the tonic held.
    accompanyBar(style, accompaniment, pad, bass, bar, 1, true);
    melody.note(0, bar * barTicks, 2 * barTicks - 60, style.tonic, 80);
    ++bar;
    bass.note(4, bar * barTicks, barTicks, degreePitch(style.tonic, 1, -2), 60);
    return writeMidi(path, tracks);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <music folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    // a: Spring morning. Flute over a koto's arpeggios, in F.
    const Section springA{"5_ 6_ 1' 6_ 5_ 3 | 2_ 3_ 5 3 - | 5_ 6_ 1' 2' 1'_ 6_ | 5 - - 0 |"
                          " 6_ 1'_ 6_ 5_ 3 5 | 2 3_ 2_ 1 6, | 2_ 3_ 5_ 6_ 5 3_ 2_ | 1 - - 0",
                          {1, 3, 4, 5, 6, 2, 5, 1}};
    const Section springB{"3' 2'_ 1'_ 2' 5 | 6 1'_ 6_ 5 - | 3_ 5_ 6_ 1'_ 2' 3'_ 2'_ | 1' - 6 - |"
                          " 5_ 6_ 5_ 3_ 2 3 | 5 6_ 1'_ 6 5 | 3_ 2_ 1_ 2_ 3 2_ 6,_ | 5, - - 0",
                          {6, 4, 2, 4, 1, 4, 6, 5}};
    // b: River lanterns. A violin waltz over nylon guitar, in D.
    const Section riverA{"3 5_ 6_ 5 | 3_ 2_ 1 - | 2 3_ 5_ 3 | 2 - 0 |"
                         " 1 2_ 3_ 5 | 6 5_ 3_ 2 | 3_ 2_ 1 6, | 1 - -",
                         {1, 6, 2, 5, 1, 4, 5, 1}};
    const Section riverB{"5 6 1' | 2' 1'_ 6_ 5 | 6 5_ 3_ 5 | 6 - 0 |"
                         " 1' 6_ 5_ 3 | 2 3_ 5_ 6 | 5_ 3_ 2 3_ 2_ | 5, - -",
                         {4, 2, 6, 4, 6, 2, 5, 5}};
    // c: Mountain song. Pan flute and marimba, in G.
    const Section mountainA{"1'_ 6_ 5_ 6_ 1' 1' | 6_ 5_ 3_ 5_ 6 - | 5_ 3_ 2_ 3_ 5 6_ 5_ | 3 - 2 0 |"
                            " 3_ 5_ 6_ 1'_ 6 5 | 3 2_ 3_ 1 - | 6,_ 1_ 2_ 3_ 2 1_ 6,_ | 1 - - 0",
                            {4, 6, 1, 5, 6, 1, 2, 1}};
    const Section mountainB{"5 5_ 6_ 1' 2' | 3' 2'_ 1'_ 2' - | 1'_ 2'_ 1'_ 6_ 5 3 | 5 - - 0 |"
                            " 6 1'_ 6_ 5 3_ 5_ | 2 3 5 - | 3_ 2_ 1_ 2_ 3 5, | 1 - - 0",
                            {1, 5, 4, 1, 6, 5, 4, 1}};
    // d: Moon over water. Celesta and harp over a warm pad, in C.
    const Section moonA{"3 5 6 - | 5_ 3_ 2 1 - | 2 3 5 3_ 2_ | 2 - - 0 |"
                        " 3 5 1' 6 | 5_ 6_ 5_ 3_ 2 - | 3 2_ 1_ 6, 2 | 1 - - 0",
                        {1, 4, 2, 5, 6, 3, 2, 1}};
    const Section moonB{"6 1' 2' 3' | 2'_ 1'_ 6 5 - | 6 5_ 3_ 5 6 | 5 - - 0 |"
                        " 3' 2' 1'_ 6_ 5 | 6 1' 5 - | 3_ 5_ 2_ 3_ 1 6, | 5, - - 0",
                        {4, 2, 6, 3, 4, 1, 2, 5}};

    using F = Style::Figure;
    const Style spring{"spring", 65, 4, 84, 73, 48, 107, 89, 32, F::Arpeggio};
    const Style river{"river", 62, 3, 92, 40, 71, 24, 48, 42, F::Waltz};
    const Style mountain{"mountain", 67, 4, 108, 75, 73, 12, 49, 32, F::Broken};
    const Style moon{"moon", 72, 4, 72, 8, 10, 46, 89, 42, F::Arpeggio};

    bool ok = true;
    ok &= writePiece(folder + "/orvantaa.mid", spring, {springA, springB, springA, springB, springA});
    ok &= writePiece(folder + "/orvantab.mid", river, {riverA, riverB, riverA, riverB, riverA});
    ok &= writePiece(folder + "/orvantac.mid", mountain, {mountainA, mountainB, mountainA, mountainB, mountainA});
    ok &= writePiece(folder + "/orvantad.mid", moon, {moonA, moonB, moonA, moonB});
    return ok ? 0 : 1;
}
