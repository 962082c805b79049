#include "core/InPlaceRewrite.h"

#include "core/EndingSignals.h"
#include "core/FileBytes.h"
#include "core/FileMessages.h"
#include "core/FileName.h"
#include "core/Folders.h"
#include "core/SystemErrorText.h"
#include "core/TemporaryFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace core {

namespace {

    QByteArray oldContentName(ino_t inode, const QByteArray& name)
    {
        return (kOldContentPrefix + QByteArray::number(qulonglong(inode)) + '-' + name).left(NAME_MAX);
    }

    // The inode a name made by oldContentName() stands for; 0 for any other name.
    ino_t inodeOf(const char* name)
    {
        const size_t prefix = sizeof kOldContentPrefix - 1;
        if (std::strncmp(name, kOldContentPrefix, prefix) != 0)
            return 0;
        char* end = nullptr;
        const unsigned long long inode = std::strtoull(name + prefix, &end, 10);
        return end != name + prefix && *end == '-' ? ino_t(inode) : 0;
    }

    bool lockFile(int fd, int how)
    {
        while (::flock(fd, how) != 0)
            if (errno != EINTR)
                return false;
        return true;
    }

    // Puts `size` bytes of `from` back into `file` and makes them durable.
    bool restore(int from, int file, off_t size)
    {
        return copyBytes(from, file, size) && ::ftruncate(file, size) == 0 && ::fsync(file) == 0;
    }

    // What the ending-signal handler needs to put the old content back.
    struct PendingRestore {
        int folder = -1;
        int file = -1;
        int old = -1;
        off_t size = 0;
        char name[NAME_MAX + 1] {};
    };

    void restoreOnSignal(void* data) noexcept
    {
        const auto* pending = static_cast<const PendingRestore*>(data);
        if (restore(pending->old, pending->file, pending->size))
            ::unlinkat(pending->folder, pending->name, 0);
    }

    // A name in the folder that the inode `inode` has (other than a kept old content).
    std::optional<QByteArray> nameWithInode(int folder, ino_t inode)
    {
        for (const FolderEntry& entry : folderEntries(folder, ".").value_or(std::vector<FolderEntry> {}))
            if (entry.inode == inode && inodeOf(entry.name.constData()) == 0)
                return entry.name;
        return std::nullopt;
    }

    QString shown(const QByteArray& folderPath, const QByteArray& name)
    {
        return shownFileName(fileNameFromBytes(folderPath == "/" ? '/' + name : folderPath + '/' + name));
    }

    // Puts back the old content kept under `oldName` if its run is gone. `lockedFile` is the
    // caller's descriptor of the file, already locked, or -1.
    std::optional<QString> recoverOne(int folder, const QByteArray& folderPath, const QByteArray& oldName, int lockedFile)
    {
        const ino_t inode = inodeOf(oldName.constData());
        const int old = ::openat(folder, oldName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (old < 0)
            return std::nullopt;
        struct Closer {
            int fd;
            ~Closer()
            {
                if (fd >= 0)
                    ::close(fd);
            }
        } oldCloser { old }, fileCloser { -1 };
        struct stat info {};
        // Only a copy this user made (another user could plant one to have it written into a
        // file of ours), and only one whose run is gone.
        if (::fstat(old, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077)
            || info.st_nlink != 1 || ::flock(old, LOCK_EX | LOCK_NB) != 0)
            return std::nullopt;
        int file = lockedFile;
        if (file < 0) {
            const std::optional<QByteArray> name = nameWithInode(folder, inode);
            if (!name)
                return fileMessage(FileMessage::RewriteLostFile).arg(shown(folderPath, oldName));
            file = fileCloser.fd = ::openat(folder, name->constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            if (file < 0 || !lockFile(file, LOCK_EX))
                return fileMessage(FileMessage::RewriteNotRestored)
                    .arg(shown(folderPath, *name), systemErrorText(errno), shown(folderPath, oldName));
        }
        struct stat target {};
        if (::fstat(file, &target) != 0 || target.st_ino != inode || target.st_dev != info.st_dev || !S_ISREG(target.st_mode))
            return std::nullopt;
        const QByteArray name = nameWithInode(folder, inode).value_or(oldName);
        if (!restore(old, file, info.st_size))
            return fileMessage(FileMessage::RewriteNotRestored)
                .arg(shown(folderPath, name), systemErrorText(errno), shown(folderPath, oldName));
        ::unlinkat(folder, oldName.constData(), 0);
        ::fsync(folder);
        return fileMessage(FileMessage::RewriteRestored).arg(shown(folderPath, name));
    }

    // Makes room for `newSize` bytes in `fd` (holding `oldSize`) without changing the bytes it
    // holds; 0 or the errno.
    int reserve(int fd, off_t oldSize, off_t newSize)
    {
        if (newSize == 0 || ::fallocate(fd, 0, 0, newSize) == 0)
            return 0;
        int error = errno;
        if (error == EOPNOTSUPP) // the library's fallback writes zeros, so only past the old end
            error = newSize > oldSize ? ::posix_fallocate(fd, oldSize, newSize - oldSize) : 0;
        if (error != 0)
            [[maybe_unused]] const int ignored = ::ftruncate(fd, oldSize); // what a partial reservation added
        return error;
    }

} // namespace

int rewriteInPlace(int folder, const QByteArray& name, int file, int content, void (*afterChunk)(void*), void* chunkData)
{
    if (!lockFile(file, LOCK_EX))
        return errno;
    struct stat info {};
    if (::fstat(file, &info) != 0)
        return errno;
    const QByteArray oldName = oldContentName(info.st_ino, name);
    // A copy left by a dead writer of this file: its old content goes back first.
    struct stat left {};
    if (::fstatat(folder, oldName.constData(), &left, AT_SYMLINK_NOFOLLOW) == 0)
        recoverOne(folder, QByteArray(), oldName, file);
    const off_t oldSize = sizeOf(file);
    const off_t newSize = sizeOf(content);

    // The old bytes go aside first, and the room for the new ones is reserved: a disk too full
    // for either refuses the write before the file changes.
    std::optional<TemporaryFile> old;
    try {
        old.emplace(folder, QString());
    } catch (const std::system_error& e) {
        return e.code().value();
    }
    if (!lockFile(old->descriptor(), LOCK_EX) || !copyBytes(file, old->descriptor(), oldSize)
        || ::fsync(old->descriptor()) != 0 || !old->nameAs(oldName, false))
        return errno;
    ::fsync(folder);
    PendingRestore pending { folder, file, old->descriptor(), oldSize };
    std::memcpy(pending.name, oldName.constData(), size_t(oldName.size()) + 1);
    const auto forget = [&] {
        ::unlinkat(folder, oldName.constData(), 0);
        ::fsync(folder);
    };
    // From here on the file may differ from its old content (the reservation may lengthen it).
    EndingSignalGuard guard(restoreOnSignal, &pending);
    int error = reserve(file, oldSize, newSize);
    if (error == 0
        && !(copyBytes(content, file, newSize, false, afterChunk, chunkData) && ::ftruncate(file, newSize) == 0
            && ::fsync(file) == 0))
        error = errno;
    const bool written = error == 0;
    if (!guard.disarm())
        return EINTR; // a signal put the old content back and the run goes on
    if (!written && !restore(old->descriptor(), file, oldSize))
        return error; // the named copy stays for the next run to put back
    forget();
    return error;
}

QStringList recoverInterruptedRewrites(int folder, const QByteArray& folderPath)
{
    QStringList messages;
    for (const FolderEntry& entry : folderEntries(folder, ".").value_or(std::vector<FolderEntry> {}))
        if (inodeOf(entry.name.constData()) != 0)
            if (const std::optional<QString> message = recoverOne(folder, folderPath, entry.name, -1))
                messages.append(*message);
    return messages;
}

} // namespace core
