/*
 * Builds the preview window: a toolbar with exit, print, paging and zoom groups, the ReportViewer,
 * the search bar, and a status line with a cancel button, plus a shortcut menu. Execute attaches
 * the report as a screen report and shows the window modally. Generation starts only when the page
 * box's NumEdit1Enter runs, once per showing, guarded by Executed, which FormShow resets. The
 * viewer's pageChange and statusChange signals update the page box, its width, the status label
 * and the cancel button. The page box's keys scroll or page the viewer. Texts come from a
 * translation table keyed by object names, and the zoom list is relabelled when the language
 * changes.
 */
#include "preview/TF_Preview.h"

#include "core/FormatFloat.h"
#include "data/LanguageDispatcher.h"
#include "data/ModuleMessages.h"
#include "preview/OutputProgress.h"
#include "preview/SearchBar.h"
#include "report/outputs/ReportRun.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Glyphs.h"
#include "ui/NumEditText.h"
#include "ui/PopupMenu.h"
#include "ui/TNumEdit.h"
#include "ui/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

namespace preview {
namespace {

    // The zoom box's entries in order; the first three are named, the rest are percentages.
    enum ZoomItem { PageWidthItem, WholePageItem, NormalSizeItem };
    // These follow the three named entries, so combo index 3 is 10% and index 8 is 150%.
    const int kZoomPercentages[] = { 10, 25, 50, 75, 100, 150 };

    // Returns nine entries, the three names then the percentages. Out-of-range languages are
    // clamped to the first or third row, in the order Portuguese, Spanish, English.
    QStringList zoomItems(int language)
    {
        static const char* const named[][3] = {
            { "Largura da Página", "Página Inteira", "Tamanho Normal" },
            { "Ancho de Página", "Página Entera", "Tamaño Normal" },
            { "Page Width", "Whole Page", "Normal Size" },
        };
        const auto& names = named[std::clamp(language, 1, 3) - 1];
        QStringList items;
        for (const char* name : names)
            items << QString::fromUtf8(name);
        for (int percent : kZoomPercentages)
            items << QStringLiteral("%1%").arg(percent);
        return items;
    }

    // The window's texts in Portuguese, Spanish and English: the print window's for the buttons
    // both windows have, the module's own for the rest.
    std::vector<ui::Translation> previewTranslations()
    {
        // Each row gives an object name, a property and its Portuguese, Spanish and English texts.
        const auto row = ui::translationRow;
        return {
            row("", "windowTitle", "Visualização", "Vista Previa", "Preview"),
            row("B_Sair", "text", "&Sair", "&Salir", "E&xit"),
            row("B_Sair", "toolTip", "Fechar a janela", "Cierre la ventana", "Close the window"),
            row("B_Imprime", "text", "&Imprime", "&Imprime", "&Print"),
            row("B_Imprime", "toolTip", "Imprimir o relatório", "Imprimir el informe", "Print the report"),
            row("Label2", "text", "Paginação", "Paginación", "Pages"),
            row("SpeedButton3", "toolTip", "Primeira página", "Primera página", "First page"),
            row("SpeedButton4", "toolTip", "Página anterior", "Página anterior", "Previous page"),
            row("SpeedButton5", "toolTip", "Próxima página", "Página siguiente", "Next page"),
            row("SpeedButton6", "toolTip", "Última página", "Última página", "Last page"),
            row("NumEdit1", "toolTip", "Ir para a página ...", "Ir a la página ...", "Go to page ..."),
            row("B_Cancela", "text", "Cancelar", "Cancelar", "Cancel"),
            row("B_Cancela", "toolTip", "Parar a geração do relatório (Esc)",
                "Detener la generación del informe (Esc)", "Stop making the report (Esc)"),
            row("Imprime1", "caption", "Imprime", "Imprime", "Print"),
            row("Irparapgina1", "caption", "Ir para página ...", "Ir a la página ...", "Go to page ..."),
            row("Zoom1", "caption", "Zoom", "Zoom", "Zoom"),
            row("Sair1", "caption", "Sair", "Salir", "Exit"),
            row("Localizar1", "caption", "Localizar ...", "Buscar ...", "Find ..."),
            row("LocalizarProxima1", "caption", "Localizar próxima", "Buscar siguiente", "Find next"),
            row("LocalizarAnterior1", "caption", "Localizar anterior", "Buscar anterior", "Find previous"),
            row("SearchCaption", "text", "Localizar:", "Buscar:", "Find:"),
            row("SearchPrevious", "toolTip", "Ocorrência anterior (Shift+F3)", "Coincidencia anterior (Mayús+F3)",
                "Previous match (Shift+F3)"),
            row("SearchNext", "toolTip", "Próxima ocorrência (F3)", "Coincidencia siguiente (F3)", "Next match (F3)"),
            row("SearchClose", "toolTip", "Fechar a busca (Esc)", "Cerrar la búsqueda (Esc)", "Close the search (Esc)"),
            row("SearchNextItem", "caption", "Próxima ocorrência", "Coincidencia siguiente", "Next match"),
            row("SearchPreviousItem", "caption", "Ocorrência anterior", "Coincidencia anterior", "Previous match"),
            row("SearchCloseItem", "caption", "Fechar a busca", "Cerrar la búsqueda", "Close the search"),
        };
    }

    QFont buttonFont()
    {
        // Bold 8-point caption font for the large toolbar buttons.
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSize(8);
        f.setBold(true);
        return f;
    }

    // Dark blue text for the group titles and toolbar buttons.
    void navy(QWidget* w)
    {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        w->setPalette(p);
    }

    QFrame* panel(QWidget* parent, const char* name, QRect geometry, bool lowered)
    {
        auto* f = new QFrame(parent);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(geometry);
        // A lowered panel gets a sunken frame, and the others have none, so their shadow shows
        // nothing.
        f->setFrameShape(lowered ? QFrame::Panel : QFrame::NoFrame);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    }

    QLabel* groupTitle(QFrame* parent, const char* name, const QString& text)
    {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setPointSize(8);
        l->setFont(f);
        navy(l);
        l->setAlignment(Qt::AlignHCenter);
        // Spans the parent's width at creation, so a later panel resize must resize the title too,
        // as fitPageBox does for Label2.
        l->setGeometry(0, 2, parent->width(), 14);
        return l;
    }

    ui::SpeedButton* pagingButton(
        QFrame* parent, const char* name, int left, const QString& hint, QStyle::StandardPixmap glyph)
    {
        auto* b = new ui::SpeedButton(QString(), parent);
        b->setObjectName(QString::fromLatin1(name));
        // Square 25 px buttons on the row under the group title.
        b->setGeometry(left, 20, 25, 25);
        b->setAutoRaise(true);
        b->setToolTip(hint);
        b->setIcon(parent->style()->standardIcon(glyph));
        return b;
    }

} // namespace

TF_Preview::TF_Preview(QWidget* parent)
    : ui::Window(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    // A separate top-level window with a title, system menu, minimize, maximize and close buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);
    resize(979, 692);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    // Stacked top to bottom with no margins: toolbar, viewer (stretch 1 takes all spare height),
    // search bar and status panel.
    layout->addWidget(ToolBar1);

    ppViewer1 = new ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    layout->addWidget(ppViewer1, 1);
    Search = new SearchBar(ppViewer1, this);
    layout->addWidget(Search);
    // Closing the search returns the focus to the page box, whose key handler drives the viewer.
    connect(Search, &SearchBar::closed, this, [this] { NumEdit1->setFocus(Qt::OtherFocusReason); });

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont statusFont = L_Status->font();
    statusFont.setPointSize(8);
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    // Fixed positions: the status text takes 600 px and the cancel button sits right of it, hidden
    // until a generation runs long.
    L_Status->setGeometry(11, 0, 600, 15);
    B_Cancela = new QPushButton(QStringLiteral("Cancelar"), Panel1);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setToolTip(QStringLiteral("Parar a geração do relatório (Esc)"));
    B_Cancela->setFlat(true);
    B_Cancela->setFocusPolicy(Qt::NoFocus);
    B_Cancela->setFont(statusFont);
    B_Cancela->setGeometry(615, 0, 80, 15);
    B_Cancela->hide();
    // Cancelling keeps the pages made so far on show.
    connect(B_Cancela, &QPushButton::clicked, this, [this] { ppViewer1->cancelGeneration(); });
    layout->addWidget(Panel1);

    buildMenu();
    siLang_F_Preview = new ui::Translator(
        this, QStringLiteral("siLang_F_Preview"), previewTranslations(), data::LanguageDispatcher::main());
    connect(&data::LanguageDispatcher::main(), &data::LanguageDispatcher::languageChanged, this,
        [this](int language) {
            // Relabels entries in place by index, so the chosen zoom stays selected.
            for (int item = 0; item < AdrockComboBox1->count(); ++item)
                AdrockComboBox1->setItemText(item, zoomItems(language).at(item));
        });

    OnShow = [this](QObject* s) { FormShow(s); };
    connect(ppViewer1, &ReportViewer::pageChange, this,
        [this] { ui::guarded([this] { ppViewer1PageChange(ppViewer1); }); });
    connect(ppViewer1, &ReportViewer::statusChange, this,
        [this] { ui::guarded([this] { ppViewer1StatusChange(ppViewer1); }); });
}

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameShape(QFrame::NoFrame);

    const auto toolButton = [this](const char* name, const QString& caption, const QString& hint, int left,
                                const QIcon& glyph) {
        auto* b = new ui::SpeedButton(caption, ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons are 65×50 px, placed side by side from the left edge at 0 and 65, with the
        // caption under the icon.
        b->setGeometry(left, 2, 65, 50);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFont(buttonFont());
        navy(b);
        b->setIcon(glyph);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        return b;
    };
    B_Sair = toolButton("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), 0,
        style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = toolButton("B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
        65, ui::glyphIcon(ui::Glyph::Printer));
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };

    ToolButton7 = new QFrame(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFrameShape(QFrame::VLine);
    ToolButton7->setFrameShadow(QFrame::Sunken);
    // A vertical separator between the exit and print buttons and the paging and zoom groups at x
    // 138.
    ToolButton7->setGeometry(130, 2, 8, 50);

    // Panel4 holds the paging group (Panel2) and the zoom group (Panel3). fitPageBox widens and
    // shifts them together.
    Panel4 = panel(ToolBar1, "Panel4", QRect(138, 2, 543, 50), false);
    Panel2 = panel(Panel4, "Panel2", QRect(0, 0, 155, 49), true);
    Label2 = groupTitle(Panel2, "Label2", QStringLiteral("Paginação"));
    SpeedButton3 = pagingButton(
        Panel2, "SpeedButton3", 7, QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = pagingButton(
        Panel2, "SpeedButton4", 34, QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    SpeedButton5 = pagingButton(
        Panel2, "SpeedButton5", 98, QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = pagingButton(
        Panel2, "SpeedButton6", 125, QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };

    NumEdit1 = new ui::TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setGeometry(61, 19, 34, 24);
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    // Page box for whole page numbers with digit grouping.
    NumEdit1->setValue(1);
    QFont pageFont(QStringLiteral("MS Sans Serif"));
    pageFont.setPixelSize(13);
    pageFont.setBold(true);
    NumEdit1->setFont(pageFont);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    // Entering the box starts the generation, leaving it goes to the typed page, and its keys
    // scroll or turn pages.
    NumEdit1->OnEnter = [this](QObject* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown
        = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(s, key, shift); };

    Panel3 = panel(Panel4, "Panel3", QRect(158, 0, 138, 49), true);
    Label3 = groupTitle(Panel3, "Label3", QStringLiteral("Zoom"));
    AdrockComboBox1 = new ui::ComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setGeometry(7, 21, 124, 21);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // Starts in the language current when the window is built, and the languageChanged handler
    // keeps it up to date.
    AdrockComboBox1->addItems(zoomItems(data::LanguageDispatcher::main().language()));
    AdrockComboBox1->OnChange = [this](QObject* s) { AdrockComboBox1Change(s); };

    // The page box is the first control to take the focus, the zoom box the second.
    setTabOrder(NumEdit1, AdrockComboBox1);
}

// Widens the page box to fit the widest number with the digits of the largest page. For example,
// 1234 pages gives 4 digits, so the width is measured for 9999 as shown with its separator.
// Returns when the width is unchanged.
void TF_Preview::fitPageBox()
{
    // Designed for three digits; a longer report widens the box by what its largest number needs.
    constexpr int designedWidth = 34;
    // Counts at least 1, the pages made and the shown page, so the box is never sized for an empty
    // report.
    const int pages = std::max({ 1, ppViewer1->pageCount(), ppViewer1->absolutePageNo() });
    const QString widest = ui::numberNumEditText(std::pow(10.0, QString::number(pages).size()) - 1, 0);
    const int width = std::max(designedWidth, NumEdit1->widthForText(widest));
    const int extra = width - designedWidth;
    if (NumEdit1->width() == width)
        return;
    // Every position is the designed one plus extra, so repeated calls do not accumulate shifts.
    NumEdit1->setGeometry(61, 19, width, 24);
    SpeedButton5->move(98 + extra, 20);
    SpeedButton6->move(125 + extra, 20);
    Panel2->resize(155 + extra, 49);
    Label2->resize(Panel2->width(), Label2->height());
    Panel3->move(158 + extra, 0);
    Panel4->resize(543 + extra, 50);
}

void TF_Preview::buildMenu()
{
    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addItem(
        QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Irparapgina1 = PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
        QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addItem(
        QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparatorItem(QStringLiteral("N3"));
    Sair1
        = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu1->addSeparatorItem(QStringLiteral("N4"));
    Localizar1 = PopupMenu1->addItem(
        QStringLiteral("Localizar1"), QStringLiteral("Localizar ..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    LocalizarProxima1 = PopupMenu1->addItem(
        QStringLiteral("LocalizarProxima1"), QStringLiteral("Localizar próxima"), QKeySequence(Qt::Key_F3));
    LocalizarAnterior1 = PopupMenu1->addItem(QStringLiteral("LocalizarAnterior1"),
        QStringLiteral("Localizar anterior"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    Localizar1->OnClick = [this](QObject*) { Search->open(); };
    LocalizarProxima1->OnClick = [this](QObject*) { Search->findNext(); };
    LocalizarAnterior1->OnClick = [this](QObject*) { Search->findPrevious(); };
    // The search bar gets its own menu, with Return, Shift+Return and Esc.
    setPopupMenu(Search, Search->menu());
    Imprime1->OnClick = [this](QObject* s) { Imprime1Click(s); };
    Irparapgina1->OnClick = [this](QObject* s) { Irparapgina1Click(s); };
    Zoom1->OnClick = [this](QObject* s) { Zoom1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    setPopupMenu(nullptr, PopupMenu1);
}

void TF_Preview::Execute(report::Report& Report)
{
    // The viewer renders screen reports, and print() switches to the printer device only for its
    // own call.
    Report.setDeviceType(report::device::Screen);
    ppViewer1->setReport(&Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    try {
        showModal();
    } catch (...) {
        // Detaches on the way out, and also when showModal throws, so the report is never left
        // pointing at a destroyed viewer.
        ppViewer1->setReport(nullptr);
        throw;
    }
    ppViewer1->setReport(nullptr);
}

void TF_Preview::showEvent(QShowEvent* event)
{
    ui::Window::showEvent(event);
    // Focusing the page box runs NumEdit1Enter, which starts the generation.
    NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_Preview::FormShow(QObject*)
{
    // A new showing makes the report again.
    Executed = false;
    // Index 0 is the page-width entry, the viewer's initial zoom setting.
    AdrockComboBox1->setCurrentIndex(0); // matches the viewer's page-width zoom; runs no OnChange
}

void TF_Preview::NumEdit1Enter(QObject*)
{
    // Runs once per showing, and only with a report attached.
    if (Executed || !ppViewer1->report())
        return;
    report::printToDevices(*ppViewer1->report());
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    // Whatever was typed, the box ends showing the page the viewer shows (a page past either
    // end stops there, and the viewer reports no change when it stays on its page).
    const auto showShownPage = qScopeGuard([this] {
        if (ppViewer1->absolutePageNo() > 0)
            NumEdit1->setValue(ppViewer1->absolutePageNo());
    });
    const QString text = core::formatFloat(QString(), NumEdit1->value());
    bool ok = false;
    // The value is formatted with an empty format and parsed as an integer. Anything that does not
    // parse ends in the NotAnInteger message.
    const int page = text.toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            data::moduleMessage(data::ModuleMessage::NotAnInteger).arg(text).toStdString());
    ppViewer1->gotoPage(page);
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // Qt's maximum is the bar's range less the visible height: the bottom of the page.
    const int bottom = vertical->maximum();
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes to the typed page just as leaving the box does.
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        if (vertical->value() != 0) {
            // Page Up moves ten single steps, 200 px with the viewer's 20 px step.
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            // Page Up at the top shows the previous page from its bottom. showPage scrolls to 0,
            // so the bar is set afterwards.
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        if (vertical->value() != bottom) {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        } else {
            // Page Down at the bottom shows the next page from its top.
            ppViewer1->nextPage();
            vertical->setValue(0);
        }
        break;
    case Qt::Key_End:
        // Ctrl alone, compared exactly, jumps pages, while End and Home alone only scroll.
        if (Shift == Qt::ControlModifier)
            ppViewer1->lastPage();
        else
            vertical->setValue(bottom);
        break;
    case Qt::Key_Home:
        if (Shift == Qt::ControlModifier)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    default:
        break;
    }
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    fitPageBox();
    // Widens the box first, so the new number fits.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    fitPageBox();
    L_Status->setText(ppViewer1->status());
    // Long work can be stopped.
    B_Cancela->setVisible(ppViewer1->generatingForMs() >= OutputProgress::kShowAfterMs);
}

void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->lastPage(); }

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    const int chosen = AdrockComboBox1->currentIndex();
    if (chosen == PageWidthItem)
        ppViewer1->setZoomSetting(ReportViewer::PageWidth);
    else if (chosen == WholePageItem)
        ppViewer1->setZoomSetting(ReportViewer::WholePage);
    else if (chosen == NormalSizeItem)
        ppViewer1->setZoomPercentage(100);
    else if (chosen > NormalSizeItem)
        ppViewer1->setZoomPercentage(kZoomPercentages[chosen - NormalSizeItem - 1]);
    // The focus goes back to the page box, so its keys work after a zoom choice.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject*) { ppViewer1->print(); }
void TF_Preview::B_SairClick(QObject*) { Close(); }
// Ctrl+P acts like a click on the print button.
void TF_Preview::Imprime1Click(QObject*) { B_Imprime->performClick(); }
void TF_Preview::Irparapgina1Click(QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click(QObject*) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Sair1Click(QObject*)
{
    if (ppViewer1->generating())
        ppViewer1->cancelGeneration(); // Esc stops the work first
    else
        B_Sair->performClick();
}

} // namespace preview
