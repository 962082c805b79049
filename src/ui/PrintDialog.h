#pragma once
// The printer set-up dialog component (the system's TPrintDialog): holds the printer settings
// the user chose and runs the print dialog on demand. The printer is created on first use, so
// windows that never print do not touch the printing system. Owned by its window.

#include <QAbstractPrintDialog>
#include <QObject>
#include <memory>

class QPrinter;
class QWidget;

namespace ui {

class PrintDialog : public QObject {
    Q_OBJECT
public:
    PrintDialog(QWidget* window, const QString& name, QAbstractPrintDialog::PrintDialogOptions options = {});
    ~PrintDialog() override;

    QAbstractPrintDialog::PrintDialogOptions options() const { return options_; }
    QPrinter& printer();
    // Runs the dialog modally; true when the user accepted it.
    bool execute();

private:
    QWidget* window_;
    QAbstractPrintDialog::PrintDialogOptions options_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace ui
