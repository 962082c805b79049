#include "core/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

    QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

    QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

    // The file a chain of symbolic links ends at (the path itself when it is none); the file
    // need not exist.
    QString followLinks(const QString& path)
    {
        QString current = QFileInfo(path).absoluteFilePath();
        for (int hops = 0; hops < 40; ++hops) {
            const QFileInfo info(current);
            if (!info.isSymLink())
                return current;
            current = QDir::cleanPath(info.symLinkTarget());
        }
        throw FileWriteError(QStringLiteral("Não foi possível gravar %1: ligações simbólicas demais.").arg(path));
    }

    // Copies the file `from` to the open descriptor `to`; false with errno set on failure.
    bool copyInto(const QString& from, int to)
    {
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly)) {
            errno = EIO;
            return false;
        }
        char buffer[1 << 16];
        for (qint64 n; (n = source.read(buffer, sizeof buffer)) > 0;)
            for (qint64 done = 0; done < n;) {
                const ssize_t written = ::write(to, buffer + done, size_t(n - done));
                if (written < 0) {
                    if (errno == EINTR)
                        continue;
                    return false;
                }
                done += written;
            }
        return true;
    }

    mode_t newFileMode()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

} // namespace

FileWriteError::FileWriteError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

SafeFileWriter::SafeFileWriter(const QString& target, Existing existing)
    : target_(target)
    , existing_(existing)
{
    if (target.isEmpty())
        throw FileWriteError(QStringLiteral("Nenhum arquivo de saída informado."));
    standardOutput_ = target == QLatin1String("-");
    resolved_ = standardOutput_ ? QString() : followLinks(target);
    QString folder = standardOutput_ ? QDir::tempPath() : QFileInfo(resolved_).absolutePath();
    if (!standardOutput_) {
        struct stat info;
        if (::stat(encoded(resolved_).constData(), &info) == 0 && !S_ISREG(info.st_mode))
            throw FileWriteError(
                QStringLiteral("%1 não é um arquivo comum (pasta, FIFO ou dispositivo): nada foi gravado.").arg(target));
        if (!QFileInfo(folder).isDir())
            throw FileWriteError(
                QStringLiteral("Não foi possível gravar %1: a pasta %2 não existe.").arg(target, folder));
    }
    // A short name, so that any name the folder accepts for the target leaves room for it.
    QByteArray name = encoded(QDir(folder).filePath(QStringLiteral(".tp-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw FileWriteError(QStringLiteral("Não foi possível criar um arquivo temporário em %1 para gravar %2: %3")
                                 .arg(folder, target, reason()));
    ::close(fd);
    temporary_ = QFile::decodeName(name);
}

SafeFileWriter::~SafeFileWriter()
{
    if (!temporary_.isEmpty())
        ::unlink(encoded(temporary_).constData());
}

QString SafeFileWriter::commit()
{
    Q_ASSERT(!committed_);
    committed_ = true;
    const QByteArray temporary = encoded(temporary_);
    const auto failed = [&] {
        return FileWriteError(QStringLiteral("Não foi possível gravar %1: %2").arg(target_, reason()));
    };

    if (standardOutput_) {
        std::fflush(stdout);
        if (!copyInto(temporary_, STDOUT_FILENO))
            throw failed();
        return target_;
    }
    {
        // The content reaches the disk before it takes the target's name.
        const int fd = ::open(temporary.constData(), O_RDWR);
        if (fd < 0 || ::fsync(fd) != 0) {
            if (fd >= 0)
                ::close(fd);
            throw failed();
        }
        ::close(fd);
    }
    if (existing_ == Existing::KeepAndUseNewName)
        return commitNewName();

    const QByteArray resolved = encoded(resolved_);
    struct stat info;
    if (::stat(resolved.constData(), &info) != 0) {
        if (::chmod(temporary.constData(), newFileMode()) != 0)
            throw failed();
    } else if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        throw FileWriteError(QStringLiteral("%1 não é um arquivo comum: nada foi gravado.").arg(target_));
    } else if (info.st_nlink > 1) {
        // Other names share this file: write into it, so they all see the new content.
        const int fd = ::open(resolved.constData(), O_WRONLY | O_TRUNC);
        if (fd < 0)
            throw failed();
        const bool copied = copyInto(temporary_, fd) && ::fsync(fd) == 0;
        const int saved = errno;
        ::close(fd);
        errno = saved;
        if (!copied)
            throw failed();
        return resolved_;
    } else {
        if (::chown(temporary.constData(), info.st_uid, info.st_gid) != 0) {
            // Only root may give a file away; the group may still be one of ours.
            [[maybe_unused]] const int ignored = ::chown(temporary.constData(), uid_t(-1), info.st_gid);
        }
        if (::chmod(temporary.constData(), info.st_mode & 07777) != 0)
            throw failed();
    }
    if (::rename(temporary.constData(), resolved.constData()) != 0)
        throw failed();
    temporary_.clear();
    return resolved_;
}

QString SafeFileWriter::commitNewName()
{
    const QByteArray temporary = encoded(temporary_);
    if (::chmod(temporary.constData(), newFileMode()) != 0)
        throw FileWriteError(QStringLiteral("Não foi possível gravar %1: %2").arg(target_, reason()));
    const QFileInfo info(resolved_);
    const QString suffix = info.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + info.completeSuffix();
    for (int number = 1; number < 10000; ++number) {
        const QString candidate = number == 1
            ? resolved_
            : info.dir().filePath(QStringLiteral("%1-%2%3").arg(info.baseName()).arg(number).arg(suffix));
        const QByteArray name = encoded(candidate);
        // Takes the name only if nothing has it, even when another process races us to it.
        if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) {
            temporary_.clear();
            return candidate;
        }
        if (errno == EINVAL || errno == ENOSYS) { // a file system without it: a hard link is as safe
            if (::link(temporary.constData(), name.constData()) == 0) {
                ::unlink(temporary.constData());
                temporary_.clear();
                return candidate;
            }
        }
        if (errno != EEXIST)
            throw FileWriteError(QStringLiteral("Não foi possível gravar %1: %2").arg(candidate, reason()));
    }
    throw FileWriteError(QStringLiteral("Não foi possível achar um nome livre para %1.").arg(target_));
}

} // namespace core
