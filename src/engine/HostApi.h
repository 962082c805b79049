/* C interface through which a host application opens and closes connections of the database
 * engine in the process's default session. The handle it returns is what the host passes to
 * modules, which adopt it on a TDatabase (db::DbHandle::fromHost). Call from one thread only. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Opens a connection from NAME=VALUE lines separated by line feeds (a carriage return before
 * a line feed is ignored), for example "SERVER NAME=/data/demo\nUSER NAME=KORVA" for the
 * embedded database or "ODBC DSN=Oracle\nUSER NAME=KORVA\nPASSWORD=x" through ODBC.
 * Returns the handle, or a null pointer with the reason in tpdb_last_error(). */
void* tpdb_open_database(const char* paramLines);

/* Lends the engine a connection the host opened itself through ODBC (its SQLHDBC), in the
 * default session. The returned handle is passed to modules like one of tpdb_open_database;
 * closing it with tpdb_close_database leaves the host's connection open and usable. Returns a
 * null pointer, with the reason in tpdb_last_error(), for a handle that is not an open ODBC
 * connection. */
void* tpdb_adopt_odbc_connection(void* odbcConnection);

/* Closes a handle returned by tpdb_open_database or tpdb_adopt_odbc_connection. Returns 0, or -1 for a pointer that is not
 * an open handle (nothing happens then; the reason is in tpdb_last_error()). */
int tpdb_close_database(void* handle);

/* UTF-8 text of the last failure of this interface, or "" when the last call succeeded. Valid
 * until the next call. The PASSWORD parameter never appears in it. */
const char* tpdb_last_error(void);

#ifdef __cplusplus
}
#endif
