#include "media/midi_file.h"

#include "platform/media_player.h"
#include "platform/system/file_io.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

namespace orvanta {

namespace {

constexpr qsizetype kHeaderSize = 14;
constexpr qsizetype kChunkHeader = 8;

// Does not check bounds: the caller makes sure the range lies within the bytes. At most four bytes
// fit the result; 00 00 01 2C gives 300.
uint32_t bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// A chunk type is four ASCII characters; other bytes are no chunk.
bool isChunkType(QByteArrayView type)
{
    return std::all_of(type.begin(), type.end(), [](char c) { return uint8_t(c) < 0x80; });
}

}  // namespace

std::optional<std::vector<QByteArrayView>> midiTracks(const QByteArray& bytes)
{
    // The size is tested first, so the reads at offsets 4 and 10 stay inside the bytes.
    if (bytes.size() < kHeaderSize || !bytes.startsWith("MThd") || bigEndian(bytes, 4, 4) != 6)
        return std::nullopt;
    const size_t count = bigEndian(bytes, 10, 2);
    std::vector<QByteArrayView> tracks;
    // Whole chunks follow the header to the end; the first `count` track
    // chunks are the tracks, and the others are skipped.
    for (qsizetype at = kHeaderSize; at < bytes.size();) {
        if (bytes.size() - at < kChunkHeader)
            return std::nullopt;
        const QByteArrayView type(bytes.constData() + at, 4);
        const qint64 length = bigEndian(bytes, at + 4, 4);
        // Compared by subtraction, so a huge length cannot overflow a sum. In a 30-byte file with
        // at = 14, a length of 8 just fits and the walk ends at 30.
        if (!isChunkType(type) || length > bytes.size() - at - kChunkHeader)
            return std::nullopt;
        if (type == "MTrk" && tracks.size() < count)
            tracks.emplace_back(bytes.constData() + at + kChunkHeader, qsizetype(length));
        at += kChunkHeader + length;
    }
    // A header that names zero tracks is refused too.
    if (tracks.empty() || tracks.size() < count)
        return std::nullopt;
    return tracks;
}

std::optional<QByteArray> withTracksAlone(const QByteArray& bytes)
{
    const std::optional<std::vector<QByteArrayView>> tracks = midiTracks(bytes);
    if (!tracks)
        return std::nullopt;
    QByteArray file = bytes.first(kHeaderSize);
    // Each view starts just past its chunk header, so stepping back takes the type and length
    // along. The copied header's track count still holds, as midiTracks returns exactly that many.
    for (QByteArrayView track : *tracks)
        file += QByteArrayView(track.data() - kChunkHeader, kChunkHeader + track.size());
    return file;
}

bool isWholeMidiFile(const QByteArray& bytes)
{
    return midiTracks(bytes).has_value();
}

QByteArray readMidiFile(const QString& path)
{
    const FileRead file = readRegularFile(path, kLargestMidiFile);
    if (file.unreadable())
        throw MediaError(
            QCoreApplication::translate("Music", "无法打开音乐文件“%1”：%2").arg(path, file.error).toStdString());
    if (file.status == FileRead::Status::Missing)
        throw MediaError(
            QCoreApplication::translate("Music", "找不到音乐文件“%1”。请重新安装本程序。").arg(path).toStdString());
    if (!isWholeMidiFile(file.bytes))
        throw MediaError(QCoreApplication::translate("Music", "“%1”不是完整的 MIDI 音乐文件。请重新安装本程序。")
                             .arg(path)
                             .toStdString());
    return file.bytes;
}

}  // namespace orvanta
