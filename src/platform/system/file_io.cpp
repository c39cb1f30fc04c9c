#include "platform/system/file_io.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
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
    // Copying is barred because two owners would close the same descriptor twice, and the second
    // close could hit a file opened in between.
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileRead failed(FileRead::Status status, const QString& error)
{
    return {status, {}, error};
}

QString tooLargeText(qint64 maxBytes)
{
    // The shift drops the fraction: a limit of 3145728 bytes is shown as 3 MB, while one of 1000
    // stays in bytes.
    if (maxBytes >= (qint64(1) << 20))
        return QCoreApplication::translate("Files", "文件太大（超过 %1 MB），没有读入。").arg(maxBytes >> 20);
    return QCoreApplication::translate("Files", "文件太大（超过 %1 字节），没有读入。").arg(maxBytes);
}

FileRead readFile(const QString& path, qint64 maxBytes, bool prefixOnly)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // A default FileRead has the status Missing, which also covers a path that runs through
    // something that is no folder. ENXIO leaves no descriptor to ask for a mode, so a character
    // device's mode is passed to pick the device text.
    if (fd.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead{}
               : errno == ENXIO                    ? failed(FileRead::Status::NotRegular, notRegularText(S_IFCHR))
                                                   : failed(FileRead::Status::Failed, fileErrorText(errno));
    struct stat info {};
    // Asking the descriptor and not the name ties the answer to the file that was opened, even if
    // the name is given to another file meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        return failed(FileRead::Status::Failed, fileErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return failed(FileRead::Status::NotRegular, notRegularText(info.st_mode));
    if (info.st_size > maxBytes && !prefixOnly)
        return failed(FileRead::Status::TooLarge, tooLargeText(maxBytes));

    FileRead result{FileRead::Status::Read, {}, {}};
    // The size serves only to reserve memory; the loop decides how much is really read, so a file
    // that shrinks just gives fewer bytes.
    const qint64 wanted = std::min<qint64>(info.st_size, maxBytes);
    result.bytes.reserve(wanted);
    char buffer[65536];
    // One byte past the limit tells a file that grew while it was read.
    while (result.bytes.size() <= maxBytes) {
        // With a limit of 100, a whole read asks for up to 101 bytes: a file that still holds 100
        // then yields 0 and ends the loop, while a 101st byte ends it as too large. A prefix read
        // asks for no more than 100, and once it has them, the request for 0 bytes returns 0 and
        // ends the loop.
        const qint64 room = prefixOnly ? maxBytes - result.bytes.size() : maxBytes + 1 - result.bytes.size();
        const ssize_t n = ::read(fd.get(), buffer, size_t(std::min<qint64>(sizeof buffer, room)));
        if (n == 0)
            break;
        if (n < 0) {
            // A signal interrupted the read before any byte came, so it is simply tried again.
            if (errno == EINTR)
                continue;
            return failed(FileRead::Status::Failed, fileErrorText(errno));
        }
        result.bytes.append(buffer, n);
    }
    if (result.bytes.size() > maxBytes)
        return failed(FileRead::Status::TooLarge, tooLargeText(maxBytes));
    return result;
}

}  // namespace

FileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    return readFile(path, maxBytes, false);
}

FileRead readFileStart(const QString& path, qint64 bytes)
{
    return readFile(path, bytes, true);
}

namespace {

// What went wrong, and the way out: for the program's own files, and for a
// name the user chose, where choosing another one often is the way out.
// No way out, none said.
struct Words {
    const char* cause;
    const char* wayOut = nullptr;
    const char* wayOutForAChosenName = nullptr;  // wayOut when null
};

constexpr const char* kMoveItAway = QT_TRANSLATE_NOOP("Files", "请把它移走或改名后再试。");
constexpr const char* kAnotherName = QT_TRANSLATE_NOOP("Files", "请另选一个文件名。");
constexpr const char* kAnotherFolder = QT_TRANSLATE_NOOP("Files", "请另选一个文件夹。");

QString say(const Words& words, NamedBy namedBy)
{
    const char* wayOut =
        namedBy == NamedBy::User && words.wayOutForAChosenName ? words.wayOutForAChosenName : words.wayOut;
    const QString cause = QCoreApplication::translate("Files", words.cause);
    return wayOut ? cause + QCoreApplication::translate("Files", wayOut) : cause;
}

std::optional<Words> wordsFor(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return Words{QT_TRANSLATE_NOOP("Files", "文件或文件夹不存在。"), nullptr, kAnotherFolder};
    case EACCES:
    case EPERM:
        return Words{QT_TRANSLATE_NOOP("Files", "没有访问权限。"),
                     QT_TRANSLATE_NOOP("Files", "请检查文件和它所在文件夹的权限。"),
                     QT_TRANSLATE_NOOP("Files", "请检查权限，或者另选一个文件夹。")};
    case ENOSPC:
        return Words{QT_TRANSLATE_NOOP("Files", "磁盘已满。"), QT_TRANSLATE_NOOP("Files", "请腾出空间后再试。")};
    case EDQUOT:
        return Words{QT_TRANSLATE_NOOP("Files", "超出了磁盘配额。"),
                     QT_TRANSLATE_NOOP("Files", "请删除一些不用的文件后再试。")};
    case EROFS: return Words{QT_TRANSLATE_NOOP("Files", "文件系统是只读的。"), nullptr, kAnotherFolder};
    case EISDIR: return Words{QT_TRANSLATE_NOOP("Files", "这是一个文件夹，不是普通文件。"), kMoveItAway, kAnotherName};
    case ENOTDIR: return Words{QT_TRANSLATE_NOOP("Files", "路径中有一项不是文件夹。"), nullptr, kAnotherFolder};
    case ENAMETOOLONG:
        return Words{QT_TRANSLATE_NOOP("Files", "文件名太长。"), nullptr,
                     QT_TRANSLATE_NOOP("Files", "请选一个短一些的文件名。")};
    case ELOOP: return Words{QT_TRANSLATE_NOOP("Files", "链接的层数太多。")};
    case EFBIG: return Words{QT_TRANSLATE_NOOP("Files", "文件太大。")};
    case EMFILE:
    case ENFILE: return Words{QT_TRANSLATE_NOOP("Files", "打开的文件太多。")};
    case EIO: return Words{QT_TRANSLATE_NOOP("Files", "读写设备时出错。")};
    default: return std::nullopt;
    }
}

}  // namespace

QString fileErrorText(int errorNumber, NamedBy namedBy)
{
    if (const std::optional<Words> words = wordsFor(errorNumber))
        return say(*words, namedBy);
    return QCoreApplication::translate("Files", "系统错误（错误号 %1）。").arg(errorNumber);
}

QString notRegularText(mode_t mode, NamedBy namedBy)
{
    if (S_ISDIR(mode))
        return say({QT_TRANSLATE_NOOP("Files", "这是一个文件夹，不是普通文件。"), kMoveItAway, kAnotherName}, namedBy);
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return say({QT_TRANSLATE_NOOP("Files", "这是一个管道，不是普通文件。"), kMoveItAway, kAnotherName}, namedBy);
    return say({QT_TRANSLATE_NOOP("Files", "这是一个设备，不是普通文件。"), kMoveItAway, kAnotherName}, namedBy);
}

QString danglingLinkText(NamedBy namedBy)
{
    return say({QT_TRANSLATE_NOOP("Files", "链接指向的文件不存在。"),
                QT_TRANSLATE_NOOP("Files", "请修正或删除这个链接后再试。"), kAnotherName},
               namedBy);
}

}  // namespace orvanta
