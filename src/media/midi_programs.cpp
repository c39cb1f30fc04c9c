#include "media/midi_programs.h"

#include "media/midi_file.h"
#include "platform/system/file_io.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orvanta {

namespace {

constexpr uint8_t kMeta = 0xff;
constexpr uint8_t kSysEx = 0xf0;
constexpr uint8_t kSysExPart = 0xf7;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kProgramChange = 0xc0;
constexpr int kChannels = 16;

// What the tracks together select, and per channel when it first changes
// its program and when it first plays a note before any program change
// of its own track, in ticks from the start.
struct Selections {
    Programs programs;
    std::array<std::optional<uint64_t>, kChannels> firstProgram{};
    std::array<std::optional<uint64_t>, kChannels> firstBareNote{};

    // A channel plays program 0 until it changes program; when the change
    // comes in another track at the same tick, which goes first is left
    // open, and program 0 is kept.
    bool playsProgramZero() const
    {
        for (int channel = 0; channel < kChannels; ++channel) {
            const auto note = firstBareNote[size_t(channel)];
            const auto program = firstProgram[size_t(channel)];
            if (note && (!program || *note <= *program))
                return true;
        }
        return false;
    }
};

void keepEarliest(std::optional<uint64_t>& earliest, uint64_t tick)
{
    if (!earliest || tick < *earliest)
        earliest = tick;
}

// Reads a track's events one by one, never past its end.
class TrackReader {
public:
    explicit TrackReader(QByteArrayView track) : track_(track) {}

    // False when an event is malformed or runs past the track's end.
    bool addSelections(Selections& selections)
    {
        while (at_ < track_.size())
            if (!readEvent(selections))
                return false;
        return true;
    }

private:
    std::optional<uint8_t> byte()
    {
        if (at_ >= track_.size())
            return std::nullopt;
        return uint8_t(track_[at_++]);
    }

    // A variable-length quantity takes at most four bytes.
    std::optional<uint32_t> variableLength()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<uint8_t> b = byte();
            if (!b)
                return std::nullopt;
            value = value << 7 | (*b & 0x7f);
            if (!(*b & 0x80))
                return value;
        }
        return std::nullopt;
    }

    bool skipLengthAndData()
    {
        const std::optional<uint32_t> length = variableLength();
        if (!length || *length > track_.size() - at_)
            return false;
        at_ += *length;
        return true;
    }

    bool readEvent(Selections& selections)
    {
        const std::optional<uint32_t> delta = variableLength();
        if (!delta)
            return false;
        tick_ += *delta;
        const std::optional<uint8_t> first = byte();
        if (!first)
            return false;
        uint8_t status = *first;
        if (!(status & 0x80)) {
            // A data byte: the event repeats the last channel event's status.
            if (!runningStatus_)
                return false;
            status = runningStatus_;
            --at_;
        }
        if (status == kMeta)
            return byte() && skipLengthAndData();
        if (status == kSysEx || status == kSysExPart)
            return skipLengthAndData();
        if (status > kSysEx)  // system messages other than these have no place in a file
            return false;
        runningStatus_ = status;
        return readChannelData(status, selections);
    }

    bool readChannelData(uint8_t status, Selections& selections)
    {
        const uint8_t kind = status & 0xf0;
        // Programs and channel pressure take one data byte, the others two.
        const int count = kind == kProgramChange || kind == 0xd0 ? 1 : 2;
        std::array<uint8_t, 2> data{};
        for (int i = 0; i < count; ++i) {
            const std::optional<uint8_t> value = byte();
            if (!value || *value & 0x80)
                return false;
            data[size_t(i)] = *value;
        }
        record(kind, status & 0x0f, data, selections);
        return true;
    }

    void record(uint8_t kind, int channel, const std::array<uint8_t, 2>& data, Selections& selections)
    {
        if (kind == kProgramChange) {
            selections.programs.set(data[0]);
            keepEarliest(selections.firstProgram[size_t(channel)], tick_);
            changedProgram_[size_t(channel)] = true;
        } else if (kind == kNoteOn && data[1] > 0 && !changedProgram_[size_t(channel)]) {
            keepEarliest(selections.firstBareNote[size_t(channel)], tick_);
        }
    }

    QByteArrayView track_;
    qsizetype at_ = 0;
    uint64_t tick_ = 0;
    uint8_t runningStatus_ = 0;
    std::array<bool, kChannels> changedProgram_{};
};

}  // namespace

std::optional<Programs> midiPrograms(const QByteArray& bytes)
{
    const std::optional<std::vector<QByteArrayView>> tracks = midiTracks(bytes);
    if (!tracks)
        return std::nullopt;
    Selections selections;
    for (QByteArrayView track : *tracks)
        if (!TrackReader(track).addSelections(selections))
            return std::nullopt;
    // A piece without notes still gets an instrument to hold.
    if (selections.playsProgramZero() || selections.programs.none())
        selections.programs.set(0);
    return selections.programs;
}

std::optional<Programs> midiFilePrograms(const QString& path)
{
    const FileRead file = readRegularFile(path, kLargestMidiFile);
    if (file.status != FileRead::Status::Read)
        return std::nullopt;
    return midiPrograms(file.bytes);
}

}  // namespace orvanta
