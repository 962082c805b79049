/*
 * Wraps the SQLite C API so callers work with QString text and exceptions instead of result codes:
 * each call checks its result and turns a failure into db::EDatabaseError through fail(). A
 * statement keeps the connection it was prepared on so it can read that connection's error
 * message. A statement should be destroyed before its connection, though the connection's
 * destructor tolerates the other order. Opening a connection also enables extended result codes
 * and registers the session-rows module on it.
 */
#include "hostdb/SqliteHandle.h"

#include "engine/EDatabaseError.h"
#include "hostdb/SessionRows.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

    [[noreturn]] void fail(sqlite3* connection, int rc)
    {
        // With no connection, as when opening failed before a handle existed, only the generic
        // text for the code is available.
        const char* text = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
        throw db::EDatabaseError(QString::fromUtf8(text), rc);
    }

} // namespace

SqliteStatement::SqliteStatement(sqlite3* connection, const QString& sql)
    : connection_(connection)
{
    const QByteArray utf8 = sql.toUtf8();
    // The explicit byte count lets SQLite read the UTF-8 without needing a terminator. On failure
    // the code is read back from the connection, which records it.
    if (sqlite3_prepare_v2(connection_, utf8.constData(), int(utf8.size()), &statement_, nullptr)
        != SQLITE_OK)
        fail(connection_, sqlite3_errcode(connection_));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        fail(connection_, rc);
}

SqliteStatement& SqliteStatement::bind(int index, const QString& value)
{
    if (value.isNull())
        return bindNull(index);
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed when this method
    // returns. An empty but non-null QString binds empty text, not NULL.
    check(sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(statement_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(statement_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const QByteArray& value)
{
    if (value.isNull())
        return bindNull(index);
    check(sqlite3_bind_blob(statement_, index, value.constData(), int(value.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    check(sqlite3_bind_null(statement_, index));
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before the throw leaves the statement reusable by the caller.
    sqlite3_reset(statement_);
    fail(connection_, rc);
}

void SqliteStatement::run()
{
    while (step()) { }
    // Because the bindings are cleared, every run needs all its parameters bound again; any
    // parameter left unbound reads as NULL.
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 SqliteStatement::intValue(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::doubleValue(int column) const { return sqlite3_column_double(statement_, column); }

QString SqliteStatement::textValue(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // sqlite3_column_bytes is called after sqlite3_column_text so that it gives the UTF-8 length.
    // A NULL column gives a null QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement_, column)) : QString();
}

void execute(sqlite3* connection, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(connection));
        const int code = sqlite3_errcode(connection);
        sqlite3_free(error);
        throw db::EDatabaseError(message, code);
    }
}

SqliteConnection::SqliteConnection(const QString& path, int flags)
{
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message
            = QStringLiteral("Cannot open %1: %2")
                  .arg(path,
                      QString::fromUtf8(connection_ ? sqlite3_errmsg(connection_) : sqlite3_errstr(rc)));
        // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed here
        // before the throw.
        sqlite3_close(connection_);
        connection_ = nullptr;
        throw db::EDatabaseError(message, rc);
    }
    sqlite3_extended_result_codes(connection_, 1);
    // KORVA.KORVA_SESSION lives in each connection (SessionRows.h); creating or dropping it needs this too.
    registerSessionRows(connection_);
}

// sqlite3_close_v2 defers the real close while statements on the connection are still unfinalized.
// Destroying a SqliteConnection before its SqliteStatements therefore does not leave the
// connection open for good.
SqliteConnection::~SqliteConnection() { sqlite3_close_v2(connection_); }

} // namespace hostdb
