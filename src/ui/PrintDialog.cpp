/*
 * Runs QPrintDialog over one lazily created QPrinter, so the choices made in one execute() stay in
 * printer() for printing and for the next run.
 */
#include "ui/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ui {

PrintDialog::PrintDialog(
    QWidget* window, const QString& name, QAbstractPrintDialog::PrintDialogOptions options)
    : QObject(window)
    , window_(window)
    , options_(options)
{
    setObjectName(name);
}

PrintDialog::~PrintDialog() = default;

QPrinter& PrintDialog::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool PrintDialog::execute()
{
    QPrintDialog dialog(&printer(), window_);
    dialog.setOptions(options_);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
