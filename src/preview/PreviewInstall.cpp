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
        return dialog.exec() == QDialog::Accepted;
    });
    report::setProgressFactory([](const report::Report&, const QString& what) {
        return std::make_unique<OutputProgress>(what);
    });
}

} // namespace preview
