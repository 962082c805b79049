// KORVA.PERMISSAO_EMPRESA: whether the session user may see a company.

#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "hostdb/SqliteHandle.h"
#include "hostdb/storedcode/FunctionSupport.h"
#include "hostdb/storedcode/Routines.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

    // The same name is used for the catalog entry and the registered SQL function.
    constexpr auto permissaoEmpresaRoutine = "KORVA.PERMISSAO_EMPRESA";

    // KORVA.PERMISSAO_EMPRESA(company): 1 when KORVA.USUARIO_EMPRESA grants the company to the
    // session user, else 0 (also for a NULL company).
    void permissaoEmpresa(sqlite3_context* context, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        runGuarded(context, [&] {
            // A NULL company gives 0 without running the query.
            if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
                sqlite3_result_int(context, 0);
                return;
            }
            sqlite3* connection = sqlite3_context_db_handle(context);
            SqliteStatement query(connection,
                QStringLiteral(
                    "SELECT 1 FROM KORVA.USUARIO_EMPRESA WHERE USERNAME = ?1 AND CODIGO_EMPRESA = ?2"));
            // The user comes from ora_user() on the connection that called the function.
            query.bind(1, sessionUser(connection));
            // The argument is bound as the raw SQLite value, so its type is compared as given.
            sqlite3_bind_value(query.handle(), 2, argv[0]);
            // Any matching row gives 1, and no row gives 0.
            sqlite3_result_int(context, query.step() ? 1 : 0);
        });
    }

} // namespace

// Registers a one-argument function. Unlike createProcedure, it sets no SQLITE_DIRECTONLY, so
// views and triggers may call it.
void addPermissaoEmpresa(db::sqlite::StoredCodeCatalog& catalog)
{
    catalog.add({ permissaoEmpresaRoutine, db::sqlite::StoredRoutine::Kind::Function, [](sqlite3* connection) {
                     sqlite3_create_function_v2(connection, permissaoEmpresaRoutine, 1, SQLITE_UTF8, nullptr,
                         permissaoEmpresa, nullptr, nullptr, nullptr);
                 },
        QStringLiteral("NUMBER") });
}

} // namespace hostdb
