#pragma once
// The framework's tool-bar strip: Panel_ToolBar (white, 37 high, across the top) holding the
// 5-pixel white spacer Panel_TopToolBar, the button row ToolBar1 and the closing line
// Bevel_Panel. Buttons sit one after another from the left; a hidden button takes no room.
// Everything is owned by the window the strip is built on.

#include <QFrame>
#include <QString>

namespace ui {

class SpeedButton;

class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent);

    // A tool-bar button in the framework's style, appended at the right end.
    SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint);
    // A divider 8 pixels wide (the system's tool button of divider style).
    QWidget* addDivider(const QString& name);
    // Any other item (a separator panel, a descendant's own control).
    void addItem(QWidget* item);
};

struct ToolBarStrip {
    QFrame* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    ToolBar* ToolBar1;
    QFrame* Bevel_Panel;
};

// Builds the strip as the first child of `window`; the caller places Panel_ToolBar on top.
ToolBarStrip buildToolBarStrip(QWidget* window);

} // namespace ui
