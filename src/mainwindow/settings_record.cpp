#include "mainwindow/settings_record.h"

#include <QFile>
#include <QSaveFile>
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
    if (qFromLittleEndian<int32_t>(in) != checkSum(record.fields))
        return std::nullopt;
    return record;
}

bool saveSettingsFile(const QString& path, const SettingsRecord& record)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = record.encode();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<SettingsRecord> loadSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SettingsRecord::decode(file.read(SettingsRecord::kSize));
}

}  // namespace orvanta
