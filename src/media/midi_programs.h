#pragma once

#include <QByteArray>
#include <QString>
#include <bitset>
#include <optional>

namespace orvanta {

// General MIDI program numbers, 0 to 127.
using Programs = std::bitset<128>;

// The programs a standard MIDI file's program changes select, on any
// channel, and program 0 when a channel plays a note before it changes
// program (every channel starts with program 0, the drum kit included).
// Nothing unless the bytes are a whole MIDI file whose every event can be
// read.
std::optional<Programs> midiPrograms(const QByteArray& bytes);

// The same of a regular file's content; nothing when it cannot be read.
std::optional<Programs> midiFilePrograms(const QString& path);

}  // namespace orvanta
