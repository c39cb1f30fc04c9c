#include "score_midi.h"

#include <algorithm>
#include <cstdint>

namespace orvanta::music {

namespace {

class Track {
public:
    void meta(int at, uint8_t type, const std::string& data)
    {
        std::string bytes(1, char(0xFF));
        bytes += char(type);
        bytes += char(data.size());
        bytes.append(data);
        add(at, std::move(bytes), 0);
    }
    void program(int channel, int program) { add(0, {char(0xC0 | channel), char(program)}, 0); }
    void controller(int channel, int at, int number, int value)
    {
        add(at, {char(0xB0 | channel), char(number), char(std::clamp(value, 0, 127))}, 0);
    }
    void note(const Note& n)
    {
        add(n.start, {char(0x90 | n.channel), char(n.pitch), char(std::clamp(n.velocity, 1, 127))}, 1);
        add(n.end(), {char(0x80 | n.channel), char(n.pitch), 0}, 0);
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
            out += e.data;
        }
        variableLength(out, 0);
        out += std::string("\xFF\x2F\x00", 3);
        return out;
    }

private:
    struct Event {
        int at;
        int order;
        std::string data;
    };
    void add(int at, std::string data, int order) { events_.push_back({at, order, std::move(data)}); }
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

Track conductor(const Score& score)
{
    Track track;
    const int microseconds = 60'000'000 / score.quartersPerMinute;
    track.meta(0, 0x51, {char(microseconds >> 16), char(microseconds >> 8), char(microseconds)});
    const char power = score.metre.denominator == 8 ? 3 : 2;
    track.meta(0, 0x58, {char(score.metre.numerator), power, 24, 8});
    // The round ends with its last bar, where it begins again.
    track.meta(score.length, 0x06, "end");
    return track;
}

Track instrumentTrack(const Score& score, const Instrument& instrument)
{
    Track track;
    const int c = instrument.channel;
    track.program(c, instrument.program);
    track.controller(c, 0, 7, instrument.volume);
    track.controller(c, 0, 10, instrument.pan);
    track.controller(c, 0, 91, instrument.reverb);
    track.controller(c, 0, 93, 0);
    track.controller(c, 0, 11, 100);
    for (const Controller& k : score.controllers)
        if (k.channel == c)
            track.controller(c, k.at, k.number, k.value);
    for (const Note& n : score.notes)
        if (n.channel == c)
            track.note(n);
    return track;
}

}  // namespace

std::string midiBytes(const Score& score)
{
    std::vector<Track> tracks{conductor(score)};
    for (const Instrument& instrument : score.instruments)
        tracks.push_back(instrumentTrack(score, instrument));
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
    return file;
}

}  // namespace orvanta::music
