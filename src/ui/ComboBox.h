#pragma once
// Combo box (the system's TComboBox): OnChange runs when the user picks an item or types in an
// editable box; setting the current index from code does not run it. Owned by its parent.

#include "ui/Control.h"

#include <QComboBox>

namespace ui {

class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void setEditable(bool editable); // connects the typing of an editable box to OnChange

private:
    void change();
};

} // namespace ui
