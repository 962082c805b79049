#pragma once
// TF_Preview: the report preview window. Execute(report) shows the report maximised and modal,
// with first/previous/next/last page buttons, a page box (NumEdit1), a zoom box, print and close
// buttons and a status line. The report is generated the first time the page box receives the
// focus in a showing (which is at once, the box being the first control): the first page shows at
// once and the rest is made while the window answers; a generation running longer than half a
// second can be cancelled with Esc or the status line's button. Ctrl+F searches every page. The
// caller creates the window with ui::Window::create, calls Execute and releases it; the window
// does not own the report.

#include "preview/ReportViewer.h"
#include "ui/Window.h"

class QLabel;
class QFrame;
class QPushButton;

namespace ui {
class ComboBox;
class MenuItem;
class PopupMenu;
class SpeedButton;
class TNumEdit;
class Translator;
} // namespace ui

namespace preview {

class SearchBar;

class TF_Preview : public ui::Window {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    // Shows `Report` in the viewer; returns when the window closes.
    void Execute(report::Report& Report);

    // Components, by their names.
    ReportViewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QFrame* ToolBar1;
    ui::SpeedButton* B_Imprime;
    QFrame* ToolButton7;
    ui::SpeedButton* B_Sair;
    QFrame* Panel4;
    QFrame* Panel2;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    ui::TNumEdit* NumEdit1;
    QLabel* Label2;
    QFrame* Panel3;
    QLabel* Label3;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Irparapgina1;
    ui::MenuItem* Zoom1;
    ui::MenuItem* Sair1;
    ui::ComboBox* AdrockComboBox1;
    // Search in every page (Ctrl+F, F3, Shift+F3).
    SearchBar* Search;
    // Stops a long generation; shown while one runs (Esc does the same).
    QPushButton* B_Cancela;
    ui::MenuItem* Localizar1;
    ui::MenuItem* LocalizarProxima1;
    ui::MenuItem* LocalizarAnterior1;
    // The window's texts in the module's language.
    ui::Translator* siLang_F_Preview;

    bool executed() const { return Executed; }

    // Handlers.
    void FormShow(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void AdrockComboBox1Change(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar();
    void buildMenu();
    // Widens the page box (and moves what follows it) so the report's page count fits.
    void fitPageBox();

    bool Executed = false;
};

// Makes TF_Preview the screen device of report printing (report::print() on "Screen"), the Qt
// print dialog the dialog of printing on "Printer", and OutputProgress the progress of printer
// and PDF output. Call once at start-up.
void installPreview();

} // namespace preview
