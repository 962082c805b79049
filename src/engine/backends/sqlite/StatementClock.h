#pragma once
// The time limit of the statements of one embedded-database connection (connection parameter
// STATEMENT TIMEOUT, whole seconds, 0 or absent: no limit), as the ODBC connection has one: a
// statement's deadline runs from its execution over every fetch of its rows, and SQLite's
// progress handler interrupts a step that goes past it (SQLITE_INTERRUPT, ORA-01013).

#include <QDeadlineTimer>

struct sqlite3;

namespace db::sqlite {

class StatementClock {
public:
    // Installs the progress handler on `connection` when there is a limit; `this` must outlive it.
    StatementClock(sqlite3* connection, int limitSeconds);
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;

    int limitSeconds() const { return limitSeconds_; }
    // The deadline of a statement whose execution starts now (forever without a limit).
    QDeadlineTimer start() const;
    // Makes `deadline` the one the next steps are held to.
    void run(const QDeadlineTimer& deadline) { running_ = deadline; }
    // Whether the statement that ran last went past its deadline.
    bool expired() const { return limitSeconds_ > 0 && running_.hasExpired(); }

private:
    static int onProgress(void* clock);

    int limitSeconds_;
    QDeadlineTimer running_ { QDeadlineTimer::Forever };
};

} // namespace db::sqlite
