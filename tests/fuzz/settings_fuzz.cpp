// Feeds arbitrary bytes to the settings record reader: it must refuse or
// decode them without crashing, and what it decodes must encode back to the
// same first 56 bytes.
#include "mainwindow/settings_record.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto record = orvanta::SettingsRecord::decode(bytes);
    if (record && record->encode() != bytes.left(orvanta::SettingsRecord::kSize))
        std::abort();
    return 0;
}
