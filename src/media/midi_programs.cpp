#include "media/midi_programs.h"

#include "media/midi_file.h"
#include "platform/system/file_io.h"

#include <cstdint>

namespace orvanta {

namespace {

constexpr uint8_t kMeta = 0xff;
constexpr uint8_t kSysEx = 0xf0;
constexpr uint8_t kSysExPart = 0xf7;
constexpr uint8_t kProgramChange = 0xc0;

// Reads a track's events one by one, never past its end.
class TrackReader {
public:
    explicit TrackReader(QByteArrayView track) : track_(track) {}

    // False when an event is malformed or runs past the track's end.
    bool addPrograms(Programs& programs)
    {
        while (at_ < track_.size())
            if (!readEvent(programs))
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

    bool readEvent(Programs& programs)
    {
        if (!variableLength())  // the time since the event before
            return false;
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
        return readChannelData(status, programs);
    }

    bool readChannelData(uint8_t status, Programs& programs)
    {
        const uint8_t kind = status & 0xf0;
        // Programs and channel pressure take one data byte, the others two.
        const int count = kind == kProgramChange || kind == 0xd0 ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            const std::optional<uint8_t> data = byte();
            if (!data || *data & 0x80)
                return false;
            if (kind == kProgramChange)
                programs.set(*data);
        }
        return true;
    }

    QByteArrayView track_;
    qsizetype at_ = 0;
    uint8_t runningStatus_ = 0;
};

}  // namespace

std::optional<Programs> midiPrograms(const QByteArray& bytes)
{
    const std::optional<std::vector<QByteArrayView>> tracks = midiTracks(bytes);
    if (!tracks)
        return std::nullopt;
    Programs programs;
    programs.set(0);
    for (QByteArrayView track : *tracks)
        if (!TrackReader(track).addPrograms(programs))
            return std::nullopt;
    return programs;
}

std::optional<Programs> midiFilePrograms(const QString& path)
{
    const FileRead file = readRegularFile(path, kLargestMidiFile);
    if (file.status != FileRead::Status::Read)
        return std::nullopt;
    return midiPrograms(file.bytes);
}

}  // namespace orvanta
