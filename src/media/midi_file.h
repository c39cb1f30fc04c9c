#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace orvanta {

// Longer files are no music the program plays.
constexpr qint64 kLargestMidiFile = qint64(16) << 20;

// The events of each track of a standard MIDI file, or nothing unless the
// bytes hold its header, then whole chunks to their end, among them at least
// as many track chunks as the header names. Chunks of other types, and track
// chunks past that number, are skipped. The views point into the bytes.
std::optional<std::vector<QByteArrayView>> midiTracks(const QByteArray& bytes);

// The header and the track chunks of a whole standard MIDI file, without
// chunks of other types, which FluidSynth 2.3 fails on when they come before
// a track; nothing unless the bytes are a whole MIDI file.
std::optional<QByteArray> withTracksAlone(const QByteArray& bytes);

// Whether the bytes are a whole standard MIDI file.
bool isWholeMidiFile(const QByteArray& bytes);

// The bytes of the regular file the path names, which hold a whole standard
// MIDI file; throws MediaError, in words for the user, when they do not.
QByteArray readMidiFile(const QString& path);

}  // namespace orvanta
