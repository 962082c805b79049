#include "preview/OutputProgress.h"
#include "preview/TF_Preview.h"

#include "report/outputs/DeviceHooks.h"

#include <QAbstractPrintDialog>
#include <QPrintDialog>

namespace preview {

void installPreview()
{
    report::setPreviewHandler([](report::Report& report) {
        auto window = ui::Window::create<TF_Preview>();
        window->Execute(report);
    });
    report::setPrintDialogHandler([](report::Report& report, QPrinter& printer) {
        QPrintDialog dialog(&printer);
        QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
        if (report.allowPrintToFile())
            options |= QAbstractPrintDialog::PrintToFile;
        dialog.setOptions(options);
        // The report's pages when they are known (printing from a finished preview), so that a
        // range such as "1013-1015" is taken.
        if (const int pages = report.knownPageCount(); pages > 0) {
            dialog.setMinMax(1, pages);
            printer.setFromTo(1, pages);
        }
        return dialog.exec() == QDialog::Accepted;
    });
    report::setProgressFactory([](const report::Report&, const QString& what) {
        return std::make_unique<OutputProgress>(what);
    });
}

} // namespace preview
