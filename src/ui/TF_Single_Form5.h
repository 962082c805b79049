#pragma once
// TF_Single_Form5: the ordinary window with an exit button. Adds B_Sair to the tool bar, the
// window's context menu PopupMenu3 with Sair1 ("&Sair", Esc) that performs a click on B_Sair
// (so Esc and the menu reach whatever handler B_Sair has), the Enter rule through key preview,
// and the create/show/destroy handlers that descendants override and call first.
// Create with Window::create.

#include "ui/TF_Global_Form5.h"

namespace ui {

class MenuItem;
class PopupMenu;
class SpeedButton;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    SpeedButton* B_Sair;
    PopupMenu* PopupMenu3;
    MenuItem* Sair1;

    void B_SairClick(QObject* Sender);
    void Sair1Click(QObject* Sender);
    // Processes pending events before the descendant's own creation work.
    virtual void FormCreate(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
};

} // namespace ui
