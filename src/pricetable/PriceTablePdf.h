#pragma once
// The price table written to a PDF file without a window, as the command line does it: the
// window's checks, the report query opened from the filters, the report generated as the
// preview shows it. The file appears complete or not at all, and what the target name held is
// treated as the user's (core::SafeFileWriter).

#include "core/SafeFileWriter.h"
#include "pricetable/PriceTableFilters.h"

#include <QString>
#include <stdexcept>

namespace reports {

class PriceTableReport;

// A filter the report refuses, with the message for the user.
class FilterRejected : public std::runtime_error {
public:
    explicit FilterRejected(const QString& message);
};

// Applies the window's checks to `filters`: the company must be one the user may see, stock
// needs a warehouse, the warehouse must belong to the company, the family must be a whole
// number. Throws FilterRejected with the window's message in the message language.
void checkFilters(const PriceTableFilters& filters);

struct PdfWritten {
    int pages = 0;
    QString path; // the file written ("-" for standard output)
};

// Checks, opens and writes `report` to `path` ("-": standard output). Database errors
// (db::EDatabaseError), output errors (report::ReportError, core::FileWriteError) reach the
// caller, and no file is left behind. When no row matched the filters the file holds one page
// without price tables, and report.Q_Relatorio.IsEmpty() is true afterwards.
PdfWritten writePriceTablePdf(PriceTableReport& report, const PriceTableFilters& filters, const QString& path,
    core::SafeFileWriter::Existing existing = core::SafeFileWriter::Existing::Replace);

} // namespace reports
