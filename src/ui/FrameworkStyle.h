#pragma once
// The framework's look: the window font ("MS Sans Serif" 8 pt, drawn with Liberation Sans
// where that face is missing), the white tool-bar colour and the tool-bar button style
// (65 x 26, flat, caption under the glyph, bold navy, hint shown).

#include <QColor>
#include <QFont>

class QWidget;
class QToolButton;

namespace ui {

QFont frameworkFont(bool bold = false);
inline QColor toolBarColor() { return Qt::white; }
inline QColor toolButtonTextColor() { return QColor(0, 0, 0x80); } // navy
inline QColor disabledTextColor() { return QColor(0x80, 0x80, 0x80); }

void applyToolButtonStyle(QToolButton* button);
// Paints a widget's own background in `color` (the system's Color with ParentBackground off).
void fillBackground(QWidget* widget, const QColor& color);
// The colour of the window's text (the system's Font.Color) while enabled; disabled text is grey.
void setTextColor(QWidget* widget, const QColor& color);

} // namespace ui
