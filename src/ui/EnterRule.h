#pragma once
// The framework's Enter rule, shared by the window bases' key-press handlers: Enter moves the
// focus to the next control as Tab does and never reaches the control; in a DBGrid it selects
// the next column (wrapping to the first) and still reaches the grid; in a memo it is left
// alone (a line break). Other keys are left alone.

#include <QChar>

namespace ui {

class Window;

void applyEnterRule(Window& window, QChar& key);

} // namespace ui
