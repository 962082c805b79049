#pragma once
// Turns between runs that build the same demo database: an exclusive lock on ".<name>.lock"
// in the parent folder, held until destroyed. Holding it means no living run builds that
// folder. The file is removed when the lock is let go (also when SIGINT, SIGTERM or SIGHUP end
// the run), so none is left behind; a waiter that wakes on a removed file takes a new one.

#include "core/EndingSignals.h"

#include <QByteArray>
#include <QTextStream>
#include <climits>
#include <optional>

class DemoLock {
public:
    // Locks `name` in the folder open as `parent`; waits for a holder, saying so once on
    // `messages` (`shownFolder` names the folder being built). Throws std::runtime_error.
    DemoLock(int parent, const QByteArray& name, const QString& shownFolder, QTextStream& messages);
    ~DemoLock();
    DemoLock(const DemoLock&) = delete;
    DemoLock& operator=(const DemoLock&) = delete;

private:
    struct Held {
        int parent = -1;
        char name[NAME_MAX + 1] {};
    };
    static void removeOnSignal(void* data) noexcept;
    Held held_;
    int fd_ = -1;
    std::optional<core::EndingSignalGuard> guard_;
};
