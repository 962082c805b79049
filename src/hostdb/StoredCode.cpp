#include "hostdb/StoredCode.h"

#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "hostdb/SessionRows.h"
#include "hostdb/storedcode/Routines.h"

namespace hostdb {

void registerStoredCode()
{
    // Adding a routine again replaces it under the same name, so repeated calls are harmless.
    auto& catalog = db::sqlite::StoredCodeCatalog::instance();
    addPkgKorva(catalog);
    addPermissaoEmpresa(catalog);
    addPkgErro(catalog);
    addPkgInconsistenciaContabil(catalog);
    addPkgSaldoEstoque(catalog);
    static const bool sessionRows = [&catalog] {
        catalog.addConnectionSetup([](sqlite3* connection) { registerSessionRows(connection); });
        return true;
    }();
    Q_UNUSED(sessionRows);
}

} // namespace hostdb
