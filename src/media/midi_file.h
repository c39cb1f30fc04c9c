#pragma once

#include <QByteArray>
#include <QString>

namespace orvanta {

// Whether the bytes are a whole standard MIDI file: its header, then as many
// track chunks as it names, each inside the file.
bool isWholeMidiFile(const QByteArray& bytes);

// Throws MediaError, in words for the user, unless the path names a regular
// file that holds a whole standard MIDI file.
void checkMidiFile(const QString& path);

}  // namespace orvanta
