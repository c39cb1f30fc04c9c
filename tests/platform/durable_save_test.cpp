// The order in which a save reaches the disk, seen through fsync and rename
// defined here: the writer is linked into this program, so its calls come
// here first and go on to the C library's.
#include "platform/system/atomic_file.h"
#include "support/files.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>  // rename and renameat, declared as the definitions here
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A file made durable, or a file moved to a name; files are told apart by
// device and inode, which a rename keeps.
struct Call {
    bool sync;
    dev_t device;
    ino_t inode;
    std::string to;
};

std::mutex callsMutex;
std::vector<Call> calls;
bool recording = false;

void record(bool sync, const struct stat& file, const char* to)
{
    const std::lock_guard lock(callsMutex);
    if (recording)
        calls.push_back({sync, file.st_dev, file.st_ino, to ? to : ""});
}

void recordSync(int fd)
{
    struct stat file {};
    if (::fstat(fd, &file) == 0)
        record(true, file, nullptr);
}

void recordRename(int folder, const char* from, const char* to)
{
    struct stat file {};
    if (::fstatat(folder, from, &file, AT_SYMLINK_NOFOLLOW) == 0)
        record(false, file, to);
}

template <typename Function>
Function* next(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd)
{
    recordSync(fd);
    static auto* const real = next<int(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    recordSync(fd);
    static auto* const real = next<int(int)>("fdatasync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    recordRename(AT_FDCWD, from, to);
    static auto* const real = next<int(const char*, const char*)>("rename");
    return real(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    recordRename(fromFolder, from, to);
    static auto* const real = next<int(int, const char*, int, const char*)>("renameat");
    return real(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept
{
    recordRename(fromFolder, from, to);
    static auto* const real = next<int(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

namespace orvanta {
namespace {

// A crash right after the rename must leave the new content, not an empty
// file: the data is on the disk before the name points to it, and the
// folder's entry after.
TEST(DurableSave, TheNewFileIsOnTheDiskBeforeItReplacesTheOldOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.dat"));
    testing::writeBytes(path, "old");
    {
        const std::lock_guard lock(callsMutex);
        calls.clear();
        recording = true;
    }
    const QString error = writeFileAtomically(path, "new content");
    std::vector<Call> seen;
    {
        const std::lock_guard lock(callsMutex);
        recording = false;
        seen.swap(calls);
    }
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(testing::bytesOf(path), "new content");

    const auto replacing = std::find_if(seen.begin(), seen.end(), [&](const Call& call) {
        return !call.sync && call.to == QFile::encodeName(path).toStdString();
    });
    ASSERT_NE(replacing, seen.end()) << "no rename onto the file";
    EXPECT_TRUE(std::any_of(seen.begin(), replacing, [&](const Call& call) {
        return call.sync && call.device == replacing->device && call.inode == replacing->inode;
    })) << "the new file was not synced before the rename";

    struct stat parent {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.path()).constData(), &parent), 0);
    EXPECT_TRUE(std::any_of(replacing + 1, seen.end(), [&](const Call& call) {
        return call.sync && call.device == parent.st_dev && call.inode == parent.st_ino;
    })) << "the folder was not synced after the rename";
}

}  // namespace
}  // namespace orvanta
