#include "core/SafeFileWriter.h"

#include "core/FileBytes.h"
#include "core/FileMessages.h"
#include "core/FileName.h"
#include "core/InPlaceRewrite.h"
#include "core/SystemErrorText.h"
#include "core/TemporaryFile.h"

#include <QDir>
#include <QIODevice>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace core {

namespace {

    // A write-only device over a descriptor that remembers the first failed write's errno.
    class DescriptorDevice : public QIODevice {
    public:
        explicit DescriptorDevice(int fd)
            : fd_(fd)
        {
            open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }
        bool isSequential() const override { return true; }
        int error() const { return error_; }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 size) override
        {
            if (error_ != 0)
                return -1;
            for (qint64 done = 0; done < size;) {
                const ssize_t written = ::write(fd_, data + done, size_t(size - done));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0) {
                    error_ = written < 0 ? errno : EIO;
                    setErrorString(systemErrorText(error_));
                    return -1;
                }
                done += written;
            }
            return size;
        }

    private:
        int fd_;
        int error_ = 0;
    };

    QByteArray absolute(const QByteArray& path)
    {
        if (path.startsWith('/'))
            return path;
        return fileNameBytes(QDir::currentPath()) + '/' + path;
    }

    QByteArray folderOf(const QByteArray& path) { return path.left(qMax<qsizetype>(path.lastIndexOf('/'), 1)); }
    QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

    // The file a chain of symbolic links ends at (the path itself when it is none); the file
    // need not exist. Fails with ELOOP after 40 links.
    bool followLinks(QByteArray& path)
    {
        for (int hops = 0; hops < 40; ++hops) {
            struct stat info;
            if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
                return true;
            QByteArray target(PATH_MAX, '\0');
            const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
            if (length < 0)
                return false;
            target.truncate(length);
            // /dev/stdout and /proc/self/fd/N of a pipe or socket name no file.
            if (path.startsWith("/proc/") && (target.startsWith("pipe:[") || target.startsWith("socket:["))) {
                errno = ESPIPE;
                return false;
            }
            path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
        }
        errno = ELOOP;
        return false;
    }

    // Not marked read-only (some write bit set) and writable for this process.
    bool mayChange(mode_t mode, const QByteArray& path, int access)
    {
        return (mode & 0222) != 0 && ::access(path.constData(), access) == 0;
    }

    mode_t newFileMode()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    SafeFileWriter::TestHooks testHooks;

    void noticeToStandardError(const QString& notice) { std::fprintf(stderr, "%s\n", notice.toUtf8().constData()); }

    std::function<void(const QString&)>& noticeHandler()
    {
        static std::function<void(const QString&)> handler = noticeToStandardError;
        return handler;
    }

    void runHook(void* hook) { (*static_cast<std::function<void()>*>(hook))(); }

    struct Location {
        QByteArray folder;
        QByteArray name;
    };

    // Finds and checks the folder and name that take the content of `target`; throws
    // FileWriteError with the reason the user can act on.
    Location locate(const QString& target, SafeFileWriter::Existing existing)
    {
        const QString shown = shownFileName(target);
        const auto refuse = [&](const QString& reason) {
            throw FileWriteError(fileMessage(FileMessage::CannotWrite).arg(shown, reason));
        };
        QByteArray path = absolute(fileNameBytes(target));
        if (existing == SafeFileWriter::Existing::Replace && !followLinks(path)) {
            if (errno == ESPIPE)
                throw FileWriteError(fileMessage(FileMessage::IsPipe).arg(shown));
            refuse(systemErrorText(errno));
        }
        Location location { folderOf(path), nameOf(path) };
        // The folder as the user would write it ("a/../a/./b.pdf" is in "a").
        const QString folderShown = shownFileName(QDir::cleanPath(fileNameFromBytes(location.folder)));
        struct stat folderInfo;
        if (::stat(location.folder.constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
            refuse(fileMessage(FileMessage::FolderMissing).arg(folderShown));
        struct stat info;
        const bool exists = !location.name.isEmpty() && ::lstat(path.constData(), &info) == 0;
        // A name the program chose yields to a folder as to anything else (commitNewName).
        const bool yields = existing == SafeFileWriter::Existing::KeepAndUseNewName;
        if (location.name.isEmpty() || (exists && S_ISDIR(info.st_mode) && !yields))
            throw FileWriteError(fileMessage(FileMessage::IsFolder).arg(shown));
        if (!yields && exists) {
            if (S_ISLNK(info.st_mode))
                throw FileWriteError(fileMessage(FileMessage::IsLink).arg(shown));
            if (!S_ISREG(info.st_mode))
                throw FileWriteError(fileMessage(FileMessage::NotRegularFile).arg(shown));
            if (!mayChange(info.st_mode, path, W_OK))
                throw FileWriteError(fileMessage(FileMessage::ReadOnlyFile).arg(shown));
        }
        if (!mayChange(folderInfo.st_mode, location.folder, W_OK | X_OK))
            throw FileWriteError(fileMessage(FileMessage::FolderNotWritable).arg(folderShown));
        return location;
    }

} // namespace

struct SafeFileWriter::Temporary {
    Temporary(int folder, const QString& folderPath)
        : file(folder, folderPath)
    {
    }
    TemporaryFile file;
    std::unique_ptr<DescriptorDevice> device;
};

void SafeFileWriter::setTestHooks(TestHooks hooks) { testHooks = std::move(hooks); }

void SafeFileWriter::setNoticeHandler(std::function<void(const QString&)> handler)
{
    noticeHandler() = handler ? std::move(handler) : noticeToStandardError;
}

FileWriteError::FileWriteError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

void SafeFileWriter::checkTarget(const QString& target)
{
    if (target.isEmpty())
        throw FileWriteError(fileMessage(FileMessage::NoTargetGiven));
    if (target != QLatin1String("-"))
        locate(target, Existing::Replace);
}

SafeFileWriter::SafeFileWriter(const QString& target, Existing existing)
    : target_(target)
    , existing_(existing)
{
    if (target.isEmpty())
        throw FileWriteError(fileMessage(FileMessage::NoOutputGiven));
    standardOutput_ = target == QLatin1String("-");
    const Location location = standardOutput_ ? Location { fileNameBytes(QDir::tempPath()) } : locate(target, existing);
    name_ = location.name;
    resolved_ = fileNameFromBytes(location.folder == "/" ? '/' + name_ : location.folder + '/' + name_);
    // Read access lets commit() flush the folder's entries; a folder we may only enter still works.
    folder_ = ::open(location.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        folder_ = ::open(location.folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    try {
        if (folder_ < 0)
            throw std::system_error(errno, std::generic_category());
        // A rewrite in place that a killed run left unfinished gets its old content back.
        for (const QString& notice : recoverInterruptedRewrites(folder_, location.folder))
            noticeHandler()(notice);
        temporary_ = std::make_unique<Temporary>(folder_, fileNameFromBytes(location.folder));
    } catch (const std::system_error& e) {
        if (folder_ >= 0)
            ::close(folder_);
        throw writeFailed(e.code().value());
    }
    temporaryPath_ = temporary_->file.path();
}

SafeFileWriter::~SafeFileWriter()
{
    temporary_.reset();
    if (folder_ >= 0)
        ::close(folder_);
}

QIODevice& SafeFileWriter::device()
{
    if (!temporary_->device)
        temporary_->device = std::make_unique<DescriptorDevice>(temporary_->file.descriptor());
    return *temporary_->device;
}

FileWriteError SafeFileWriter::writeFailed(int error) const
{
    if (standardOutput_) // the content waits in the temporary folder
        return FileWriteError(
            fileMessage(FileMessage::StandardOutputHeld)
                .arg(shownFileName(resolved_.section(QLatin1Char('/'), 0, -2)), systemErrorText(error)));
    return FileWriteError(
        fileMessage(FileMessage::CannotWrite).arg(shownFileName(target_), systemErrorText(error)));
}

void SafeFileWriter::throwIfWriteFailed() const
{
    if (temporary_->device && temporary_->device->error() != 0)
        throw writeFailed(temporary_->device->error());
}

QString SafeFileWriter::commit()
{
    Q_ASSERT(!committed_);
    committed_ = true;
    const int content = temporary_->file.descriptor();
    throwIfWriteFailed();

    if (standardOutput_) {
        std::fflush(stdout);
        if (!copyBytes(content, STDOUT_FILENO, sizeOf(content), true))
            throw FileWriteError(fileMessage(FileMessage::StandardOutputWrite).arg(systemErrorText(errno)));
        return target_;
    }
    // The content reaches the disk before it takes the target's name.
    if (::fsync(content) != 0)
        throw writeFailed(errno);
    if (existing_ == Existing::KeepAndUseNewName)
        return commitNewName();

    struct stat info;
    if (::fstatat(folder_, name_.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || ::fchmod(content, newFileMode()) != 0)
            throw writeFailed(errno);
    } else if (!S_ISREG(info.st_mode)) {
        throw FileWriteError(fileMessage(FileMessage::NotRegularAtCommit).arg(shownFileName(target_)));
    } else if (info.st_nlink > 1 && existing_ == Existing::Replace) {
        // Other names share this file: write into it, so they all see the new content. The
        // name must still be that file, never a link put there since it was looked at.
        if (testHooks.beforeOpeningTarget)
            testHooks.beforeOpeningTarget();
        const int file = ::openat(folder_, name_.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (file < 0 && errno == ELOOP)
            throw FileWriteError(fileMessage(FileMessage::BecameLink).arg(shownFileName(target_)));
        if (file < 0)
            throw writeFailed(errno);
        struct stat opened {};
        const bool same = ::fstat(file, &opened) == 0 && opened.st_ino == info.st_ino && opened.st_dev == info.st_dev;
        const int error = same ? rewriteInPlace(folder_, name_, file, content,
                                     testHooks.afterInPlaceChunk ? runHook : nullptr, &testHooks.afterInPlaceChunk)
                               : 0;
        ::close(file);
        if (!same)
            throw FileWriteError(fileMessage(FileMessage::ReplacedMeanwhile).arg(shownFileName(target_)));
        if (error != 0)
            throw writeFailed(error);
        return resolved_;
    } else {
        if (::fchown(content, info.st_uid, info.st_gid) != 0) {
            // Only root may give a file away; the group may still be one of ours.
            [[maybe_unused]] const int ignored = ::fchown(content, uid_t(-1), info.st_gid);
        }
        if (::fchmod(content, info.st_mode & 07777) != 0)
            throw writeFailed(errno);
    }
    if (!temporary_->file.nameAs(name_, true))
        throw writeFailed(errno);
    ::fsync(folder_); // the new name too survives a crash (a folder open for search only cannot)
    return resolved_;
}

QString SafeFileWriter::commitNewName()
{
    if (::fchmod(temporary_->file.descriptor(), newFileMode()) != 0)
        throw writeFailed(errno);
    const qsizetype dot = name_.indexOf('.');
    const QByteArray base = dot < 0 ? name_ : name_.left(dot);
    const QByteArray suffix = dot < 0 ? QByteArray() : name_.mid(dot);
    const QByteArray folder = fileNameBytes(resolved_).left(fileNameBytes(resolved_).size() - name_.size());
    for (int number = 1; number < 10000; ++number) {
        const QByteArray candidate = number == 1 ? name_ : base + '-' + QByteArray::number(number) + suffix;
        // Takes the name only if nothing has it (a link included), even when another process
        // races us to it.
        if (temporary_->file.nameAs(candidate, false)) {
            ::fsync(folder_);
            return fileNameFromBytes(folder + candidate);
        }
        if (errno != EEXIST)
            throw writeFailed(errno);
    }
    throw FileWriteError(fileMessage(FileMessage::NoFreeName).arg(shownFileName(target_)));
}

} // namespace core
