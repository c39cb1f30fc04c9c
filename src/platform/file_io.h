#pragma once

#include <QByteArray>
#include <QString>

namespace orvanta {

// What reading a file of the program's found.
struct FileRead {
    enum class Status {
        Read,     // bytes holds the content
        Missing,  // no such file, or not a regular file (a folder, a FIFO, a device)
        Failed,   // a regular file that could not be read; error says why
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString error;
};

// Reads at most maxBytes of a regular file (or of one a link points to).
// Anything else counts as missing and is never opened in a way that could
// block: a FIFO named like the file does not freeze the program.
FileRead readRegularFile(const QString& path, qint64 maxBytes);

// Replaces a file's content through a temporary file in the same folder that
// is renamed over it, so a failed or interrupted write keeps the old file
// whole. Returns the error text, empty on success.
QString writeFileSafely(const QString& path, const QByteArray& bytes);

}  // namespace orvanta
