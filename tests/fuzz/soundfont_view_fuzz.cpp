// Opens arbitrary bytes, written to a file, as a SoundFont view of every
// program. A view must be a RIFF form of its own size; read in small pieces
// it must give what one read of it all gives; reads reaching outside it must
// fail; and a view opened again from its own bytes must give them back.
#include "media/soundfont_view.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

using orvanta::SoundFontView;

QString writeToFile(QTemporaryFile& file, const QByteArray& bytes)
{
    if (!file.isOpen() && !file.open())
        std::abort();
    if (!file.resize(0) || !file.seek(0) || file.write(bytes) != bytes.size() || !file.flush())
        std::abort();
    return file.fileName();
}

std::shared_ptr<const SoundFontView> openView(QTemporaryFile& file, const QByteArray& bytes)
{
    orvanta::Programs every;
    every.set();
    return SoundFontView::open(writeToFile(file, bytes), every);
}

QByteArray readAll(const SoundFontView& view)
{
    QByteArray bytes(view.size(), '\0');
    if (!view.read(0, bytes.data(), bytes.size()))
        std::abort();
    return bytes;
}

uint32_t littleEndian(const char* at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(at[i]);
    return value;
}

bool isSoundFontOfItsSize(const QByteArray& bytes)
{
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8, 4) == "sfbk" &&
           qint64(littleEndian(bytes.constData() + 4)) + 8 == bytes.size();
}

bool readsInPiecesAsAWhole(const SoundFontView& view, const QByteArray& whole)
{
    constexpr qint64 kPiece = 7;  // odd, so pieces straddle the view's parts
    char piece[kPiece];
    for (qint64 at = 0; at < whole.size(); at += kPiece) {
        const qint64 count = std::min(kPiece, whole.size() - at);
        if (!view.read(at, piece, count) || QByteArrayView(piece, count) != whole.sliced(at, count))
            return false;
    }
    return true;
}

bool refusesReadsOutside(const SoundFontView& view)
{
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    const qint64 size = view.size();
    char byte[2];
    return !view.read(-1, byte, 1) && !view.read(size, byte, 1) && !view.read(size - 1, byte, 2) &&
           !view.read(0, byte, -1) && !view.read(1, byte, kLargest) && !view.read(kLargest, byte, 1) &&
           view.read(size, byte, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryFile file;
    const std::shared_ptr<const SoundFontView> view =
        openView(file, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!view)
        return 0;
    const QByteArray whole = readAll(*view);
    if (!isSoundFontOfItsSize(whole) || !readsInPiecesAsAWhole(*view, whole) || !refusesReadsOutside(*view))
        std::abort();
    const std::shared_ptr<const SoundFontView> again = openView(file, whole);
    if (!again || readAll(*again) != whole)
        std::abort();
    return 0;
}
