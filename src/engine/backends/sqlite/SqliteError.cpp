#include "engine/backends/sqlite/SqliteError.h"

#include "engine/EDatabaseError.h"

#include <sqlite3.h>

namespace db::sqlite {

void throwSqliteError(sqlite3* connection)
{
    throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(connection)), sqlite3_extended_errcode(connection));
}

void check(sqlite3* connection, int rc)
{
    if (rc != SQLITE_OK)
        throwSqliteError(connection);
}

} // namespace db::sqlite
