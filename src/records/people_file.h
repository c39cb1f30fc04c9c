#pragma once

#include "platform/system/file_io.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace orvanta {

// The people file: GBK text, one person a row, "%-16.16s %4.4d.%2.2d.%2.2d"
// (a 16-byte name, a blank, the birth date), each row ended by CR LF. Rows
// are kept as the bytes read, so rows the program does not understand are
// written back unchanged.
namespace people {

inline constexpr int kNameBytes = 16;
// Larger files are refused whole rather than read in part and stored back cut short.
inline constexpr qint64 kLargestFile = qint64(256) << 20;

// Where the list is kept: the file the program stores, and the one read
// while that does not exist yet (empty when there is none).
struct Places {
    QString stored;
    QString fallback;
};

// The list as it stands on the disk, and which file it came from.
struct Reading {
    FileRead file;
    QString path;
    // The same content as another reading: what the file held has not changed.
    bool sameAs(const Reading& other) const;
};
Reading readList(const Places& places);
// The message for a file that could not be read.
QString readErrorText(const Reading& reading);

// The rows of a file's bytes, split at CR LF, lone CR and lone LF; a last
// row without a line end counts; a NUL byte ends the text.
std::vector<QByteArray> splitRows(const QByteArray& bytes);
// The file's bytes: every row followed by CR LF; no rows, no bytes.
QByteArray joinRows(const std::vector<QByteArray>& rows);

// A row taken apart: the name is bytes 1-16, the date bytes 18-21, 23-24
// and 26-27. A date field that is empty, cut short or not a number is empty.
struct Fields {
    QByteArray name;
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
};
Fields parseRow(const QByteArray& row);

// A row of a name (GBK, cut at 16 bytes; a double-byte character the cut
// would split is dropped whole and a blank takes its place) and a date. The
// year must lie in 0..9999, so the row keeps its 27 bytes.
QByteArray formatRow(const QByteArray& name, int year, int month, int day);

// A new row without a name yet: 17 blanks, then the date.
QByteArray newRow(int year, int month, int day);

// The first bytes of a name that fit the row, no character split.
QByteArray cutName(const QByteArray& name);

}  // namespace people

}  // namespace orvanta
