#pragma once
// Turning SQLite failures into EDatabaseError with SQLite's own message and extended code.

struct sqlite3;

namespace db::sqlite {

// Throws EDatabaseError(sqlite3_errmsg(connection), sqlite3_extended_errcode(connection)).
[[noreturn]] void throwSqliteError(sqlite3* connection);

// Throws as above unless `rc` is SQLITE_OK.
void check(sqlite3* connection, int rc);

} // namespace db::sqlite
