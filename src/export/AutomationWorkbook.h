#pragma once
// A data set copied into a new one-sheet workbook the way a spreadsheet program's automation
// fills one cell by cell: the field names in the first row (written with the first data row,
// so an empty data set gives a sheet without them), every value that reads as a number
// written as a number and every one that reads as a date as a date (CellDetection.h), the rest
// as text; a column is widened to a name's length + 3 and to a value's length + 10 when it is
// narrower.

#include <QString>

namespace db {
class TQuery;
}

namespace exporting {

// Writes the first `columnCount` fields (0: all) of the data set, from its first row to its
// end, at `path`, replacing the file there only once the workbook is complete. Returns the
// number of data rows. Throws core::FileWriteError, WorkbookError, std::out_of_range for a
// negative column count or one above the field count (on the first row), or what reading the
// data set throws;
// the file at `path` is then as it was.
int writeAutomationWorkbook(db::TQuery& query, int columnCount, const QString& path);

} // namespace exporting
