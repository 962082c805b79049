#pragma once
// The time limit of the statements of one embedded-database connection (connection parameter
// STATEMENT TIMEOUT, whole seconds, 0 or absent: no limit), as the ODBC connection has one: a
// statement's deadline runs from its execution over every fetch of its rows, and SQLite's
// progress handler interrupts a step that goes past it (SQLITE_INTERRUPT, ORA-01013). The same
// handler interrupts a step whose statement was cancelled from another thread.

#include <QDeadlineTimer>
#include <atomic>

struct sqlite3;

namespace db::sqlite {

class StatementClock {
public:
    // Installs the progress handler on `connection`; `this` must outlive it.
    StatementClock(sqlite3* connection, int limitSeconds);
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;

    int limitSeconds() const { return limitSeconds_; }
    // The deadline of a statement whose execution starts now (forever without a limit).
    QDeadlineTimer start() const;
    // Holds the steps that follow to `deadline` and to `cancelled` (set from any thread), until
    // the next run or stop. The connection's user runs one step at a time.
    void run(const QDeadlineTimer& deadline, const std::atomic_bool& cancelled)
    {
        running_ = deadline;
        cancelled_ = &cancelled;
    }
    // The step is over: its cancel flag is no longer looked at.
    void stop() { cancelled_ = nullptr; }
    // Whether the statement that ran last went past its deadline.
    bool expired() const { return limitSeconds_ > 0 && running_.hasExpired(); }

private:
    static int onProgress(void* clock);

    int limitSeconds_;
    QDeadlineTimer running_ { QDeadlineTimer::Forever };
    const std::atomic_bool* cancelled_ = nullptr;
};

} // namespace db::sqlite
