#include "platform/system/atomic_file.h"

#include "platform/system/file_io.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta {

namespace {

struct Resolved {
    QByteArray path;                      // the regular file to replace, or the name to create
    std::optional<struct stat> existing;  // its owner and permissions, when it exists
    QString error;
};

// Where a save really goes: the name itself, or the regular file a link
// names. Anything but a regular file is refused.
Resolved resolveTarget(const QByteArray& name, NamedBy namedBy)
{
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return {name, std::nullopt, {}};
        return {{}, std::nullopt, fileErrorText(errno, namedBy)};
    }
    if (S_ISREG(info.st_mode))
        return {name, info, {}};
    if (!S_ISLNK(info.st_mode))
        return {{}, std::nullopt, notRegularText(info.st_mode, namedBy)};
    char resolved[PATH_MAX];
    if (::realpath(name.constData(), resolved) == nullptr)
        return {{}, std::nullopt, errno == ENOENT ? danglingLinkText(namedBy) : fileErrorText(errno, namedBy)};
    if (::stat(resolved, &info) != 0)
        return {{}, std::nullopt, fileErrorText(errno, namedBy)};
    if (!S_ISREG(info.st_mode))
        return {{}, std::nullopt, notRegularText(info.st_mode, namedBy)};
    return {QByteArray(resolved), info, {}};
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A name no other writer uses: hidden, beside the target, random, and
// ending as the target does, for writers that go by the extension.
QByteArray temporaryName(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    const quint64 token = QRandomGenerator::global()->generate64();
    return folder + '.' + QByteArray::number(token, 36) + '-' + base;
}

// Makes the folder's entry for the renamed file durable too; failures here
// are not the save's: the file itself is already on the disk.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StagedFile::StagedFile(const QString& target, NamedBy namedBy) : namedBy_(namedBy)
{
    if (target.isEmpty()) {
        fail(ENOENT);
        return;
    }
    const Resolved resolved = resolveTarget(QFile::encodeName(target), namedBy);
    if (!resolved.error.isEmpty()) {
        fail(resolved.error);
        return;
    }
    target_ = resolved.path;
    // O_EXCL: never write into a file someone else made under that name.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        temporary_ = temporaryName(target_);
        fd_ = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        fail(error);
        return;
    }
    if (resolved.existing) {
        // Only the superuser can hand the file back to its owner; a user owns it already.
        const bool owned = ::geteuid() != 0 || ::fchown(fd_, resolved.existing->st_uid, resolved.existing->st_gid) == 0;
        if (!owned || ::fchmod(fd_, resolved.existing->st_mode & 07777) != 0)
            fail(errno);
    }
}

StagedFile::~StagedFile()
{
    discard();
}

QString StagedFile::temporaryPath() const
{
    return QFile::decodeName(temporary_);
}

bool StagedFile::write(const QByteArray& bytes)
{
    if (!ok())
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += n;
        left -= n;
    }
    return true;
}

bool StagedFile::commit()
{
    if (!ok())
        return false;
    // Some file systems report a lack of space only when the data reaches the disk.
    if (::fsync(fd_) != 0)
        return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temporary_.constData(), target_.constData()) != 0)
        return fail(errno);
    temporary_.clear();
    syncFolder(folderOf(target_));
    return true;
}

bool StagedFile::fail(const QString& error)
{
    if (error_.isEmpty())
        error_ = error;
    discard();
    return false;
}

bool StagedFile::fail(int errorNumber)
{
    return fail(fileErrorText(errorNumber, namedBy_));
}

void StagedFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes, NamedBy namedBy)
{
    StagedFile file(path, namedBy);
    if (file.write(bytes) && file.commit())
        return {};
    return file.error();
}

}  // namespace orvanta
