#pragma once
// Helpers for headless widget tests: showing and activating a window, typing, beep counts.

#include "common/QStringPrint.h"
#include "core/FormatSettings.h"
#include "ui/Application.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <ostream>


namespace uitest {

// Shows the window and makes it the active one, so focus events happen as on a desktop.
inline bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Types text into the focused widget; '\b' is Backspace, '\r' Enter, '\x01'..'\x1a' Ctrl+A..Ctrl+Z.
inline void type(const QString& keys)
{
    for (QChar c : keys) {
        QWidget* target = QApplication::focusWidget();
        if (c == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (c.unicode() >= 1 && c.unicode() <= 26) // "\x01": Ctrl+A, and so on
            QTest::keyClick(target, Qt::Key(Qt::Key_A + c.unicode() - 1), Qt::ControlModifier);
        else
            QTest::keyClick(target, c.toLatin1());
    }
}

inline int beeps() { return ui::Application::instance().beepCount(); }

inline void useBrazilianFormats() { core::formatSettings() = core::FormatSettings {}; }

} // namespace uitest
