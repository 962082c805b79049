#pragma once
// Thin RAII owners of a SQLite connection and a prepared statement, used by the schema
// builder, the demo-data generator and the stored code. Every failure throws
// db::EDatabaseError with SQLite's message. Not thread-safe; one owner each.

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* connection, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in SQLite. A null QString binds NULL.
    SqliteStatement& bind(int index, const QString& value);
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, qint64 value);
    SqliteStatement& bind(int index, int value) { return bind(index, qint64(value)); }
    SqliteStatement& bindBlob(int index, const QByteArray& value);
    SqliteStatement& bindNull(int index);

    // Steps once; true while a row is available.
    bool step();
    // Steps to the end and resets, for INSERT/UPDATE/DELETE; bindings are cleared.
    void run();
    void reset();

    bool isNull(int column) const;
    qint64 intValue(int column) const;
    double doubleValue(int column) const;
    QString textValue(int column) const;

    sqlite3_stmt* handle() const { return statement_; }

private:
    void check(int rc) const;

    sqlite3* connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs one or more statements without results; throws on failure.
void execute(sqlite3* connection, const QString& sql);

class SqliteConnection {
public:
    // Opens `path` (":memory:" for a private in-memory database) with the given sqlite3_open_v2 flags.
    SqliteConnection(const QString& path, int flags);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return connection_; }
    void execute(const QString& sql) const { hostdb::execute(connection_, sql); }

private:
    sqlite3* connection_ = nullptr;
};

} // namespace hostdb
