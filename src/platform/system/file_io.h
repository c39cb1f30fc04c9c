#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace orvanta {

// What reading a file of the program's found.
struct FileRead {
    enum class Status {
        Read,        // bytes holds the content
        Missing,     // no such file
        NotRegular,  // a folder, a FIFO or a device under that name; error says which
        TooLarge,    // longer than the reader takes; error says so
        Failed,      // a regular file that could not be read; error says why
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString error;

    // The name stands for something, but its content could not be had.
    bool unreadable() const { return status != Status::Read && status != Status::Missing; }
};

// Reads a regular file (or one a link points to) whole, when it holds at
// most maxBytes. Anything else is never opened in a way that could block: a
// FIFO named like the file does not freeze the program.
FileRead readRegularFile(const QString& path, qint64 maxBytes);
// Reads the first `bytes` of a regular file, as readRegularFile does; the
// rest of a longer file is ignored.
FileRead readFileStart(const QString& path, qint64 bytes);

// The cause of a failed file operation, in words for the user, from its errno.
QString fileErrorText(int errorNumber);
// A name that stands for something other than a regular file.
QString notRegularText(mode_t mode);
QString danglingLinkText();

}  // namespace orvanta
