#pragma once
// The choices of the price-table filter window as values: what the window's controls hold and
// what the command line reads from its options. The report query takes its parameters from here.

#include "core/DateTime.h"

#include <QString>
#include <optional>

namespace reports {

struct PriceTableFilters {
    double codigoEmpresa = 0;
    double sequencialRegiao = 0; // 0: every region
    QString numeroTabela; // empty: every table
    QString codigoLinha; // empty: every product line
    std::optional<core::TDateTime> dataBase; // "Data Base", printed nowhere
    QString codigoFamilia = QStringLiteral("0"); // "0": every family
    QString codigoGrupo; // empty or "0": every group
    bool imprimePrecoBase = false; // "Imprimir Preço Tabela Base"
    bool exibirEstoque = false; // "Exibir Estoque Disponível"
    bool listarItensComEstoque = false; // "Listar Somente Itens com Estoque"
    double codigoAlmoxarifado = 0;
    int quebra = 0; // 0 "Linha de Produto", 1 "Família/Grupo"
    int ordenacao = 0; // 0 "Código", 1 "Ordem Alfabética"

    // Either stock option limits the rows to items with stock in the warehouse.
    bool stockWanted() const { return exibirEstoque || listarItensComEstoque; }
};

} // namespace reports
