#pragma once
// Progress of report output on the printer or to a PDF file: a small window that appears once
// the work has run for about half a second, shows the pages done so far ("Página 12 de 340",
// "Contando páginas: 57") and offers "Cancelar", in the module's language; the button or Esc ask the output to stop. The
// output runs on the user-interface thread, so while the window shows, the pages let the
// user's events through, every 50 ms or so (and on the last page), not on every page: a run of
// thousands of pages would spend its time repainting the window. Owns its window; one instance per output run.

#include "report/layout/Progress.h"

#include <QElapsedTimer>
#include <QPointer>

class QDialog;
class QLabel;

namespace preview {

class OutputProgress : public report::Progress {
public:
    // How long output runs before the window appears.
    static constexpr int kShowAfterMs = 500;
    static constexpr int kRefreshEveryMs = 50;

    explicit OutputProgress(QString what, int showAfterMs = kShowAfterMs);
    ~OutputProgress() override;

    bool pageDone(int pagesDone, int pageCount, bool counting) override;

    QDialog* window() const { return dialog_; } // nullptr until the work has run long enough

private:
    void show();

    QString what_;
    int showAfterMs_;
    QElapsedTimer clock_;
    QPointer<QDialog> dialog_;
    QLabel* text_ = nullptr;
    qint64 lastShownMs_ = 0;
    bool cancelled_ = false;
};

} // namespace preview
