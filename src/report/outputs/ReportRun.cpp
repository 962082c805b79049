/*
 * Routes a report to the device its settings name. print and printToDevices choose by deviceType:
 * the screen goes to the registered preview handler or to the attached screen device, the printer
 * to a high-resolution QPrinter, and any other type to the PDF file named by textFileName.
 * writePdf and printTo each hold the value from releasedAtEnd for the whole call and run
 * beforePrint, when it is set, before the paged output starts.
 */
#include "report/outputs/ReportRun.h"

#include "report/layout/Generation.h"
#include "report/model/Report.h"
#include "report/outputs/DeviceHooks.h"
#include "report/outputs/PagedOutput.h"
#include "report/outputs/ScreenDevice.h"

#include <QPrinter>

namespace report {

void print(Report& report)
{
    // Held until print returns or throws, so the release happens on every path, including the
    // early returns below.
    const auto release = releasedAtEnd(report);
    if (report.deviceType() == device::Screen) {
        if (!previewHandler())
            throw ReportError(
                QStringLiteral("No screen preview is available to show report %1").arg(report.name()));
        previewHandler()(report);
        return;
    }
    if (report.deviceType() == device::Printer) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(report.documentName());
        // With ShowPrintDialog off or no dialog handler registered, printing goes ahead on the
        // default settings. A handler that returns false cancels, and nothing is printed.
        if (report.showPrintDialog() && printDialogHandler() && !printDialogHandler()(report, printer))
            return;
        printTo(report, printer);
        return;
    }
    writePdf(report, report.textFileName(), report.replaceExistingFile());
}

void printToDevices(Report& report)
{
    if (report.deviceType() == device::Screen) {
        if (!report.screenDevice())
            throw ReportError(QStringLiteral("Report %1 has no screen device attached").arg(report.name()));
        report.screenDevice()->startGeneration(std::make_unique<Generation>(report));
    } else if (report.deviceType() == device::Printer) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(report.documentName());
        printTo(report, printer);
    } else {
        writePdf(report, report.textFileName(), report.replaceExistingFile());
    }
}

int writePdf(Report& report, const QString& path, bool replaceExisting)
{
    const auto release = releasedAtEnd(report);
    if (report.beforePrint)
        report.beforePrint();
    return writePdfFile(report, path, replaceExisting);
}

int writePdf(Report& report, QIODevice& out, const QString& name)
{
    const auto release = releasedAtEnd(report);
    if (report.beforePrint)
        report.beforePrint();
    return writePdfTo(report, out, name);
}

int printTo(Report& report, QPrinter& printer)
{
    const auto release = releasedAtEnd(report);
    if (report.beforePrint)
        report.beforePrint();
    return printOnPrinter(report, printer);
}

} // namespace report
