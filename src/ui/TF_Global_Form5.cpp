/*
 * Lays out the common window. The tool-bar strip from buildToolBarStrip sits on top and a client
 * area below takes all remaining height. A one-pixel separator opens the tool bar.
 */
#include "ui/TF_Global_Form5.h"

#include "ui/FrameworkStyle.h"

#include <QVBoxLayout>

namespace ui {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : Window(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setBorderStyle(BorderStyle::Single);
    setFont(frameworkFont());
    setTextColor(this, Qt::white);
    resize(398, 210);

    const ToolBarStrip strip = buildToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;

    Panel_Separator_1 = new QWidget(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    // A 1 by 26 pixel bar, filled with the tool bar colour, so it shows as a thin line.
    Panel_Separator_1->setFixedSize(1, 26);
    fillBackground(Panel_Separator_1, toolBarColor());
    ToolBar1->addItem(Panel_Separator_1);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("clientArea"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    // Stretch 1 gives the client area all the height left under the strip; zero margins and
    // spacing put the strip against the window's edges.
    column->addWidget(clientArea_, 1);
}

} // namespace ui
