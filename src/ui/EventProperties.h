#pragma once
// Event properties of controls and windows: replaceable handlers, run with the object that
// raised the event as Sender. A window may save a control's handler and install its own in
// its place; whatever is installed when the event happens is what runs.

#include <QChar>
#include <Qt>
#include <functional>

class QObject;

namespace ui {

using NotifyEvent = std::function<void(QObject* Sender)>;
// Key is a Qt::Key code; setting it to 0 consumes the key.
using KeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// Key is the typed character (13 Enter, 8 Backspace, 3/22/24 Ctrl+C/V/X); setting it to 0
// consumes the key, setting another character types that one instead.
using KeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// The events every control carries. Which of them a control raises depends on the control.
struct EventProperties {
    NotifyEvent OnClick;
    NotifyEvent OnChange;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
};

} // namespace ui
