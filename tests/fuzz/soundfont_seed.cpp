// Writes the SoundFont the view's fuzzer starts from: the view of one
// program of an installed font, its information list and preset data as
// the view gives them, and only the sample points its samples use.
//   soundfont_seed FONT PROGRAM OUT
#include "media/soundfont_view.h"

#include <QFile>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype kChunkHeader = 8;
constexpr qsizetype kSampleHeaderSize = 46;
constexpr qsizetype kPointSize = 2;
constexpr qsizetype kGuardPoints = 46;  // the silent points the format asks after each sample

struct Chunk {
    QByteArray type;
    QByteArray data;
};

std::vector<Chunk> chunksOf(QByteArrayView bytes)
{
    std::vector<Chunk> chunks;
    for (qsizetype at = 0; at + kChunkHeader <= bytes.size();) {
        const qsizetype size = qFromLittleEndian<quint32>(bytes.data() + at + 4);
        chunks.push_back({bytes.sliced(at, 4).toByteArray(), bytes.sliced(at + kChunkHeader, size).toByteArray()});
        at += kChunkHeader + size + size % 2;
    }
    return chunks;
}

QByteArray chunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(quint32(data.size()), size.data());
    return type + size + data;
}

// The points of each sample moved into a sample chunk of their own, each
// followed by its silent points, and the sample headers pointing there.
void keepUsedPoints(QByteArray& sampleHeaders, const QByteArray& points, QByteArray& kept)
{
    for (qsizetype at = 0; at + kSampleHeaderSize < sampleHeaders.size(); at += kSampleHeaderSize) {
        char* header = sampleHeaders.data() + at;
        const quint32 start = qFromLittleEndian<quint32>(header + 20);
        const quint32 end = qFromLittleEndian<quint32>(header + 24);
        const quint32 newStart = quint32(kept.size() / kPointSize);
        kept += points.sliced(start * kPointSize, (end - start) * kPointSize);
        kept += QByteArray(kGuardPoints * kPointSize, '\0');
        for (int field = 20; field <= 32; field += 4)  // start, end, loop start, loop end
            qToLittleEndian<quint32>(qFromLittleEndian<quint32>(header + field) - start + newStart, header + field);
    }
}

QByteArray cutDown(const QByteArray& view)
{
    QByteArray lists;
    QByteArray samplePoints;
    for (const Chunk& list : chunksOf(QByteArrayView(view).sliced(12))) {
        const QByteArray type = list.data.first(4);
        if (type == "sdta") {
            for (const Chunk& c : chunksOf(QByteArrayView(list.data).sliced(4)))
                if (c.type == "smpl")
                    samplePoints = c.data;
            continue;
        }
        if (type == "pdta") {
            QByteArray presetData = type;
            QByteArray kept;
            for (Chunk c : chunksOf(QByteArrayView(list.data).sliced(4))) {
                if (c.type == "shdr")
                    keepUsedPoints(c.data, samplePoints, kept);
                presetData += chunk(c.type, c.data);
            }
            lists += chunk("LIST", "sdta" + chunk("smpl", kept)) + chunk("LIST", presetData);
            continue;
        }
        lists += chunk("LIST", list.data);
    }
    return chunk("RIFF", "sfbk" + lists);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FONT PROGRAM OUT\n", argv[0]);
        return 2;
    }
    orvanta::Programs programs;
    programs.set(size_t(QByteArray(argv[2]).toUInt()));
    const auto view = orvanta::SoundFontView::open(QFile::decodeName(argv[1]), programs);
    if (!view) {
        std::fprintf(stderr, "%s: no view of program %s\n", argv[1], argv[2]);
        return 1;
    }
    QByteArray bytes(view->size(), '\0');
    QFile out(QFile::decodeName(argv[3]));
    if (!view->read(0, bytes.data(), bytes.size()) || !out.open(QIODevice::WriteOnly) ||
        out.write(cutDown(bytes)) < 0 || !out.flush())
        return 1;
    return 0;
}
