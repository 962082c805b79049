#pragma once
// The host database's stored code (packages, procedures and the stock table function) as
// C++ routines, added to the SQLite backend's StoredCodeCatalog so that every connection the
// engine opens answers the module's calls:
//   KORVA.PKG_KORVA.GET_EMPRESA / SET_EMPRESA       current company of the connection
//   KORVA.SET_NLS_PARAMETERS                         session formats (already fixed here)
//   KORVA.PERMISSAO_EMPRESA(company)                 1 when the session user may see it
//   KORVA.PKG_ERRO.MENSAGEM_ERRO(raw text)           the text to show users
//   KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA / ZERA_INCONSISTENCIA
//   KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL(company, warehouse, material, date)
// The routines read the session user through the dialect's ora_user() function.

namespace hostdb {

// Adds every routine to db::sqlite::StoredCodeCatalog::instance(). Idempotent; call before
// connections are opened (the catalogue is not thread-safe).
void registerStoredCode();

} // namespace hostdb
