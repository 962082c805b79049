#pragma once
// TF_Global_Form5: root of the module's ordinary windows. A white tool-bar strip across the
// top (Panel_ToolBar with Panel_TopToolBar, ToolBar1 starting with Panel_Separator_1, and
// Bevel_Panel) and the placeholder caption "<Inserir um Título>" that every concrete window
// replaces. Descendants put their components in clientArea(). Create with Window::create.

#include "ui/ToolBar.h"
#include "ui/Window.h"

namespace ui {

class TF_Global_Form5 : public Window {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    ToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Separator_1;

    // The area below the tool-bar strip.
    QWidget* clientArea() const { return clientArea_; }

private:
    QWidget* clientArea_;
};

} // namespace ui
