/*
 * Packs thirteen integers and their check sum into a fixed record, and saves and loads it as a
 * file. Loading runs the bytes through decode, so a file that cannot be read, is short or fails
 * its sum gives the same empty result.
 */
#include "mainwindow/settings_record.h"

#include "platform/system/atomic_file.h"
#include "platform/system/file_io.h"

#include <QtEndian>

namespace orvanta {

int32_t SettingsRecord::checkSum(const std::array<int32_t, 13>& fields)
{
    // The sum wraps on overflow, as it always has in the file.
    uint32_t sum = 0;
    for (int32_t f : fields)
        sum += uint32_t(f);
    return int32_t(sum);
}

QByteArray SettingsRecord::encode() const
{
    QByteArray bytes(kSize, '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<int32_t>(checkSum(fields), out);
    // The sum fills bytes 0 to 3, so field i starts at 4 * (i + 1): field 0 at byte 4, field 12 at
    // byte 52.
    for (std::size_t i = 0; i < fields.size(); ++i)
        qToLittleEndian<int32_t>(fields[i], out + 4 * (i + 1));
    return bytes;
}

std::optional<SettingsRecord> SettingsRecord::decode(const QByteArray& bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    SettingsRecord record;
    for (std::size_t i = 0; i < record.fields.size(); ++i)
        record.fields[i] = qFromLittleEndian<int32_t>(in + 4 * (i + 1));
    // Only the sum is checked; whether the values are in range is left to the caller.
    if (qFromLittleEndian<int32_t>(in) != checkSum(record.fields))
        return std::nullopt;
    return record;
}

bool saveSettingsFile(const QString& path, const SettingsRecord& record)
{
    // An empty result from the write means success.
    return writeFileAtomically(path, record.encode()).isEmpty();
}

std::optional<SettingsRecord> loadSettingsFile(const QString& path)
{
    const FileRead file = readFileStart(path, SettingsRecord::kSize);
    if (file.status != FileRead::Status::Read)
        return std::nullopt;
    return SettingsRecord::decode(file.bytes);
}

}  // namespace orvanta
