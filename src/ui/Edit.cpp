/*
 * Passes every QLineEdit text change, whether typed or set in code, to OnChange through guarded().
 */
#include "ui/Edit.h"

#include "ui/Application.h"

namespace ui {

Edit::Edit(QWidget* parent)
    : Control<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            guarded([this] { OnChange(this); });
    });
}

} // namespace ui
