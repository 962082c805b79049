#pragma once
// The one entry that starts a report on a device: each call runs the report's before-print
// handler, lays it out and hands its pages to the device its settings name (the preview window,
// the printer, a PDF file). The report itself knows nothing of layout or devices. User-interface
// thread only.

#include <QString>

class QIODevice;
class QPrinter;

namespace report {

class Report;

// Sends `report` to its device: the preview window for the screen, the printer (through the print
// dialog when ShowPrintDialog is on) or the PDF file.
void print(Report& report);
// Generates `report` into its device without any dialog: pages to the attached screen device
// (which makes them a slice at a time, showing the first at once), the default printer, or the
// PDF file.
void printToDevices(Report& report);

// Writes `report` to a PDF file; returns the page count. Throws ReportError when the file cannot
// be written, or exists and `replaceExisting` is false.
int writePdf(Report& report, const QString& path, bool replaceExisting);
// Writes `report` as a PDF to `out`, open for writing; `name` is what progress shows.
int writePdf(Report& report, QIODevice& out, const QString& name);
// Prints `report` on a configured printer, honouring its page range; returns the pages printed.
int printTo(Report& report, QPrinter& printer);

} // namespace report
