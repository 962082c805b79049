#pragma once
// The number of rows a statement yields, counted on a thread of its own: SELECT COUNT(*) FROM
// (statement) with a copy of the statement's parameters, on the connection the statement runs
// on, so that the statement reads what it reads for its own session. The count never waits for
// a lock: a schema another session holds makes it fail at once, as any other failure does.
//
// The thread holds the connection's lock from preparing the count to releasing it, as
// ForwardRows does for each batch it reads. Destroying the counter cancels a count still
// running (the backend's Statement::cancel), waits for its thread and leaves nothing open.
// Ownership: owned by the query whose rows it counts; created and destroyed on that query's
// thread, which must not hold the connection's lock meanwhile.

#include "engine/TParam.h"

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace db::backend {
class Connection;
class Statement;
}

namespace db::detail {

class RowCounter {
public:
    // `done` runs once on the counting thread with the number of rows, or -1 when the count
    // failed; never after a cancel.
    RowCounter(backend::Connection& connection, std::recursive_mutex& connectionLock, const QString& statement,
        const TParams& params, std::function<void(int rows)> done);
    ~RowCounter();
    RowCounter(const RowCounter&) = delete;
    RowCounter& operator=(const RowCounter&) = delete;

    // The statement the counter runs for `statement`.
    static QString countStatement(const QString& statement);

private:
    void count(); // the counting thread
    int countedRows(); // throws EDatabaseError

    backend::Connection& connection_;
    std::recursive_mutex& connectionLock_;
    const QString statement_;
    const TParams params_;
    const std::function<void(int)> done_;
    std::atomic_bool cancelled_ { false };
    std::mutex runningMutex_; // guards running_ against a cancel while it is released
    backend::Statement* running_ = nullptr;
    std::thread thread_;
};

} // namespace db::detail
