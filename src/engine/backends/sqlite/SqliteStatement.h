#pragma once
// One translated Oracle statement on a SQLite connection: a query read row by row, a command,
// a block whose steps run in order inside a savepoint (all or nothing), or a SET ROLE, which
// runs nothing. The server clock (SYSDATE) is taken once per execution.
//
// Ownership: owned by a TQuery; must be destroyed before its connection. Not thread-safe, but
// for cancel().

#include "engine/EDatabaseError.h"
#include "engine/backends/Backend.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <QDeadlineTimer>
#include <atomic>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

class StatementClock;

class SqliteStatement final : public backend::Statement {
public:
    // Prepares a query or command at once, so a faulty statement fails here. Throws EDatabaseError.
    // `clock` (may be null: no limit) holds the statement to the connection's time limit.
    SqliteStatement(sqlite3* db, OracleSession& session, const TranslatedStatement& translated,
        StatementClock* clock = nullptr);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void execute(const TParams& params) override;
    bool returnsRows() const override;
    const std::vector<backend::ColumnInfo>& columns() const override { return columns_; }
    bool fetch(std::vector<QVariant>& row) override;
    int rowsAffected() const override { return rowsAffected_; }
    void reset() override;
    void cancel() override { cancelled_ = true; }

private:
    sqlite3_stmt* prepareOne(size_t index) const; // of translated_.statements
    [[noreturn]] void throwPrepareError(size_t index, const QByteArray& utf8) const;
    static EDatabaseError emptyStatement();
    static EDatabaseError refusedAccess(const QString& message, int code);
    void readColumns(const TParams& params);
    void readRow(std::vector<QVariant>& row) const;
    bool step(sqlite3_stmt* stmt); // true for a row, false when done; throws on error
    void runToEnd(sqlite3_stmt* stmt, const TParams& params);
    void runBlock(const TParams& params);

    sqlite3* db_;
    OracleSession* session_;
    StatementClock* clock_;
    QDeadlineTimer deadline_; // of the running execution
    TranslatedStatement translated_;
    sqlite3_stmt* stmt_ = nullptr; // a query or command
    std::vector<backend::ColumnInfo> columns_;
    std::optional<std::vector<QVariant>> firstRow_; // read by execute, handed out by fetch
    bool done_ = true;
    int rowsAffected_ = 0;
    std::atomic_bool cancelled_ { false };
};

} // namespace db::sqlite
