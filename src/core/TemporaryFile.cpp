/*
 * Creates a file in a folder that is open as a descriptor, and later links or renames it into
 * place with nameAs. The file is unnamed through O_TMPFILE where possible, and otherwise gets a
 * random hidden name. Whenever the file has a name a killed process should not leave behind,
 * remember() copies it into pending_ and arms the ending-signal guard, and forget() disarms it.
 * name_ holds the same name for the destructor.
 */
#include "core/TemporaryFile.h"

#include "core/FileName.h"

#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace core {

namespace {

    std::atomic<bool> unnamedAllowed { true };

    // Replaces the six X's after ".tp-". sizeof kLetters counts the terminating null, so
    // bounded(62) draws only from the 62 real characters.
    QByteArray randomHiddenName()
    {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QByteArray name(".tp-XXXXXX");
        for (qsizetype i = 4; i < name.size(); ++i)
            name[i] = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
        return name;
    }

    [[noreturn]] void throwErrno() { throw std::system_error(errno, std::generic_category()); }

    QString procPath(int fd) { return QStringLiteral("/proc/self/fd/%1").arg(fd); }

} // namespace

TemporaryFile::TemporaryFile(int folder, const QString& folderPath)
    : folder_(folder)
{
    if (unnamedAllowed)
        fd_ = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // An unnamed file is usable only if /proc/self/fd/N opens it, because that path both names it
    // and lets libraries reach it. Otherwise it is closed and a named file is made.
    const bool procWorks = fd_ >= 0 && ::access(procPath(fd_).toLatin1().constData(), W_OK) == 0;
    if (fd_ >= 0 && !procWorks) {
        ::close(fd_); // nothing could open or name it
        fd_ = -1;
    } else if (fd_ < 0 && unnamedAllowed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        throwErrno();
    }
    if (fd_ < 0) {
        // Tries up to 100 random names. A name already taken (EEXIST) is retried; after 100
        // collisions the last EEXIST is thrown.
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            name_ = randomHiddenName();
            remember(name_); // before it exists, so no signal finds it unknown
            fd_ = ::openat(folder, name_.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ < 0) {
                const int error = errno;
                forget();
                name_.clear();
                if (error != EEXIST) {
                    errno = error;
                    throwErrno();
                }
            }
        }
        if (fd_ < 0)
            throwErrno();
    }
    path_ = name_.isEmpty() || ::access(procPath(fd_).toLatin1().constData(), W_OK) == 0
        ? procPath(fd_)
        : folderPath + QLatin1Char('/') + fileNameFromBytes(name_);
}

TemporaryFile::~TemporaryFile()
{
    if (!name_.isEmpty()) {
        ::unlinkat(folder_, name_.constData(), 0);
        forget();
    }
    ::close(fd_);
}

bool TemporaryFile::giveName()
{
    const QByteArray from = procPath(fd_).toLatin1();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = randomHiddenName();
        remember(name);
        // AT_SYMLINK_FOLLOW links the open file itself, not the /proc symbolic link.
        if (::linkat(AT_FDCWD, from.constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return true;
        }
        const int error = errno;
        forget();
        errno = error;
        if (error != EEXIST)
            return false;
    }
    return false;
}

bool TemporaryFile::nameAs(const QByteArray& name, bool replace)
{
    // linkat fails with EEXIST on a taken name and does not follow a symbolic link there, so an
    // unnamed file can be linked straight to a new name.
    if (name_.isEmpty() && !replace) // a link to a new name never replaces nor follows what is there
        return ::linkat(AT_FDCWD, procPath(fd_).toLatin1().constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW)
            == 0;
    // A link cannot replace an existing name. So to replace, an unnamed file first gets a hidden
    // name and is then renamed over the target.
    if (name_.isEmpty() && !giveName())
        return false;
    if (replace) {
        if (::renameat(folder_, name_.constData(), folder_, name.constData()) != 0)
            return false;
    } else if (::renameat2(folder_, name_.constData(), folder_, name.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system without it: a hard link is as safe.
        if (::linkat(folder_, name_.constData(), folder_, name.constData(), 0) != 0)
            return false;
        ::unlinkat(folder_, name_.constData(), 0);
    }
    // The hidden name is gone once the file has its final name. The guard is therefore dropped and
    // name_ cleared, so that neither the destructor nor a signal unlinks anything under that name.
    forget();
    name_.clear();
    return true;
}

void TemporaryFile::remember(const QByteArray& name)
{
    guard_.reset();
    pending_.folder = folder_;
    // Copies the name and its null terminator into the fixed buffer the signal handler reads,
    // capped at NAME_MAX bytes. For ".tp-AbC123" that is 11 bytes.
    std::memcpy(pending_.name, name.constData(), size_t(qMin<qsizetype>(name.size(), NAME_MAX)) + 1);
    pending_.name[NAME_MAX] = '\0';
    guard_.emplace(&TemporaryFile::removePending, &pending_);
}

void TemporaryFile::forget() { guard_.reset(); }

void TemporaryFile::removePending(void* data) noexcept
{
    const auto* pending = static_cast<const PendingName*>(data);
    ::unlinkat(pending->folder, pending->name, 0);
}

void TemporaryFile::setUnnamedAllowed(bool allowed) { unnamedAllowed = allowed; }

} // namespace core
