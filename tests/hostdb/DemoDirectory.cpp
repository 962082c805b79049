/*
 * Supplies two read-side test helpers. The first is a cache of generated demo databases keyed by
 * price-item count. The second is RawConnection, which opens an in-memory SQLite connection and
 * attaches each schema file under its schema name, so queries address tables as SCHEMA.TABLE. It
 * also registers ora_user, which returns the held user, and installs the stored code. The
 * destructor closes the connection unless close() already succeeded.
 */
#include "DemoDirectory.h"

#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "hostdb/Schema.h"
#include "hostdb/SqliteHandle.h"
#include "hostdb/StoredCode.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>
#include <stdexcept>

namespace hostdb::test {

QString sharedDemoDirectory(int priceItems)
{
    // A function-local static, so each size is generated once per program and its directory is
    // removed at exit.
    static std::map<int, std::unique_ptr<QTemporaryDir>> directories;
    auto& dir = directories[priceItems];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        DemoOptions options;
        options.priceItems = priceItems;
        createDemoDatabase(dir->filePath(QStringLiteral("db")), options);
    }
    return dir->filePath(QStringLiteral("db"));
}

RawConnection::RawConnection(const QString& directory, const QString& user)
    : user_(user.toUtf8())
{
    sqlite3_open_v2(":memory:", &connection_, SQLITE_OPEN_READWRITE, nullptr);
    for (const SchemaDefinition& schema : hostSchemas()) {
        SqliteStatement attach(connection_, QStringLiteral("ATTACH DATABASE ?1 AS ") + schema.name);
        // The path is bound as a parameter; the schema name is pasted into the SQL text.
        attach.bind(1, QDir(directory).filePath(schemaFileName(schema.name))).run();
    }
    // The session user the stored code asks the dialect for.
    sqlite3_create_function_v2(
        connection_, "ora_user", 0, SQLITE_UTF8, &user_,
        [](sqlite3_context* context, int, sqlite3_value**) {
            // The user data points at user_, so setUser changes what later calls return.
            // SQLITE_TRANSIENT makes SQLite copy the bytes.
            const auto* user = static_cast<QByteArray*>(sqlite3_user_data(context));
            sqlite3_result_text(context, user->constData(), int(user->size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr, nullptr);
    registerStoredCode();
    // Stored code must be registered before the catalog installs it into this connection.
    db::sqlite::StoredCodeCatalog::instance().installAll(connection_);
}

RawConnection::~RawConnection()
{
    if (connection_)
        sqlite3_close_v2(connection_);
}

int RawConnection::close()
{
    // On SQLITE_BUSY the handle is kept, so the destructor's close_v2 still releases it.
    const int rc = sqlite3_close(connection_);
    if (rc == SQLITE_OK)
        connection_ = nullptr;
    return rc;
}

QString RawConnection::text(const QString& sql) const
{
    SqliteStatement query(connection_, sql);
    return query.step() ? query.textValue(0) : QString();
}

qint64 RawConnection::number(const QString& sql) const
{
    SqliteStatement query(connection_, sql);
    // Unlike text(), which yields a null string, no row here throws.
    if (!query.step())
        throw std::runtime_error("no row");
    return query.intValue(0);
}

QString RawConnection::exec(const QString& sql) const
{
    char* error = nullptr;
    sqlite3_exec(connection_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString text = QString::fromUtf8(error ? error : "");
    // The message was allocated by SQLite and must be freed with sqlite3_free.
    sqlite3_free(error);
    return text;
}

} // namespace hostdb::test
