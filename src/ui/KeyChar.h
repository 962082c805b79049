#pragma once
// The character a key press types, as the system's key-press events see it: printable text,
// 13 for Enter, 8 for Backspace, 27 for Esc, 1..26 for Ctrl+A..Ctrl+Z; a null character for
// keys that type nothing (arrows, function keys, Alt combinations, Tab).

#include <QChar>
#include <QKeyEvent>
#include <memory>

namespace ui {

QChar keyChar(const QKeyEvent& event);

// A key press event that types `ch` in place of `original` (same modifiers).
std::unique_ptr<QKeyEvent> keyEventTyping(const QKeyEvent& original, QChar ch);

} // namespace ui
