#pragma once
// The statements of the price-table report as designed: the report query (one row per price
// item, with the eleven named parameters the window binds), the ordering appended to it for each
// "Ordenação"/"Quebra" choice, and the payment terms of one price table.

#include <QString>
#include <QStringList>

namespace reports {

// The report query of Q_Relatorio, 107 lines, without an ORDER BY.
const QStringList& relatorioSql();

// The payment terms of Q_RelatorioDetalhe, with the integer parameter SEQUENCIAL_TABELA_PRECO.
const QStringList& relatorioDetalheSql();

// The ORDER BY pieces joined for `ordenacao` (0 code, 1 alphabetical) and `quebra` (0 product
// line, 1 family/group); empty for any other index.
QString ordenacaoSql(int ordenacao, int quebra);

} // namespace reports
