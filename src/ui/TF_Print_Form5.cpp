/*
 * Builds the report window: the tool-bar strip; the Visualiza, Imprime and Sair buttons plus
 * hidden Exportar and Envia; a print dialog with page ranges; and a translator holding three texts
 * per caption and tooltip. At OnCreate, whatever handlers Visualiza and Imprime hold are set aside
 * and wrapped. Each click then clears the active control, refuses a second click while the first
 * still runs, and calls the saved handler. The export methods pass the window to the installed
 * ExportServices, and Preview gives the report to the installed preview handler.
 */
#include "ui/TF_Print_Form5.h"

#include "core/SilentAbort.h"
#include "data/LanguageDispatcher.h"
#include "report/outputs/DeviceHooks.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/EnterRule.h"
#include "ui/ExportServices.h"
#include "ui/FrameworkStyle.h"
#include "ui/PrintDialog.h"
#include "ui/Translator.h"

#include <QVBoxLayout>
#include <stdexcept>

namespace ui {
namespace {

    std::vector<Translation> printFormTranslations()
    {
        // Each row gives an object name (empty for the window itself), a property and its three
        // texts.
        const auto row = translationRow;
        return {
            row("", "windowTitle", "Relatorio", "Reporte", "Report"),
            row("B_Visualiza", "text", "&Visualiza", "&Ver", "&View"),
            row("B_Imprime", "text", "&Imprime", "&Imprime", "&Print"),
            row("B_Envia", "text", "&Envia", "&Envia", "&Send"),
            row("B_Sair", "text", "&Sair", "&Salir", "E&xit"),
            row("B_Visualiza", "toolTip", "Exibir o relatório em vídeo", "Vea el informe en video",
                "View the report on video"),
            row("B_Imprime", "toolTip", "Imprimir o relatório", "Imprimir el informe", "Print the report"),
            row("B_Envia", "toolTip", "Enviar E-mail", "Enviar correo", "Send E-mail"),
            row("B_Sair", "toolTip", "Fechar a janela", "Cierre la ventana", "Close the window"),
        };
    }

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : Window(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setBorderStyle(BorderStyle::Single);
    setBorderIcons(false, false);
    setFont(frameworkFont());
    setTextColor(this, Qt::black);
    resize(481, 199);
    // With KeyPreview set, keys reach OnKeyPress, bound below to FormKeyPress and its Enter rule.
    KeyPreview = true;

    PrintDialog1
        = new PrintDialog(this, QStringLiteral("PrintDialog1"), QAbstractPrintDialog::PrintPageRange);

    const ToolBarStrip strip = buildToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;

    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
        QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = ToolBar1->addButton(
        QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = ToolBar1->addButton(
        QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Exportar->setVisible(false);
    B_Envia = ToolBar1->addButton(
        QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Envia->setVisible(false);
    B_Sair = ToolBar1->addButton(
        QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));

    // These are the base handlers. A descendant that assigns its own OnClick before OnCreate runs
    // has that one wrapped by FormCreate instead.
    B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    column->addWidget(clientArea_, 1);

    siLang_F_Print_Form5 = new Translator(this, QStringLiteral("siLang_F_Print_Form5"),
        printFormTranslations(), data::LanguageDispatcher::main());

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TF_Print_Form5::FormCreate(QObject*)
{
    Application::instance().processMessages();
    // Whatever OnClick holds now becomes the child handler. A handler assigned after this replaces
    // the wrapper and bypasses the click guard.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject* sender) { ExecutaVisualizaFilho(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { ExecutaImprimeFilho(sender); };
    // The guard starts clear for the window's first click.
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) { }

// Every key the window sees passes through applyEnterRule, which may change Key.
void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key) { applyEnterRule(*this, Key); }

void TF_Print_Form5::B_VisualizaClick(QObject*) { }

void TF_Print_Form5::B_ImprimeClick(QObject*) { }

void TF_Print_Form5::B_SairClick(QObject*) { Close(); }

void TF_Print_Form5::ToolButton6Click(QObject*) { Close(); }

// The result is not used; the choices stay in PrintDialog1's printer for later printing.
void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1->execute(); }

void TF_Print_Form5::Preview(QObject*, report::Report& Report)
{
    const report::PreviewHandler& preview = report::previewHandler();
    // With no preview handler installed, the report is not shown and this error reaches the
    // caller.
    if (!preview)
        throw std::runtime_error("No preview window is installed");
    preview(Report);
}

void TF_Print_Form5::exportar_relatorio(db::TQuery& Q_Registro, report::Report& ppRelatorio, int NumeroTotalColunas)
{
    // Each export passes this window to the installed services along with its arguments.
    ExportServices::installed().exportar_relatorio(*this, Q_Registro, ppRelatorio, NumeroTotalColunas);
}

void TF_Print_Form5::exportar_excel(db::TQuery& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    ExportServices::installed().exportar_excel(*this, Q_Registro, caminho, NumeroTotalColunas);
}

void TF_Print_Form5::exportar_excel2(db::TQuery& Q_Registro, const QString& caminho)
{
    ExportServices::installed().exportar_excel2(*this, Q_Registro, caminho);
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    ExportServices::installed().exportar_pdf(*this, ppRelatorio, caminho);
}

void TF_Print_Form5::ExecutaVisualizaFilho(QObject* Sender) { runChildHandler(EventoVisualizaFilho, Sender); }

void TF_Print_Form5::ExecutaImprimeFilho(QObject* Sender) { runChildHandler(EventoImprimeFilho, Sender); }

void TF_Print_Form5::runChildHandler(const NotifyEvent& handler, QObject* Sender)
{
    setActiveControl(nullptr); // the focused field's exit handler runs first and may stop us
    if (BotaoClicado)
        throw core::SilentAbort(); // a click while the report handler still runs
    BotaoClicado = true;
    // The flag is cleared in the destructor, so a handler that throws still lets the next click
    // through.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear { BotaoClicado };
    // An empty handler just sets and clears the flag.
    if (handler)
        handler(Sender);
}

} // namespace ui
