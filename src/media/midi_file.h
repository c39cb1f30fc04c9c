#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace orvanta {

// Longer files are no music the program plays.
constexpr qint64 kLargestMidiFile = qint64(16) << 20;

// The events of each track chunk of a standard MIDI file, or nothing unless
// the bytes hold its header, then as many track chunks as it names, each
// inside the file. The views point into the bytes.
std::optional<std::vector<QByteArrayView>> midiTracks(const QByteArray& bytes);

// Whether the bytes are a whole standard MIDI file.
bool isWholeMidiFile(const QByteArray& bytes);

// The bytes of the regular file the path names, which hold a whole standard
// MIDI file; throws MediaError, in words for the user, when they do not.
QByteArray readMidiFile(const QString& path);

}  // namespace orvanta
