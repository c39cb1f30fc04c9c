#include "media/midi_file.h"

#include "platform/media_player.h"
#include "platform/system/file_io.h"

#include <cstdint>

namespace orvanta {

namespace {

constexpr qint64 kLargestMidiFile = qint64(16) << 20;

uint32_t bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

bool isWholeMidiFile(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || bigEndian(bytes, 4, 4) != 6)
        return false;
    const uint32_t tracks = bigEndian(bytes, 10, 2);
    qsizetype at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > bytes.size() || bytes.mid(at, 4) != "MTrk")
            return false;
        const qint64 length = bigEndian(bytes, at + 4, 4);
        if (at + 8 + length > bytes.size())
            return false;
        at += 8 + length;
    }
    return tracks > 0;
}

void checkMidiFile(const QString& path)
{
    const FileRead file = readRegularFile(path, kLargestMidiFile);
    if (file.unreadable())
        throw MediaError(QStringLiteral("无法打开音乐文件“%1”：%2").arg(path, file.error).toStdString());
    if (file.status == FileRead::Status::Missing)
        throw MediaError(QStringLiteral("找不到音乐文件“%1”。").arg(path).toStdString());
    if (!isWholeMidiFile(file.bytes))
        throw MediaError(QStringLiteral("“%1”不是完整的 MIDI 音乐文件。").arg(path).toStdString());
}

}  // namespace orvanta
