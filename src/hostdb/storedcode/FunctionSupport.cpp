/*
 * Adapts C++ code to SQLite's scalar function callbacks. runGuarded catches exceptions and reports
 * them as the function's error. textArgument and sessionUser read values for the routine bodies.
 * createProcedure registers a body with flags that limit where it may be called.
 */
#include "hostdb/storedcode/FunctionSupport.h"

#include "engine/EDatabaseError.h"
#include "hostdb/SqliteHandle.h"

#include <sqlite3.h>

namespace hostdb {

void runGuarded(sqlite3_context* context, const std::function<void()>& body)
{
    try {
        body();
    } catch (const db::EDatabaseError& error) {
        // Length -1 makes SQLite read the message up to its terminating zero. The error is set on
        // the calling statement, and the body's partial work is not undone here.
        sqlite3_result_error(context, error.what(), -1);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

QString textArgument(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // The text is fetched before its byte count, so the count is that of the UTF-8 form. Passing
    // the count means the text is not scanned again for its end.
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

QString sessionUser(sqlite3* connection)
{
    SqliteStatement query(connection, QStringLiteral("SELECT ora_user()"));
    // The session user comes from the dialect function ora_user() on the same connection. It is an
    // empty QString when the query yields no row.
    return query.step() ? query.textValue(0) : QString();
}

void createProcedure(sqlite3* connection, const char* name, int argumentCount,
    void (*body)(sqlite3_context*, int, sqlite3_value**))
{
    // SQLITE_DIRECTONLY rejects calls made from triggers and views, which is what keeps procedures
    // to direct statements.
    sqlite3_create_function_v2(connection, name, argumentCount, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
        body, nullptr, nullptr, nullptr);
}

} // namespace hostdb
