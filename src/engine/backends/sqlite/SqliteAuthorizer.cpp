#include "engine/backends/sqlite/SqliteAuthorizer.h"

#include <initializer_list>
#include <sqlite3.h>

namespace db::sqlite {
namespace {

    // PRAGMAs that only report on the schema or the database (the error reports name schema
    // files through database_list); every other one can change the
    // connection (writable_schema, journal_mode, case_sensitive_like, ...) or touch files.
    bool isReportingPragma(const char* name)
    {
        static const char* const reporting[] = { "table_info", "table_xinfo", "table_list", "index_list",
            "index_info", "index_xinfo", "foreign_key_list", "collation_list", "function_list", "database_list" };
        for (const char* allowed : reporting) {
            if (name && sqlite3_stricmp(name, allowed) == 0)
                return true;
        }
        return false;
    }

    bool isOneOf(const char* name, std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            if (name && sqlite3_stricmp(name, n) == 0)
                return true;
        }
        return false;
    }

    int authorize(void*, int action, const char* first, const char* second, const char* database, const char*)
    {
        switch (action) {
        case SQLITE_CREATE_TABLE: // the in-memory main database is gone with the connection
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VTABLE:
            if (isOneOf(database, { "main" }))
                return SQLITE_DENY;
            // the full-text modules keep shadow tables and code pointers
            return action == SQLITE_CREATE_VTABLE && isOneOf(second, { "fts3", "fts4", "fts5" }) ? SQLITE_DENY
                                                                                                : SQLITE_OK;
        case SQLITE_FUNCTION:
            // fts3_tokenizer hands out (and with two arguments takes) a pointer to code.
            return isOneOf(second, { "load_extension", "fts3_tokenizer" }) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_ATTACH: // also how VACUUM (INTO) opens its target
        case SQLITE_DETACH:
            return SQLITE_DENY;
        case SQLITE_PRAGMA:
            return isReportingPragma(first) ? SQLITE_OK : SQLITE_DENY;
        default:
            return SQLITE_OK;
        }
    }

} // namespace

void installAuthorizer(sqlite3* connection)
{
    // Defensive mode keeps the schema tables read-only whatever a statement tries;
    // extensions stay unloadable.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, static_cast<int*>(nullptr));
    sqlite3_set_authorizer(connection, authorize, nullptr);
}

} // namespace db::sqlite
