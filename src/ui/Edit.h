#pragma once
// Single-line edit box (the system's TEdit): OnChange on every text change, plus the focus
// and key events of Control. Owned by its parent widget.

#include "ui/Control.h"

#include <QLineEdit>

namespace ui {

class Edit : public Control<QLineEdit> {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
};

} // namespace ui
