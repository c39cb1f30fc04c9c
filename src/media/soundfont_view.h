#pragma once

#include "media/midi_programs.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace orvanta {

// A SoundFont 2 file as it would be with only the presets of some programs,
// in every bank: what FluidSynth parses of a font grows with its presets,
// instruments and zones, and a piece plays a few of them. The header and
// preset data are rebuilt in memory; everything before the preset data,
// the samples included, is read from the file itself, at the same offsets,
// so the kept sample headers point to the same samples. The file stays open
// while the view lives.
class SoundFontView {
public:
    // Nothing when the file is not a SoundFont the view understands or has
    // no preset of the programs.
    static std::shared_ptr<const SoundFontView> open(const QString& path, const Programs& programs);

    SoundFontView(const SoundFontView&) = delete;
    SoundFontView& operator=(const SoundFontView&) = delete;
    ~SoundFontView();

    qint64 size() const { return presetDataAt_ + presetData_.size(); }
    // Copies `count` bytes of the view from `at`; false unless all lie inside
    // and can be read. Safe from several threads at once.
    bool read(qint64 at, char* to, qint64 count) const;

private:
    SoundFontView(int file, QByteArray header, qint64 presetDataAt, QByteArray presetData);

    int file_;
    QByteArray header_;  // the RIFF header, its size that of the view
    qint64 presetDataAt_;
    QByteArray presetData_;  // the rebuilt "pdta" list, header and all
};

}  // namespace orvanta
