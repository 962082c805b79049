#pragma once
// The rows of a data set as a typed workbook: the first worksheet "Relatório" holds a header
// row and one row per record, the second worksheet stays empty. Float and integer fields
// become numbers, date-time fields date cells, every other field its display text; a null
// number or date is written as 0, a null text as an empty cell. Memory stays flat however
// many rows there are (see Workbook).

#include <QString>
#include <vector>

namespace db {
class TQuery;
}

namespace exporting {

// One column of the workbook: the data set's field at `field` (from 0) under `header`.
// `number`: a column that its report prints as a number is written as one whatever type the
// field reports (a null stays an empty cell).
struct WorkbookColumn {
    int field;
    QString header;
    bool number = false;
};

// Every field of the open data set in field order, its name as the header.
std::vector<WorkbookColumn> everyField(db::TQuery& query);

// Writes the data set from its first row to its end at `path`, replacing the file there only
// once the workbook is complete (core::SafeFileWriter). Returns the number of data rows.
// Throws core::FileWriteError, WorkbookError, or what reading the data set throws; the file at
// `path` is then as it was. The data set is left after its last row.
int writeDataSetWorkbook(db::TQuery& query, const std::vector<WorkbookColumn>& columns, const QString& path);

} // namespace exporting
