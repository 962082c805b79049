/*
 * Passes text changes to OnChange; Tab moves focus rather than inserting a tab, while Enter still
 * types a line break.
 */
#include "ui/Memo.h"

#include "ui/Application.h"

namespace ui {

Memo::Memo(QWidget* parent)
    : Control<QPlainTextEdit>(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            guarded([this] { OnChange(this); });
    });
}

} // namespace ui
