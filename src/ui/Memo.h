#pragma once
// Multi-line text box (the system's TMemo): Enter types a line break, the window's Enter rule
// leaves it alone. OnChange on every text change. Owned by its parent widget.

#include "ui/Control.h"

#include <QPlainTextEdit>

namespace ui {

class Memo : public Control<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
};

} // namespace ui
