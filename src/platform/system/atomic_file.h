#pragma once

#include "platform/system/file_io.h"

#include <QByteArray>
#include <QString>

namespace orvanta {

// A new version of a file, written beside it under a temporary name and moved
// over it only once it is whole and on the disk. Until then, and whenever
// anything fails, the previous file stays as it was, byte for byte, and the
// temporary file is removed.
//
// A link is written through to the regular file it points to (the link stays
// a link); a folder, a FIFO, a device or a link to nothing is never replaced.
// An existing file keeps its permissions.
class StagedFile {
public:
    // Prepares the temporary file for `target`; on failure error() says why
    // and what to do, which depends on who named the target.
    explicit StagedFile(const QString& target, NamedBy namedBy = NamedBy::Program);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    // The temporary file, for a writer that opens files by name (it already
    // exists, with the target's permissions).
    QString temporaryPath() const;

    // Appends to the temporary file; false (and error()) when the write failed.
    bool write(const QByteArray& bytes);
    // Puts the temporary file's content on the disk and renames it over the
    // target. False, with error(), when anything failed; the target is then
    // untouched.
    bool commit();

private:
    bool fail(const QString& error);
    bool fail(int errorNumber);
    void discard();

    QByteArray target_;     // the regular file that is replaced, links resolved
    QByteArray temporary_;  // empty once renamed or removed
    int fd_ = -1;
    QString error_;
    NamedBy namedBy_;
};

// Replaces a file's content as StagedFile does. Returns the error text,
// in words for the user and naming the cause, empty on success.
QString writeFileAtomically(const QString& path, const QByteArray& bytes, NamedBy namedBy = NamedBy::Program);

}  // namespace orvanta
