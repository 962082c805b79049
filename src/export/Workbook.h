#pragma once
// A workbook (Office Open XML, .xlsx) written with libxlsxwriter, which the first workbook of
// the process loads (XlsxWriterLibrary.h): worksheets in the order they are added, cells as
// text, numbers or dates, column widths in characters. close() writes the file; a workbook
// destroyed without close() writes nothing.
//
// In constant-memory mode (the default) each row goes to a temporary file as soon as a later
// row is started, so memory stays flat however many rows are written; rows must then be
// written top to bottom on each sheet (cells of one row in any order), and text is stored in
// the cells themselves rather than in a shared table. Column widths may be set at any time.
// Messages are in the message language (core/MessageLanguage.h). Not thread-safe.

#include "export/WorkbookMessages.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace core {
class SafeFileWriter;
}

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace exporting {

struct XlsxWriterLibrary;

// A workbook that cannot be built or written, with libxlsxwriter's reason.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message, int systemError = 0);
    // The system's errno when writing the file failed (ENOSPC ...), 0 when unknown.
    int systemError() const { return systemError_; }

private:
    int systemError_;
};

class Workbook {
public:
    // Spreadsheet programs' default column width, in characters.
    static constexpr double kDefaultColumnWidth = 8.43;
    static constexpr double kMaxColumnWidth = 255;

    explicit Workbook(const QString& path, bool constantMemory = true);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Adds a worksheet at the end; an empty name gives the next default name ("Sheet2").
    // Returns its index, from 0.
    int addWorksheet(const QString& name = {});

    // Cells at (row, column) counted from 0. Throws WorkbookError (a row past the sheet's
    // last, a text too long for a cell, a row above the current one in constant-memory mode).
    void writeText(int sheet, int row, int column, const QString& text);
    void writeNumber(int sheet, int row, int column, double value);
    // A date cell: `days` since 1899-12-30 with the time as the fraction, shown with the short
    // date format of the process settings, and the time when there is one.
    void writeDate(int sheet, int row, int column, double days);
    // Width in characters, capped at kMaxColumnWidth.
    void setColumnWidth(int sheet, int column, double width);

    // Writes the file. Throws WorkbookError. The library's own error lines stay off standard
    // error: the exception says what failed.
    void close();

private:
    lxw_worksheet* sheet(int index) const;
    lxw_format* dateFormat(bool withTime);
    void check(int error, WorkbookMessage what) const;

    const XlsxWriterLibrary& xlsx_; // loaded by the first workbook
    QString path_;
    QByteArray temporaryFolder_;
    lxw_workbook* workbook_;
    std::vector<lxw_worksheet*> sheets_;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
};

// Closes `book`, made at `file`'s temporary path, and puts it in place of the user's file. A
// failure is `file`'s write error, so it names the user's file, not the temporary one.
void commitWorkbook(Workbook& book, core::SafeFileWriter& file);

} // namespace exporting
