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

// Who named a file: the program (its own files, whose names are fixed) or
// the user, who can choose another name when this one cannot be written.
enum class NamedBy { Program, User };

// The cause of a failed file operation, in words for the user, from its
// errno, followed by what the user can do about it where there is a way out.
QString fileErrorText(int errorNumber, NamedBy namedBy = NamedBy::Program);
// A name that stands for something other than a regular file, and what to do.
QString notRegularText(mode_t mode, NamedBy namedBy = NamedBy::Program);
QString danglingLinkText(NamedBy namedBy = NamedBy::Program);

}  // namespace orvanta
