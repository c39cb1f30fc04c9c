#include "media/midi_file.h"

#include "platform/media_player.h"
#include "platform/system/file_io.h"

#include <cstdint>

namespace orvanta {

namespace {

uint32_t bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<std::vector<QByteArrayView>> midiTracks(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || bigEndian(bytes, 4, 4) != 6)
        return std::nullopt;
    const uint32_t count = bigEndian(bytes, 10, 2);
    std::vector<QByteArrayView> tracks;
    qsizetype at = 14;
    for (uint32_t t = 0; t < count; ++t) {
        if (at + 8 > bytes.size() || bytes.mid(at, 4) != "MTrk")
            return std::nullopt;
        const qint64 length = bigEndian(bytes, at + 4, 4);
        if (at + 8 + length > bytes.size())
            return std::nullopt;
        tracks.emplace_back(bytes.constData() + at + 8, qsizetype(length));
        at += 8 + length;
    }
    if (tracks.empty())
        return std::nullopt;
    return tracks;
}

bool isWholeMidiFile(const QByteArray& bytes)
{
    return midiTracks(bytes).has_value();
}

QByteArray readMidiFile(const QString& path)
{
    const FileRead file = readRegularFile(path, kLargestMidiFile);
    if (file.unreadable())
        throw MediaError(QStringLiteral("无法打开音乐文件“%1”：%2").arg(path, file.error).toStdString());
    if (file.status == FileRead::Status::Missing)
        throw MediaError(QStringLiteral("找不到音乐文件“%1”。").arg(path).toStdString());
    if (!isWholeMidiFile(file.bytes))
        throw MediaError(QStringLiteral("“%1”不是完整的 MIDI 音乐文件。").arg(path).toStdString());
    return file.bytes;
}

}  // namespace orvanta
