#pragma once
// The printed list of accounting inconsistencies: A4 portrait, a page header with the title,
// the company and period lines and the column titles, one detail row per inconsistency with the
// whole error text stretching the row, and a page footer with the issue date and page number.
// Positions are millimetres from each band's top left.

#include <QString>

namespace report {
class Label;
class Report;
} // namespace report

namespace errors {

struct RelatorioLabels {
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;
};

// Lays the list out on `report` (an empty report) and returns the two labels filled before
// printing. The report reads CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO and DESCRICAO_ERRO.
RelatorioLabels buildRelatorioInconsistencias(report::Report& report);

} // namespace errors
