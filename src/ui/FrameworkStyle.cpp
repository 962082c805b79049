/*
 * Builds the framework's font and applies its colours and tool-button look to widgets by editing
 * each widget's own palette.
 */
#include "ui/FrameworkStyle.h"

#include <QToolButton>
#include <QWidget>

namespace ui {

QFont frameworkFont(bool bold)
{
    // The static initialiser registers the substitution once, on the first call; later calls skip
    // it.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

void applyToolButtonStyle(QToolButton* button)
{
    // A fixed size keeps every tool-bar button the same whatever its caption.
    button->setFixedSize(65, 26);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(frameworkFont(true));
    setTextColor(button, toolButtonTextColor());
}

void fillBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without autoFillBackground the widget does not paint the palette's Window colour.
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // Only the Active and Inactive groups take the chosen colour; Disabled is set on its own
    // below.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    // Disabled text is grey whatever the colour, so a disabled control looks disabled.
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabledTextColor());
    widget->setPalette(palette);
}

} // namespace ui
