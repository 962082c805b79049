/*
 * Implements an SQLite virtual-table module whose rows live only in memory, in one Table per
 * connection, so rows written on one connection are invisible to every other. SQLite drives every
 * function through the table that module() registers. Connecting creates an empty Table, cursors
 * walk its rows by index, and update applies inserts, changes and deletes. Transactions copy the
 * rows at begin and put that copy back on rollback. Each stored value is a private copy made by
 * sqlite3_value_dup.
 */
#include "hostdb/SessionRows.h"

#include <sqlite3.h>
#include <cstddef>
#include <vector>

namespace hostdb {

namespace {

    // NAME, C_VALUE, N_VALUE, D_VALUE, USUARIO, DATA_CRIACAO: the columns of the host's table.
    constexpr int kColumns = 6;
    constexpr const char* kDeclaration
        = "CREATE TABLE x (NAME VARCHAR2(100) NOT NULL, C_VALUE VARCHAR2(4000), N_VALUE NUMBER, "
          "D_VALUE DATE, USUARIO VARCHAR2(30), DATA_CRIACAO DATE)";

    // Owns a duplicate of one sqlite3_value, and copying duplicates again, so each Row and each
    // snapshot holds its own values. A null pointer stands for SQL NULL; sqlite3_value_free
    // accepts null, so the destructor needs no check.
    struct Value {
        sqlite3_value* value = nullptr;
        explicit Value(sqlite3_value* v = nullptr)
            : value(v ? sqlite3_value_dup(v) : nullptr)
        {
        }
        Value(const Value& other)
            : Value(other.value)
        {
        }
        Value& operator=(const Value& other)
        {
            if (this != &other) {
                sqlite3_value_free(value);
                value = other.value ? sqlite3_value_dup(other.value) : nullptr;
            }
            return *this;
        }
        ~Value() { sqlite3_value_free(value); }
    };

    struct Row {
        sqlite3_int64 rowid = 0;
        Value columns[kColumns];
    };

    struct Table {
        sqlite3_vtab base {}; // first: SQLite sees a sqlite3_vtab*
        std::vector<Row> rows;
        std::vector<Row> atBegin; // for a rollback
        // The highest rowid assigned or inserted so far. Deletes and rollbacks never lower it, so
        // automatic rowids are not reused within a connection.
        sqlite3_int64 lastRowid = 0;
    };

    struct Cursor {
        sqlite3_vtab_cursor base {};
        size_t at = 0;
    };

    // These casts hold because base is the first member of both Table and Cursor, so the two
    // pointers share one address.
    Table* table(sqlite3_vtab* vtab) { return reinterpret_cast<Table*>(vtab); }
    Table* table(sqlite3_vtab_cursor* cursor) { return table(cursor->pVtab); }
    Cursor* cursor(sqlite3_vtab_cursor* c) { return reinterpret_cast<Cursor*>(c); }

    // Create and connect alike: each connection gets a table of its own, empty.
    int connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** vtab, char**)
    {
        const int rc = sqlite3_declare_vtab(db, kDeclaration);
        if (rc != SQLITE_OK)
            return rc;
        *vtab = &(new Table)->base;
        return SQLITE_OK;
    }

    int disconnect(sqlite3_vtab* vtab)
    {
        delete table(vtab);
        return SQLITE_OK;
    }

    // Marks no constraint as used, so every query scans all rows and SQLite applies the WHERE
    // clause itself.
    int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
    {
        info->estimatedCost = 10; // a handful of rows: a scan is cheap
        info->estimatedRows = 10;
        return SQLITE_OK;
    }

    int open(sqlite3_vtab*, sqlite3_vtab_cursor** c)
    {
        *c = &(new Cursor)->base;
        return SQLITE_OK;
    }

    int close(sqlite3_vtab_cursor* c)
    {
        delete cursor(c);
        return SQLITE_OK;
    }

    int filter(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**)
    {
        // Arguments are ignored, since bestIndex consumes no constraint; each scan restarts at the
        // first row.
        cursor(c)->at = 0;
        return SQLITE_OK;
    }

    int next(sqlite3_vtab_cursor* c)
    {
        ++cursor(c)->at;
        return SQLITE_OK;
    }

    // An empty table is at eof at once.
    int eof(sqlite3_vtab_cursor* c) { return cursor(c)->at >= table(c)->rows.size(); }

    int column(sqlite3_vtab_cursor* c, sqlite3_context* context, int index)
    {
        // index follows kDeclaration's column order, NAME at 0 through DATA_CRIACAO at 5.
        const Value& value = table(c)->rows[cursor(c)->at].columns[index];
        if (value.value)
            sqlite3_result_value(context, value.value);
        else
            sqlite3_result_null(context);
        return SQLITE_OK;
    }

    int rowid(sqlite3_vtab_cursor* c, sqlite3_int64* id)
    {
        *id = table(c)->rows[cursor(c)->at].rowid;
        return SQLITE_OK;
    }

    // DELETE (argc 1), INSERT (argv[0] NULL) and UPDATE (argv[0] the old rowid).
    int update(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* newRowid)
    {
        Table& t = *table(vtab);
        const auto find = [&t](sqlite3_int64 id) {
            for (auto row = t.rows.begin(); row != t.rows.end(); ++row)
                if (row->rowid == id)
                    return row;
            return t.rows.end();
        };
        // For a DELETE, argv[0] is the rowid; a rowid that is not found changes nothing.
        if (argc == 1) {
            const auto row = find(sqlite3_value_int64(argv[0]));
            if (row != t.rows.end())
                t.rows.erase(row);
            return SQLITE_OK;
        }
        // argv[2] is NAME; argv[2] through argv[7] carry the six columns in declared order.
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL) {
            sqlite3_free(vtab->zErrMsg);
            vtab->zErrMsg = sqlite3_mprintf("NOT NULL constraint failed: KORVA_SESSION.NAME");
            return SQLITE_CONSTRAINT_NOTNULL;
        }
        Row fresh;
        for (int i = 0; i < kColumns; ++i)
            fresh.columns[i] = Value(argv[2 + i]);
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { // INSERT
            // With rows 1 and 2 present, an INSERT with explicit rowid 10 raises lastRowid to 10,
            // and the next INSERT without a rowid gets 11. An explicit rowid below lastRowid
            // leaves it as it is.
            fresh.rowid = sqlite3_value_type(argv[1]) == SQLITE_NULL ? ++t.lastRowid : sqlite3_value_int64(argv[1]);
            if (fresh.rowid > t.lastRowid)
                t.lastRowid = fresh.rowid;
            *newRowid = fresh.rowid;
            t.rows.push_back(fresh);
            return SQLITE_OK;
        }
        // An UPDATE keeps the row's old rowid even when argv[1] names another, and changes nothing
        // when the old rowid is not found.
        const auto row = find(sqlite3_value_int64(argv[0])); // UPDATE
        if (row != t.rows.end()) {
            fresh.rowid = row->rowid;
            *row = fresh;
        }
        return SQLITE_OK;
    }

    int begin(sqlite3_vtab* vtab)
    {
        // Copies every row, value by value, as SQLite begins a transaction that touches this
        // table.
        table(vtab)->atBegin = table(vtab)->rows;
        return SQLITE_OK;
    }

    int commit(sqlite3_vtab* vtab)
    {
        table(vtab)->atBegin.clear();
        return SQLITE_OK;
    }

    int rollback(sqlite3_vtab* vtab)
    {
        // Restores the rows as they were at begin; lastRowid is not restored.
        table(vtab)->rows = table(vtab)->atBegin;
        table(vtab)->atBegin.clear();
        return SQLITE_OK;
    }

    int sync(sqlite3_vtab*) { return SQLITE_OK; }

    const sqlite3_module& module()
    {
        // Built once and kept static, because SQLite keeps using the pointer given to
        // sqlite3_create_module_v2 for as long as the module stays registered. iVersion 1 leaves
        // out the savepoint callbacks.
        static const sqlite3_module m = [] {
            sqlite3_module module {};
            module.iVersion = 1;
            module.xCreate = connect;
            module.xConnect = connect;
            module.xBestIndex = bestIndex;
            module.xDisconnect = disconnect;
            // With no backing storage, dropping the table only frees this connection's memory, as
            // disconnecting does.
            module.xDestroy = disconnect;
            module.xOpen = open;
            module.xClose = close;
            module.xFilter = filter;
            module.xNext = next;
            module.xEof = eof;
            module.xColumn = column;
            module.xRowid = rowid;
            module.xUpdate = update;
            module.xBegin = begin;
            module.xSync = sync;
            module.xCommit = commit;
            module.xRollback = rollback;
            return module;
        }();
        return m;
    }

} // namespace

int registerSessionRows(sqlite3* connection)
{
    // Returns SQLite's result code and attaches no client data or destructor. The module must be
    // registered on a connection before that connection can create or read the virtual table.
    return sqlite3_create_module_v2(connection, kSessionRowsModule, &module(), nullptr, nullptr);
}

} // namespace hostdb
