#pragma once
// The lookup statements of the price-table filter window, one per lookup button. Codes placed in
// the text are the company code as the company query gives it, the region as a whole number
// and the family already checked as a whole number (codigoFamiliaInteiro); nothing typed by
// a user reaches the text otherwise.

#include <QString>

namespace reports {

// The regions assigned to the database user.
QString regiaoVendaLookupSql();
// The company's non-cancelled price tables; with a region other than 0, only those linked to it.
QString tabelaPrecoLookupSql(double sequencialRegiao, const QString& codigoEmpresa);
QString linhaProdutoLookupSql();
QString familiaLookupSql();
// The groups of family `codigoFamilia` (decimal digits).
QString grupoLookupSql(const QString& codigoFamilia);
// The company's warehouses, ordered by code.
QString almoxarifadoLookupSql(const QString& codigoEmpresa);

} // namespace reports
