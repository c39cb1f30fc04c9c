/*
 * Turns the people file's bytes into rows and back, and rows into a name and a date at fixed byte
 * columns. splitRows() and joinRows() handle the whole file, parseRow() and formatRow() a single
 * row. The columns are counted in GBK bytes, not characters, so both directions must agree on
 * them. readList() chooses between the stored and the fallback place and remembers which one it
 * read.
 */
#include "records/people_file.h"

#include <QCoreApplication>
#include <cstdio>

namespace orvanta::people {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

bool isLeadByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE;
}

// Bytes first..last (1-based) of a row as a whole number; leading blanks and
// a sign are allowed, nothing after the digits.
std::optional<int> numberField(const QByteArray& row, int first, int last)
{
    if (row.size() < last)
        return std::nullopt;
    // Columns 18 to 21 become mid(17, 4).
    const QByteArray field = row.mid(first - 1, last - first + 1);
    int i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    // A blank field, or a sign alone, is no number rather than zero.
    if (i == field.size())
        return std::nullopt;
    int value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

QByteArray dateText(int year, int month, int day)
{
    // The precisions pad with zeros to keep the columns: 1985, 3, 7 gives 1985.03.07. A year above
    // 9999 would widen the row.
    char text[64];
    std::snprintf(text, sizeof text, "%4.4d.%2.2d.%2.2d", year, month, day);
    return QByteArray(text);
}

}  // namespace

// Reading stops at the first NUL byte. CR, LF and CR LF each end one row, so "a\r\n\nb" gives a,
// an empty row and b.
std::vector<QByteArray> splitRows(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0');
    std::vector<QByteArray> rows;
    qsizetype start = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (bytes[i] != kCr && bytes[i] != kLf)
            continue;
        rows.push_back(bytes.mid(start, i - start));
        if (bytes[i] == kCr && i + 1 < end && bytes[i + 1] == kLf)
            ++i;
        start = i + 1;
    }
    // Keeps a last row without a line end; a final line end adds no empty row.
    if (start < end)
        rows.push_back(bytes.mid(start, end - start));
    return rows;
}

QByteArray joinRows(const std::vector<QByteArray>& rows)
{
    QByteArray bytes;
    for (const QByteArray& row : rows)
        bytes += row + "\r\n";
    return bytes;
}

Fields parseRow(const QByteArray& row)
{
    return {row.left(kNameBytes), numberField(row, 18, 21), numberField(row, 23, 24), numberField(row, 26, 27)};
}

// Steps over two-byte characters whole, so the cut does not leave half of one. With a limit of 16,
// a two-byte character starting after 15 bytes is dropped entirely.
QByteArray cutName(const QByteArray& name)
{
    qsizetype i = 0;
    while (i < name.size()) {
        const qsizetype width = isLeadByte(name[i]) && i + 1 < name.size() ? 2 : 1;
        if (i + width > kNameBytes)
            break;
        i += width;
    }
    return name.left(i);
}

QByteArray formatRow(const QByteArray& name, int year, int month, int day)
{
    // parseRow() expects the year from byte 18, which fits a name column of 16 bytes and one
    // blank.
    return cutName(name).leftJustified(kNameBytes, ' ') + ' ' + dateText(year, month, day);
}

QByteArray newRow(int year, int month, int day)
{
    return QByteArray(kNameBytes + 1, ' ') + dateText(year, month, day);
}

bool Reading::sameAs(const Reading& other) const
{
    return file.status == other.file.status && file.bytes == other.file.bytes;
}

Reading readList(const Places& places)
{
    if (!places.stored.isEmpty()) {
        FileRead stored = readRegularFile(places.stored, kLargestFile);
        // Only a missing file leads to the fallback; another failure is returned as it is, so that
        // it gets reported.
        if (stored.status != FileRead::Status::Missing || places.fallback.isEmpty())
            return {std::move(stored), places.stored};
    }
    if (places.fallback.isEmpty())
        return {};
    return {readRegularFile(places.fallback, kLargestFile), places.fallback};
}

QString readErrorText(const Reading& reading)
{
    return QCoreApplication::translate("Files", "无法读入人员文件“%1”：%2").arg(reading.path, reading.file.error);
}

}  // namespace orvanta::people
