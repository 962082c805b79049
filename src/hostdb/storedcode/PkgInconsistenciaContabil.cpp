// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: records the accounting inconsistencies the session's
// accounting left pending (KORVA_FIS.INCONSISTENCIA_PENDENTE) into
// KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO, and resets them.

#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "hostdb/SqliteHandle.h"
#include "hostdb/storedcode/FunctionSupport.h"
#include "hostdb/storedcode/Routines.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

    constexpr auto gravaName = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA";
    constexpr auto zeraName = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA";

    void runForSessionUser(sqlite3_context* context, std::initializer_list<const char*> statements)
    {
        runGuarded(context, [&] {
            sqlite3* connection = sqlite3_context_db_handle(context);
            const QString user = sessionUser(connection);
            for (const char* sql : statements)
                SqliteStatement(connection, QString::fromLatin1(sql)).bind(1, user).run();
            sqlite3_result_null(context);
        });
    }

    // GRAVA_INCONSISTENCIA(): replaces the session user's recorded rows by the pending ones, in
    // the order they were found. Returns NULL. The caller's block makes it atomic.
    void grava(sqlite3_context* context, int argc, sqlite3_value**)
    {
        Q_ASSERT(argc == 0);
        runForSessionUser(context,
            { "DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE USUARIO = ?1",
                "INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO) "
                "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO "
                "FROM KORVA_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = ?1 ORDER BY SEQUENCIAL" });
    }

    // ZERA_INCONSISTENCIA(): forgets the session user's pending and recorded rows. Returns NULL.
    void zera(sqlite3_context* context, int argc, sqlite3_value**)
    {
        Q_ASSERT(argc == 0);
        runForSessionUser(context,
            { "DELETE FROM KORVA_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = ?1",
                "DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE USUARIO = ?1" });
    }

} // namespace

void addPkgInconsistenciaContabil(db::sqlite::StoredCodeCatalog& catalog)
{
    using Kind = db::sqlite::StoredRoutine::Kind;
    catalog.add({ gravaName, Kind::Procedure, [](sqlite3* c) { createProcedure(c, gravaName, 0, grava); } });
    catalog.add({ zeraName, Kind::Procedure, [](sqlite3* c) { createProcedure(c, zeraName, 0, zera); } });
}

} // namespace hostdb
