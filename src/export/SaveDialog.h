#pragma once
// The save dialog component (the system's TSaveDialog): asks for the name of a file to write,
// adding DefaultExt to a name typed without an extension. A runner installed with
// setRunner() answers instead of the real dialog, so tests need no display. Owned by its
// window. User-interface thread only.

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace exporting {

class SaveDialog : public QObject {
    Q_OBJECT
public:
    SaveDialog(QWidget* window, const QString& name);

    QString DefaultExt; // without the dot
    QString FileName; // the chosen file after a confirmed run
    QString Title; // empty: the platform's own

    // Runs the dialog; true when the user confirmed a file name (then in FileName).
    bool Execute();

    // Answers in place of the real dialog: receives the dialog, returns the chosen file name
    // exactly as typed, or an empty text for a cancelled dialog. Returns the previous runner.
    using Runner = std::function<QString(const SaveDialog&)>;
    static Runner setRunner(Runner runner);

private:
    QWidget* window_;
};

} // namespace exporting
