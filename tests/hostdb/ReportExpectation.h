#pragma once
// What the report statement must return, worked out in C++ from the demo data read with
// plain SELECTs: the joins, filters, stock and computed columns as the price-table report
// defines them, without running the statement itself.

#include <QString>
#include <QVariant>
#include <vector>

namespace hostdb::test {

// The values the window binds (an empty QString is a null text bind).
struct ReportFilters {
    QString user;
    int empresa = 1;
    int regiao = 0;
    QString numeroTabela;
    QString codigoLinha;
    QString codigoFamilia = QStringLiteral("0");
    QString codigoGrupo = QStringLiteral("0");
    QString tipoQuebra = QStringLiteral("L");
    int exibirEstoque = 0;
    int almoxarifado = 0;
    int imprimeTabelaBase = 0;
};

struct ExpectedRow {
    qint64 sequencialTabela;
    qint64 numeroTabela;
    QString descricao; // the table's
    QString codigoProduto;
    QString descricaoProduto;
    qint64 codigoLinha;
    qint64 codigoFamilia;
    qint64 codigoGrupo;
    double preco;
    double precoBase;
    double estoque;
    QString descricaoTabela;
    QString validadeTabela;
    QString descricaoTipoPreco;
    QString moedaTabela; // null without currency index
    QString tipoTabela;
    QString quebra;
    QString pFamilia;
    QString pLinha;

    // The columns a report ordering sorts by, as one comparable text.
    QString orderKey(int ordenacao, int quebra) const;
};

std::vector<ExpectedRow> expectedReportRows(const QString& directory, const ReportFilters& filters);

} // namespace hostdb::test
