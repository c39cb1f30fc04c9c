// Feeds arbitrary bytes to the MIDI readers. The track reader must find as
// many tracks as the header names, each view the events of an MTrk chunk of
// the length its header gives, in the file's order, all inside the bytes;
// the programs reader must read only files the track reader accepts, and
// always give some program to load.
#include "media/midi_file.h"
#include "media/midi_programs.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype kChunkHeader = 8;

uint32_t bigEndian(const char* at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | uint8_t(at[i]);
    return value;
}

bool tracksLieInside(const QByteArray& bytes, const std::vector<QByteArrayView>& tracks)
{
    if (tracks.size() != bigEndian(bytes.constData() + 10, 2))
        return false;
    const char* free = bytes.constData() + 14;  // where the next chunk may begin
    const char* end = bytes.constData() + bytes.size();
    for (QByteArrayView track : tracks) {
        const char* chunk = track.data() - kChunkHeader;
        if (chunk < free || track.size() > end - track.data() || QByteArrayView(chunk, 4) != "MTrk" ||
            bigEndian(chunk + 4, 4) != uint32_t(track.size()))
            return false;
        free = track.data() + track.size();
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvanta;
    // No copy: a read past the input's end is one past the fuzzer's buffer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<std::vector<QByteArrayView>> tracks = midiTracks(bytes);
    if (isWholeMidiFile(bytes) != tracks.has_value() || (tracks && !tracksLieInside(bytes, *tracks)))
        std::abort();
    const std::optional<Programs> programs = midiPrograms(bytes);
    if (programs && (!tracks || programs->none()))
        std::abort();
    return 0;
}
