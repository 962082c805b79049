/*
 * Builds the menu items a PopupMenu holds. Each MenuItem keeps its caption and shortcut apart and
 * rebuilds the QAction text from both whenever either changes, and its triggered signal runs
 * OnClick through guarded. PopupMenu adds items and separators under object names and answers
 * shortcut lookups from its own actions.
 */
#include "ui/PopupMenu.h"

#include "ui/Application.h"

namespace ui {

MenuItem::MenuItem(const QString& caption, const QKeySequence& shortCut, QObject* parent)
    : QAction(parent)
    , caption_(caption)
    , shortCut_(shortCut)
{
    updateText();
    // A menu choice goes through guarded, so an exception from OnClick is handled there and never
    // leaves the Qt signal; performClick called directly has no such wrapper.
    connect(this, &QAction::triggered, this, [this] { guarded([this] { performClick(); }); });
}

void MenuItem::performClick()
{
    if (OnClick)
        OnClick(this);
}

void MenuItem::setCaption(const QString& caption)
{
    caption_ = caption;
    updateText();
}

void MenuItem::setShortCut(const QKeySequence& shortCut)
{
    shortCut_ = shortCut;
    updateText();
}

QString shortCutText(const QKeySequence& shortCut)
{
    QStringList keys;
    for (int i = 0; i < shortCut.count(); ++i) {
        QKeyCombination key = shortCut[i];
        // Only Return is renamed, and its modifiers are kept: Ctrl+Return is shown as Ctrl with
        // the Enter key.
        if (key.key() == Qt::Key_Return) // keyboards label it Enter, as the numeric pad's key
            key = QKeyCombination(key.keyboardModifiers(), Qt::Key_Enter);
        keys << QKeySequence(key).toString(QKeySequence::NativeText);
    }
    // A sequence of several keys shows each key's text, separated by ", ".
    return keys.join(QStringLiteral(", "));
}

void MenuItem::updateText()
{
    // The text after the tab is the shortcut column of the menu.
    setText(shortCut_.isEmpty() ? caption_ : caption_ + QLatin1Char('\t') + shortCutText(shortCut_));
}

PopupMenu::PopupMenu(QWidget* parent)
    : QMenu(parent)
{
}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortCut)
{
    auto* item = new MenuItem(caption, shortCut, this);
    item->setObjectName(name);
    addAction(item);
    return item;
}

QAction* PopupMenu::addSeparatorItem(const QString& name)
{
    QAction* separator = addSeparator();
    separator->setObjectName(name);
    return separator;
}

MenuItem* PopupMenu::itemForShortCut(const QKeySequence& key) const
{
    for (QAction* action : actions()) {
        auto* item = qobject_cast<MenuItem*>(action);
        // An item without a shortcut never matches, even an empty key. The first enabled match in
        // menu order is returned.
        if (item && item->isEnabled() && !item->shortCut().isEmpty() && item->shortCut() == key)
            return item;
    }
    return nullptr;
}

} // namespace ui
