/*
 * Converts Qt key events into the single characters that key-press handlers work with, and builds
 * a key event back from such a character.
 */
#include "ui/KeyChar.h"

namespace ui {

QChar keyChar(const QKeyEvent& event)
{
    // The keypad modifier is dropped so keypad digits and keypad Enter map like the main keys.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {};
    default:
        break;
    }
    if (mods & Qt::ControlModifier) {
        // Ctrl with a letter gives a control code: Ctrl+C gives 'C' - 'A' + 1 = 3.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(key - Qt::Key_A + 1);
        return {};
    }
    const QString text = event.text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text.at(0);
    return {};
}

std::unique_ptr<QKeyEvent> keyEventTyping(const QKeyEvent& original, QChar ch)
{
    int key = Qt::Key_unknown;
    switch (ch.unicode()) {
    case 13:
        key = Qt::Key_Return;
        break;
    case 8:
        key = Qt::Key_Backspace;
        break;
    case 27:
        key = Qt::Key_Escape;
        break;
    default:
        // Codes 1..26 are rebuilt as Ctrl+letter, so 22 becomes Key_V with Control.
        if (ch.unicode() >= 1 && ch.unicode() <= 26)
            return std::make_unique<QKeyEvent>(
                original.type(), Qt::Key_A + ch.unicode() - 1, Qt::ControlModifier, QString(ch));
        // Letters are turned into upper-case key codes, matching Qt::Key_A..Key_Z; other
        // characters use their code point.
        key = ch.isLetterOrNumber() ? QChar::toUpper(ch.unicode()) : ch.unicode();
        break;
    }
    // Control is removed so the new event is not read as a Ctrl combination.
    return std::make_unique<QKeyEvent>(
        original.type(), key, original.modifiers() & ~Qt::ControlModifier, QString(ch));
}

} // namespace ui
