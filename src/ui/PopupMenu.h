#pragma once
// Context menus with items that carry an OnClick event property and a shortcut. The shortcut
// is not registered with Qt: the window's key routing (Window) offers each key to the menus of
// the focused control and its parents, and the first enabled item with that shortcut takes it.
// Choosing an item, or its shortcut, runs its OnClick through the application's guard.
// Items are owned by their menu, the menu by its parent widget.

#include "ui/EventProperties.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace ui {

// A shortcut as the menu shows it, with the keys named as the keyboard labels them ("Enter").
QString shortCutText(const QKeySequence& shortCut);

class MenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    MenuItem(const QString& caption, const QKeySequence& shortCut, QObject* parent);

    NotifyEvent OnClick;
    void performClick(); // runs OnClick directly; its exception reaches the caller

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QKeySequence shortCut() const { return shortCut_; }
    void setShortCut(const QKeySequence& shortCut);

private:
    void updateText();
    QString caption_;
    QKeySequence shortCut_;
};

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    MenuItem* addItem(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    QAction* addSeparatorItem(const QString& name);

    // The enabled item (hidden ones included) whose shortcut is `key`, or nullptr.
    MenuItem* itemForShortCut(const QKeySequence& key) const;
};

} // namespace ui
