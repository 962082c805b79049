#pragma once
// Pieces of printing that need widgets, which the report engine does not link: the preview window
// that report::print() opens for the "Screen" device, and the print dialog for the "Printer" device
// when ShowPrintDialog is on. The preview layer installs both at start-up; without them, printing
// to the screen is an error and printing to paper goes to the default printer without a dialog.
// User-interface thread only.

#include <QPrinter>
#include <functional>

namespace report {

class Report;

using PreviewHandler = std::function<void(Report&)>;
// Returns false when the user cancels; may change the printer (destination, page range, copies).
using PrintDialogHandler = std::function<bool(Report&, QPrinter&)>;

void setPreviewHandler(PreviewHandler handler);
const PreviewHandler& previewHandler();
void setPrintDialogHandler(PrintDialogHandler handler);
const PrintDialogHandler& printDialogHandler();

} // namespace report
