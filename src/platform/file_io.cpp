/*
 * Reads regular files up to a size limit and replaces files as a whole. Reading opens first and
 * then examines the open descriptor, so that what was checked is also what is read. Both functions
 * report errors as text for the caller and throw none of their own.
 */
#include "platform/file_io.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta {

namespace {

// Closes a descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileRead failed(int error)
{
    return {FileRead::Status::Failed, {}, QString::fromLocal8Bit(std::strerror(error))};
}

}  // namespace

FileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // ENXIO is what opening a socket gives, which counts as missing like other things that are not
    // regular files.
    if (fd.get() < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ENXIO ? FileRead{} : failed(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return {};

    FileRead result{FileRead::Status::Read, {}, {}};
    // The size is just a hint for the reservation; the file can grow or shrink meanwhile, so the
    // loop goes by what read() returns.
    const qint64 wanted = std::min<qint64>(info.st_size, maxBytes);
    result.bytes.reserve(wanted);
    char buffer[65536];
    while (result.bytes.size() < maxBytes) {
        const ssize_t n =
            ::read(fd.get(), buffer, size_t(std::min<qint64>(sizeof buffer, maxBytes - result.bytes.size())));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The bytes read so far are dropped: a failed result carries no partial content.
            return failed(errno);
        }
        result.bytes.append(buffer, n);
    }
    return result;
}

QString writeFileSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // The old file stays in place until this succeeds.
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace orvanta
