/* The C interface of the report module libtabelapreco.so, for hosts that load it.
 *
 * A host loads the library (dlopen), opens its database connection in the database engine's
 * default session (tpdb_open_database, engine/HostApi.h), writes the hand-over rows of
 * korva.korva_session in that connection, then calls DBSync once with the handle,
 * Ex_F_RTabelaPreco as often as the user asks and LibExit before unloading the library.
 * All three must be called from the thread that runs the user interface. The pointer-sized
 * arguments marked "ignored" are never read.
 *
 * Failures (a handle of another session, a missing hand-over table, ...) are raised to the
 * caller as C++ exceptions derived from std::exception; hosts written in C++ catch them
 * around each call. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Adopts the host's open connection and its hand-over parameters. */
void DBSync(void* ignored1, void* databaseHandle, void* ignored2);
/* Opens a new price-table window: modal (any non-zero flag) returns when it closes. */
void Ex_F_RTabelaPreco(void* ignored, unsigned char modal);
/* Releases the module-wide objects; safe to call twice. */
void LibExit(void);

typedef void (*DBSyncFunction)(void*, void*, void*);
typedef void (*Ex_F_RTabelaPrecoFunction)(void*, unsigned char);
typedef void (*LibExitFunction)(void);

#ifdef __cplusplus
}
#endif
