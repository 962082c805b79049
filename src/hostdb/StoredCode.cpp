#include "hostdb/StoredCode.h"

#include "engine/backends/sqlite/StoredCodeCatalog.h"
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
}

} // namespace hostdb
