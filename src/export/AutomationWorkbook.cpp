/*
 * Writes into a temporary workbook behind a SafeFileWriter and commits it only after the last row.
 * The data set is walked once from First to Eof, and ColumnWidths remembers each width so the
 * workbook is told only when a column grows.
 */
#include "export/AutomationWorkbook.h"

#include "core/SafeFileWriter.h"
#include "engine/TQuery.h"
#include "export/ExportTarget.h"
#include "export/CellDetection.h"
#include "export/Workbook.h"
#include "export/WorkbookMessages.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace exporting {
namespace {

    // Widths as the program reports them, so that a column is widened only when it is narrower.
    class ColumnWidths {
    public:
        ColumnWidths(Workbook& book, int count)
            : book_(book)
            , widths_(size_t(count), Workbook::kDefaultColumnWidth)
        {
        }
        // Widths only grow. A column at width 8 that meets a 12-character value becomes min(22,
        // kMaxColumnWidth); a later 9-character value leaves it alone.
        void atLeast(int column, int length, int extra)
        {
            double& width = widths_[size_t(column)];
            if (width < length) {
                width = std::min<double>(length + extra, Workbook::kMaxColumnWidth);
                book_.setColumnWidth(0, column, width);
            }
        }

    private:
        Workbook& book_;
        std::vector<double> widths_;
    };

    void writeValue(Workbook& book, int row, int column, const db::TField& field, const QString& text)
    {
        // The text is tried as a number, then as a date, then kept as text, so "00123" is written
        // as 123. Float and Integer fields supply their own value, and DateTime fields their own
        // date-time.
        if (const std::optional<double> number = textAsNumber(text)) {
            const bool numeric = field.DataType() == db::FieldType::Float || field.DataType() == db::FieldType::Integer;
            book.writeNumber(0, row, column, numeric ? field.AsFloat() : *number);
        } else if (const std::optional<double> date = textAsDate(text)) {
            book.writeDate(0, row, column, field.DataType() == db::FieldType::DateTime ? field.AsDateTime() : *date);
        } else {
            book.writeText(0, row, column, text);
        }
    }

} // namespace

int writeAutomationWorkbook(db::TQuery& query, int columnCount, const QString& path)
{
    if (columnCount < 0)
        throw std::out_of_range(
            workbookMessage(WorkbookMessage::NegativeColumnCount).arg(columnCount).toStdString());
    checkExportTarget(path);
    core::SafeFileWriter file(path);
    Workbook book(file.temporaryPath());
    book.addWorksheet();
    // 0 is resolved to the field count before ColumnWidths sizes its vector, so every column
    // written has a slot.
    if (columnCount == 0)
        columnCount = query.FieldCount();
    ColumnWidths widths(book, columnCount);

    query.First();
    int row = 0;
    while (!query.Eof()) {
        ++row;
        // Names go in row 0 only once a data row exists, and the column count is checked here,
        // before that row's values are written.
        if (row == 1) // the names go with the first row; rows are written top to bottom
            for (int c = 0; c < columnCount; ++c) {
                if (c >= query.FieldCount())
                    throw std::out_of_range(QStringLiteral("O conjunto de dados não tem a coluna %1 (tem %2).")
                                                .arg(c + 1)
                                                .arg(query.FieldCount())
                                                .toStdString());
                const QString& name = query.Fields(c).FieldName();
                widths.atLeast(c, int(name.size()), 3);
                book.writeText(0, 0, c, name);
            }
        for (int c = 0; c < columnCount; ++c) {
            const db::TField& field = query.Fields(c);
            const QString text = field.AsString();
            // Null fields are still written but do not widen their column.
            if (!field.IsNull())
                widths.atLeast(c, int(text.size()), 10);
            writeValue(book, row, c, field, text);
        }
        query.Next();
    }
    commitWorkbook(book, file);
    // The names row is not counted, so an empty data set returns 0.
    return row;
}

} // namespace exporting
