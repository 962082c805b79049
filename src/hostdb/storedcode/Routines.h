#pragma once
// Each function adds one package (or stand-alone routine) of the host database to the
// stored-code catalogue. See hostdb/StoredCode.h for the list.

namespace db::sqlite {
class StoredCodeCatalog;
}

namespace hostdb {

void addPkgKorva(db::sqlite::StoredCodeCatalog& catalog); // GET_EMPRESA, SET_EMPRESA, SET_NLS_PARAMETERS
void addPermissaoEmpresa(db::sqlite::StoredCodeCatalog& catalog);
void addPkgErro(db::sqlite::StoredCodeCatalog& catalog);
void addPkgInconsistenciaContabil(db::sqlite::StoredCodeCatalog& catalog);
void addPkgSaldoEstoque(db::sqlite::StoredCodeCatalog& catalog);

} // namespace hostdb
