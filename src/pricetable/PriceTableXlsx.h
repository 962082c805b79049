#pragma once
// The price table written to a workbook without a window, as the command line does it: the
// window's checks, the report query opened from the filters, and one workbook row per price
// item with the columns the report prints, in the report's order, under the report's
// captions (the price table, the break values, then the detail columns the filters show).
// Prices, weights and stock are numbers. The file appears complete or not at all.

#include "export/DataSetWorkbook.h"
#include "pricetable/PriceTableFilters.h"

#include <QString>
#include <vector>

namespace reports {

class PriceTableReport;

// The columns of the report as it prints for `filters`, once open() has run with them.
std::vector<exporting::WorkbookColumn> printedColumns(PriceTableReport& report, const PriceTableFilters& filters);

// Checks, opens and writes `report` to `path`; returns the number of price items written.
// Throws FilterRejected for a refused filter; database, file and workbook errors reach the
// caller, and the file at `path` is then as it was.
int writePriceTableXlsx(PriceTableReport& report, const PriceTableFilters& filters, const QString& path);

} // namespace reports
