#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace orvanta {

// The settings file: one 56-byte record of fourteen little-endian 32-bit
// integers, a wrapping check sum of the other thirteen first.
struct SettingsRecord {
    static constexpr int kSize = 56;

    // In file order: birth A (year, month, day), birth B, query date, then
    // the positions of firstPerson.bar, secondPerson.bar, queryDateBar, chartBar.
    std::array<int32_t, 13> fields{};

    QByteArray encode() const;
    // The first 56 bytes of a file, or nothing when it is short or its sum is off.
    static std::optional<SettingsRecord> decode(const QByteArray& bytes);
    static int32_t checkSum(const std::array<int32_t, 13>& fields);
};

// Writes the record through a temporary file renamed over the old one, so a
// failed save leaves the previous file. Returns whether it was saved.
bool saveSettingsFile(const QString& path, const SettingsRecord& record);
std::optional<SettingsRecord> loadSettingsFile(const QString& path);

}  // namespace orvanta
