#pragma once
// Drives a modal dialog from a test: the steps run once the dialog is shown (inside its modal
// loop), with the dialog made the active window so focus and keys behave as on a desktop.
// The driver stops when it goes out of scope, so steps never leak into a later dialog.
// Also the recorder of the application's exception event.

#include "common/QStringPrint.h"
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>


namespace lookuptest {

class WhileShown {
public:
    WhileShown(QWidget& dialog, std::function<void()> steps);
    ~WhileShown();
    bool ran() const { return ran_; }

private:
    QPointer<QWidget> dialog_;
    std::function<void()> steps_;
    QTimer timer_;
    bool ran_ = false;
};

// Records the messages handed to the application's exception event while it lives.
class ExceptionRecorder {
public:
    ExceptionRecorder();
    ~ExceptionRecorder();
    const QStringList& messages() const { return messages_; }

private:
    QStringList messages_;
};

// Key clicks on the focused widget of the active window.
void press(Qt::Key key);
void typeText(const QString& text);

} // namespace lookuptest
