/*
 * Handles Enter for the window's active control: a DBGrid advances its column and keeps the key,
 * text editors keep it, and any other control loses it as focus moves on.
 */
#include "ui/EnterRule.h"

#include "ui/DBGrid.h"
#include "ui/Window.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

void applyEnterRule(Window& window, QChar& key)
{
    if (key != QChar(13))
        return;
    QWidget* active = window.activeControl();
    if (auto* grid = qobject_cast<DBGrid*>(active)) {
        const int next = grid->selectedIndex() + 1;
        // With 5 fields and column 4 selected, next is 5, so the selection wraps back to 0.
        grid->setSelectedIndex(next < grid->fieldCount() ? next : 0);
        return;
    }
    if (qobject_cast<QPlainTextEdit*>(active) || qobject_cast<QTextEdit*>(active))
        return;
    key = QChar();
    window.selectNextControl();
}

} // namespace ui
