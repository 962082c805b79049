#include "DemoLock.h"

#include "CommandMessages.h"
#include "core/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

DemoLock::DemoLock(int parent, const QByteArray& name, const QString& shownFolder, QTextStream& messages)
{
    const QByteArray lockName = ('.' + name + ".lock").left(NAME_MAX);
    held_.parent = parent;
    std::memcpy(held_.name, lockName.constData(), size_t(lockName.size()) + 1);
    const auto fail = [&](app::CommandMessage message) {
        throw std::runtime_error(
            app::commandMessage(message).arg(shownFolder, core::systemErrorText(errno)).toStdString());
    };
    bool told = false;
    for (;;) {
        // Read-only is enough for flock, and a file another user made stays usable; never
        // through a link.
        fd_ = ::openat(parent, held_.name, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0)
            fail(app::CommandMessage::DemoLockFileFailed);
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (!told)
                messages << app::commandMessage(app::CommandMessage::DemoWaiting).arg(shownFolder)
                         << Qt::endl;
            told = true;
            while (::flock(fd_, LOCK_EX) != 0)
                if (errno != EINTR)
                    fail(app::CommandMessage::DemoLockFailed);
        }
        // The holder removes the file as it lets go: a lock on a file no longer under the
        // name locks nothing.
        struct stat locked {}, named {};
        if (::fstat(fd_, &locked) == 0 && ::fstatat(parent, held_.name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && locked.st_ino == named.st_ino && locked.st_dev == named.st_dev)
            break;
        ::close(fd_);
    }
    guard_.emplace(removeOnSignal, &held_);
}

DemoLock::~DemoLock()
{
    guard_.reset();
    ::unlinkat(held_.parent, held_.name, 0); // before the lock goes, so no one locks a file on its way out
    ::close(fd_);
}

void DemoLock::removeOnSignal(void* data) noexcept
{
    const auto* held = static_cast<const Held*>(data);
    ::unlinkat(held->parent, held->name, 0);
}
