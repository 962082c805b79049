#pragma once
// Check box (the system's TCheckBox): OnClick runs whenever the checked state changes, by the
// user or by code. Owned by its parent widget.

#include "ui/Control.h"

#include <QCheckBox>

namespace ui {

class CheckBox : public Control<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = {}, QWidget* parent = nullptr);
};

} // namespace ui
