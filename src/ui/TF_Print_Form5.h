#pragma once
// TF_Print_Form5: base of every report window. A filter window under a white tool bar with
// B_Visualiza (preview), B_Imprime (print), the hidden B_Exportar and B_Envia, and B_Sair; the
// Enter rule through key preview; no context menu and no Esc binding.
//
// The export operations (exportar_relatorio and the file exports behind it) are carried out by
// the export layer through ui::ExportServices.
//
// Contract for a descendant: bind B_Visualiza->OnClick and B_Imprime->OnClick to its report
// handler in its constructor and create the window with Window::create, so that FormCreate
// saves those handlers and installs the guard in their place. The guard first clears the
// active control (the focused field's OnExit runs, and its exception stops the report), then
// refuses a second click while the handler runs, and calls the handler with the clicked button
// as Sender. Preview() shows a report in the preview window the preview layer installs.
//
// siLang_F_Print_Form5 translates the captions and hints (Portuguese, Spanish, English) and
// follows data::LanguageDispatcher::main(); descendants add their own rows to it.

#include "ui/ToolBar.h"
#include "ui/Window.h"

namespace db {
class TQuery;
}
namespace report {
class Report;
}

namespace ui {

class PrintDialog;
class SpeedButton;
class Translator;

class TF_Print_Form5 : public Window {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    PrintDialog* PrintDialog1;
    QFrame* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    ToolBar* ToolBar1;
    SpeedButton* B_Visualiza;
    SpeedButton* B_Imprime;
    SpeedButton* B_Exportar;
    SpeedButton* B_Envia;
    SpeedButton* B_Sair;
    QWidget* ToolButton1;
    QFrame* Bevel_Panel;
    Translator* siLang_F_Print_Form5;

    // The area below the tool-bar strip, for the descendant's filter controls.
    QWidget* clientArea() const { return clientArea_; }

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    void B_VisualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void ToolButton6Click(QObject* Sender);
    // Runs PrintDialog1 (page range enabled); the answer is not used.
    void B_ConfiguraClick(QObject* Sender);
    // Shows the report in a new preview window and returns when it closes.
    void Preview(QObject* Sender, report::Report& Report);

    // Export: the export window over a data set and its report; a workbook filled as a
    // spreadsheet program's automation fills one (NumeroTotalColunas 0: every field); the data
    // set's rows as a typed workbook; the report as a PDF file.
    void exportar_relatorio(db::TQuery& Q_Registro, report::Report& ppRelatorio, int NumeroTotalColunas);
    void exportar_excel(db::TQuery& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_excel2(db::TQuery& Q_Registro, const QString& caminho);
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);

private:
    void ExecutaVisualizaFilho(QObject* Sender);
    void ExecutaImprimeFilho(QObject* Sender);
    void runChildHandler(const NotifyEvent& handler, QObject* Sender);

    QWidget* clientArea_;
    bool BotaoClicado = false;
    NotifyEvent EventoVisualizaFilho;
    NotifyEvent EventoImprimeFilho;
};

} // namespace ui
