/*
 * Registers test versions of host stored routines in a StoredCodeCatalog. Each entry carries an
 * installer lambda that, given a connection, creates either a SQLite scalar function or the stock
 * virtual-table module under the routine's dotted name. Every scalar function gets the same
 * HostState pointer as SQLite user data, so SET_EMPRESA and GET_EMPRESA, the inconsistency
 * procedures and the test holding the state all share one object. The stock table function yields
 * one row from four arguments bound to hidden columns; SQLite drives it as connect, best-index,
 * open, filter, then eof, column and next, then close.
 */
#include "HostRoutines.h"

#include <sqlite3.h>

namespace dialect_test {

namespace {

    using db::sqlite::StoredRoutine;

    // The installer keeps the name pointer and reads it whenever the catalogue installs the
    // routine, so the name must outlive the catalogue; every caller here passes a string literal.
    // The state pointer goes to SQLite as user data, where stateOf reads it back.
    void addScalar(db::sqlite::StoredCodeCatalog& catalog, const char* name, StoredRoutine::Kind kind,
        int nArgs, void (*f)(sqlite3_context*, int, sqlite3_value**), HostState* state)
    {
        catalog.add(StoredRoutine { QLatin1String(name), kind, [=](sqlite3* db) {
                                       sqlite3_create_function_v2(
                                           db, name, nArgs, SQLITE_UTF8, state, f, nullptr, nullptr, nullptr);
                                   } });
    }

    HostState* stateOf(sqlite3_context* ctx) { return static_cast<HostState*>(sqlite3_user_data(ctx)); }

    // Because the cursor inherits from sqlite3_vtab_cursor, the pointer SQLite hands back can be
    // cast to this type. args owns copies of the arguments in the order EMPRESA, ALMOXARIFADO,
    // MATERIAL, DATA until the next filter or close.
    struct StockCursor : sqlite3_vtab_cursor {
        sqlite3_int64 row = 0;
        bool hasRow = false;
        double peso = 0;
        sqlite3_value* args[4] = {};
    };

    int stockConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**)
    {
        // PESO is column 0. HIDDEN columns 1 to 4 are the table function's parameters, so a call
        // with four arguments binds them in this order.
        const int rc = sqlite3_declare_vtab(db,
            "CREATE TABLE x(PESO NUMBER, EMPRESA HIDDEN, ALMOXARIFADO HIDDEN, MATERIAL HIDDEN, DATA HIDDEN)");
        if (rc != SQLITE_OK)
            return rc;
        *out = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
        **out = sqlite3_vtab {};
        return SQLITE_OK;
    }

    int stockBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
    {
        int bound = 0;
        for (int i = 0; i < info->nConstraint; ++i) {
            const auto& c = info->aConstraint[i];
            // Only equality on a hidden column can bind an argument. Setting argvIndex to the
            // column number puts EMPRESA at argv[0] and DATA at argv[3] in stockFilter, and omit
            // stops SQLite from rechecking a value the cursor echoes back.
            if (c.iColumn < 1 || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
                continue;
            // An equality that SQLite cannot use in this plan, or a plan with fewer than four
            // bound arguments, is refused, so the planner must try another plan.
            if (!c.usable)
                return SQLITE_CONSTRAINT;
            info->aConstraintUsage[i].argvIndex = c.iColumn;
            info->aConstraintUsage[i].omit = 1;
            ++bound;
        }
        return bound == 4 ? SQLITE_OK : SQLITE_CONSTRAINT;
    }

    int stockDisconnect(sqlite3_vtab* vtab)
    {
        sqlite3_free(vtab);
        return SQLITE_OK;
    }

    int stockOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
    {
        *out = new StockCursor;
        return SQLITE_OK;
    }

    int stockClose(sqlite3_vtab_cursor* cursor)
    {
        auto* c = static_cast<StockCursor*>(cursor);
        for (auto* v : c->args)
            sqlite3_value_free(v);
        delete c;
        return SQLITE_OK;
    }

    int stockFilter(sqlite3_vtab_cursor* cursor, int, const char*, int argc, sqlite3_value** argv)
    {
        auto* c = static_cast<StockCursor*>(cursor);
        for (int i = 0; i < 4; ++i) {
            // Old copies are freed first because the cursor may be filtered again. argv is only
            // valid during this call, which is why the values are duplicated.
            sqlite3_value_free(c->args[i]);
            c->args[i] = i < argc ? sqlite3_value_dup(argv[i]) : nullptr;
        }
        c->hasRow = argc == 4 && sqlite3_value_type(argv[2]) != SQLITE_NULL;
        // For MATERIAL 1 in ALMOXARIFADO 3 this gives 1 * 10 + 3 = 13. A NULL MATERIAL yields no
        // row at all.
        c->peso = c->hasRow ? sqlite3_value_double(argv[2]) * 10 + sqlite3_value_double(argv[1]) : 0;
        return SQLITE_OK;
    }

    int stockNext(sqlite3_vtab_cursor* cursor)
    {
        static_cast<StockCursor*>(cursor)->hasRow = false;
        return SQLITE_OK;
    }

    int stockEof(sqlite3_vtab_cursor* cursor) { return !static_cast<StockCursor*>(cursor)->hasRow; }

    int stockColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int column)
    {
        auto* c = static_cast<StockCursor*>(cursor);
        // Column k of the declared table maps to args[k - 1]. An unbound argument leaves the
        // result NULL.
        if (column == 0)
            sqlite3_result_double(ctx, c->peso);
        else if (c->args[column - 1])
            sqlite3_result_value(ctx, c->args[column - 1]);
        return SQLITE_OK;
    }

    int stockRowid(sqlite3_vtab_cursor*, sqlite3_int64* rowid)
    {
        *rowid = 1;
        return SQLITE_OK;
    }

    sqlite3_module stockModule()
    {
        // Value-initialising leaves xCreate null, which makes the module eponymous-only: SQL uses
        // it by name, with no CREATE VIRTUAL TABLE.
        sqlite3_module m {};
        m.xConnect = stockConnect;
        m.xBestIndex = stockBestIndex;
        m.xDisconnect = stockDisconnect;
        m.xDestroy = stockDisconnect;
        m.xOpen = stockOpen;
        m.xClose = stockClose;
        m.xFilter = stockFilter;
        m.xNext = stockNext;
        m.xEof = stockEof;
        m.xColumn = stockColumn;
        m.xRowid = stockRowid;
        return m;
    }

} // namespace

void addHostRoutines(db::sqlite::StoredCodeCatalog& catalog, HostState* state)
{
    addScalar(
        catalog, "KORVA.PKG_KORVA.GET_EMPRESA", StoredRoutine::Kind::Function, 0,
        [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, stateOf(ctx)->empresa); },
        state);
    addScalar(
        catalog, "KORVA.PKG_KORVA.SET_EMPRESA", StoredRoutine::Kind::Procedure, 1,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            stateOf(ctx)->empresa = sqlite3_value_int64(argv[0]);
            sqlite3_result_null(ctx);
        },
        state);
    addScalar(
        catalog, "KORVA.PERMISSAO_EMPRESA", StoredRoutine::Kind::Function, 1,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            sqlite3_result_int(ctx, sqlite3_value_int(argv[0]) != 9);
        },
        state);
    addScalar(
        catalog, "KORVA.PKG_ERRO.MENSAGEM_ERRO", StoredRoutine::Kind::Function, 1,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            const QByteArray text
                = "Erro: " + QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is destroyed when the
            // lambda returns.
            sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        },
        state);
    // Both procedures bump one counter, so a test sees their combined call count. The lambda
    // captures nothing, which lets it convert to addScalar's function pointer.
    for (const char* name : { "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
             "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA" }) {
        addScalar(
            catalog, name, StoredRoutine::Kind::Procedure, 0,
            [](sqlite3_context* ctx, int, sqlite3_value**) {
                ++stateOf(ctx)->inconsistencyCalls;
                sqlite3_result_null(ctx);
            },
            state);
    }
    catalog.add(StoredRoutine { QStringLiteral("KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"),
        StoredRoutine::Kind::TableFunction, [](sqlite3* db) {
            // The module is static because sqlite3_create_module_v2 keeps the pointer for the
            // connection's life. It is built once, on the first install.
            static const sqlite3_module module = stockModule();
            sqlite3_create_module_v2(
                db, "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL", &module, nullptr, nullptr);
        } });
}

} // namespace dialect_test
