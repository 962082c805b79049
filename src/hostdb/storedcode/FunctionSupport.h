#pragma once
// Helpers shared by the scalar routines: running a body that may throw inside a SQLite
// callback (the exception becomes the statement's error), reading arguments, and the
// session user of the calling connection.

#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace hostdb {

// Runs `body`; an exception sets the function's error to its message (db::EDatabaseError,
// std::exception) instead of crossing SQLite's C frames.
void runGuarded(sqlite3_context* context, const std::function<void()>& body);

// Null QString for SQL NULL.
QString textArgument(sqlite3_value* value);

// USER of the connection, as the dialect's ora_user() reports it.
QString sessionUser(sqlite3* connection);

// Registers a procedure: a scalar function returning NULL that may only be called directly
// from a statement (never from a view or trigger).
void createProcedure(sqlite3* connection, const char* name, int argumentCount,
    void (*body)(sqlite3_context*, int, sqlite3_value**));

} // namespace hostdb
