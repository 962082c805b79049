#pragma once
// The price table written to a PDF file without a window, as the command line does it: the
// window's checks, the report query opened from the filters, the report generated as the
// preview shows it. The file appears complete or not at all: pages go to a temporary file in
// the target folder, renamed over the target on success.

#include "reports/PriceTableFilters.h"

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
// number. Throws FilterRejected with the window's message.
void checkFilters(const PriceTableFilters& filters);

// Checks, opens and writes `report` to `path`; returns the page count. Database errors
// (db::EDatabaseError) and output errors (report::ReportError) reach the caller, and no
// file is left behind.
int writePriceTablePdf(PriceTableReport& report, const PriceTableFilters& filters, const QString& path);

} // namespace reports
