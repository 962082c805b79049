#pragma once
// Database work the user waits for at the keyboard (a lookup opened with F3 or its button, the
// description looked up on leaving a field): the busy cursor at once and, for a database another
// session holds locked, the short lock wait (LockWait::interactiveMs) before the error, instead
// of a frozen window for the batch wait. Lives for the work; scopes nest. User-interface thread.

#include "engine/LockWait.h"
#include "ui/CursorGuard.h"

namespace ui {

class KeyboardWait {
public:
    KeyboardWait() = default;
    KeyboardWait(const KeyboardWait&) = delete;
    KeyboardWait& operator=(const KeyboardWait&) = delete;

private:
    CursorGuard cursor_;
    db::LockWait lockWait_ { db::LockWait::interactiveMs };
};

} // namespace ui
