/*
 * Sets the window up in its constructor: a print button, a query over the inconsistency table, a
 * non-editable grid over that query with a row-count footer, and a report laid out by
 * buildRelatorioInconsistencias that reads the same rows through Q_Relatorio. The query opens at
 * once, and showList fills the grid and the count; reopenList repeats this after closing the
 * query. FormCreate stores the company and period texts, and RelatorioBeforePrint copies them into
 * the report labels each time the report prints. The footer label follows the first column through
 * header and scroll-bar signals, which the destructor disconnects.
 */
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"

#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "data/SharedRoutines.h"
#include "errors/RelatorioInconsistencias.h"
#include "report/outputs/ReportRun.h"
#include "ui/Button.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace errors {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

    // The query selects every column plus descricao, the first 250 characters of descricao_erro,
    // for the grid; the full text stays in the row for the tool tip and the report.
    const QStringList kListSql {
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from korva_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
        QStringLiteral(" "),
    };

    // A width of 0 keeps the view's default, and Descrição, the last column, is stretched by
    // buildGrid anyway.
    QList<FieldColumn> gridColumns()
    {
        return {
            { QStringLiteral("cxGrid1DBTableView1CODIGO_EMPRESA"), QStringLiteral("Empresa"),
                QStringLiteral("CODIGO_EMPRESA"), 76 },
            { QStringLiteral("cxGrid1DBTableView1DATA"), QStringLiteral("Data"), QStringLiteral("DATA"), 74 },
            { QStringLiteral("cxGrid1DBTableView1CHAVE"), QStringLiteral("Chave"), QStringLiteral("CHAVE"),
                69 },
            { QStringLiteral("cxGrid1DBTableView1ESPECIE"), QStringLiteral("Espécie"),
                QStringLiteral("ESPECIE"), 126 },
            { QStringLiteral("cxGrid1DBTableView1DOCUMENTO"), QStringLiteral("Documento"),
                QStringLiteral("DOCUMENTO"), 146 },
            // The grid shows the first 250 characters; the tool tip the whole text, as printed.
            { QStringLiteral("cxGrid1DBTableView1DESCRICAO"), QStringLiteral("Descrição"),
                QStringLiteral("DESCRICAO"), 0, QStringLiteral("DESCRICAO_ERRO") },
        };
    }

    const QString kFooterFormat = QStringLiteral("Total:,0");

} // namespace

// Q_Relatorio is built over Q_Inconsistencia, which is declared before it, so the printed list and
// the grid share one query.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : ui::TF_Single_Form5(parent)
    , Relatorio(QStringLiteral("Relatorio"))
    , Q_Relatorio(Q_Inconsistencia, QStringLiteral("Q_Relatorio"))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setBorderIcons(true, true);
    resize(885, 560);

    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = ToolBar1->addButton(
        QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };

    Q_Inconsistencia.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia.setSQL(kListSql);
    // The grid model attaches to Q_Inconsistencia, so the query's SQL is set first; the report is
    // then laid out on the still empty Relatorio.
    buildGrid();

    const RelatorioLabels labels = buildRelatorioInconsistencias(Relatorio);
    pplbEmpresa = labels.pplbEmpresa;
    pplbPeriodo = labels.pplbPeriodo;
    Relatorio.setPipeline(&Q_Relatorio);
    Relatorio.beforePrint = [this] { RelatorioBeforePrint(nullptr); };

    // showList must follow Open, because it reads Active and RecordCount.
    Q_Inconsistencia.Open();
    showList();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // QDialog's destructor hides the grid, which moves its header: the footer must not be
    // placed again by a window that is already gone.
    cxGrid1DBTableView1->horizontalHeader()->disconnect(this);
    cxGrid1DBTableView1->horizontalScrollBar()->disconnect(this);
    delete DS_Inconsistencia; // it follows Q_Inconsistencia, which dies before the window's children
}

void TF_ProcessarContabilizacaoInconsistencia::buildGrid()
{
    cxGrid1 = new QWidget(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));

    DS_Inconsistencia = new FieldColumnsModel(gridColumns(), this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setQuery(&Q_Inconsistencia);

    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setModel(DS_Inconsistencia);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBTableView1->verticalHeader()->hide();
    // A row is the font height plus 6 pixels tall; the footer panel uses the same height, so its
    // line matches a grid row.
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(
        cxGrid1DBTableView1->fontMetrics().height() + 6);
    cxGrid1DBTableView1->setWordWrap(false);
    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    header->setStretchLastSection(true);
    const QList<FieldColumn>& columns = DS_Inconsistencia->columns();
    // Only positive widths are applied; Descrição has width 0 and relies on setStretchLastSection.
    for (int column = 0; column < columns.size(); ++column) {
        if (columns[column].width > 0)
            cxGrid1DBTableView1->setColumnWidth(column, columns[column].width);
    }

    // The footer is a separate panel under the view, not part of it, so placeFooter must position
    // its label by hand.
    auto* footer = new QWidget(cxGrid1);
    footer->setObjectName(QStringLiteral("cxGrid1DBTableView1FooterPanel"));
    footer->setFixedHeight(cxGrid1DBTableView1->fontMetrics().height() + 6);
    cxGrid1DBTableView1Footer = new QLabel(footer);
    cxGrid1DBTableView1Footer->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));

    auto* gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(cxGrid1DBTableView1, 1);
    gridLayout->addWidget(footer);

    auto* clientLayout = new QVBoxLayout(clientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(cxGrid1);

    // The count stays under the company column as columns are resized or scrolled.
    connect(header, &QHeaderView::sectionResized, this, [this] { placeFooter(); });
    // geometriesChanged covers relayouts of the header, such as a resized window. valueChanged
    // covers horizontal scrolling, which moves sections without resizing them.
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeFooter(); });
    connect(cxGrid1DBTableView1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
        [this] { placeFooter(); });
}

void TF_ProcessarContabilizacaoInconsistencia::placeFooter()
{
    const QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    // The section position is relative to the viewport, so the frame width is added to reach panel
    // coordinates; both widgets share a left edge in the zero-margin layout. For example, frame 1
    // and a section scrolled to -30 give label x -27 and width 76 - 4 = 72.
    const int left = cxGrid1DBTableView1->frameWidth() + header->sectionViewportPosition(0);
    cxGrid1DBTableView1Footer->setGeometry(
        left + 2, 0, header->sectionSize(0) - 4, cxGrid1DBTableView1Footer->parentWidget()->height());
}

void TF_ProcessarContabilizacaoInconsistencia::showList()
{
    // A closed query counts 0 rows and is not asked for its RecordCount.
    const int rows = Q_Inconsistencia.Active() ? Q_Inconsistencia.RecordCount() : 0;
    Q_Inconsistencia.First();
    DS_Inconsistencia->reload();
    cxGrid1DBTableView1Footer->setText(core::formatFloat(kFooterFormat, rows));
    // Called directly because setting the text fires none of the signals placeFooter is connected
    // to.
    placeFooter();
}

void TF_ProcessarContabilizacaoInconsistencia::reopenList()
{
    // Close then Open runs the SQL again, so rows recorded since the last open appear.
    Q_Inconsistencia.Close();
    Q_Inconsistencia.Open();
    showList();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    ui::TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = data::NomeEmpresa(data::EmpresaAtual().toDouble());
    const QString inicio = core::toShortDate(data::DataHoraServidor());
    // The period is two reads of the server date-time, each in short-date form, joined by " a ".
    sPeriodoContabil = inicio + QStringLiteral(" a ") + core::toShortDate(data::DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    // The printer device is set on every click, so this button always prints to the printer.
    Relatorio.setDeviceType(report::device::Printer);
    report::print(Relatorio);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    pplbEmpresa->setCaption(sEmpresaContabil);
    pplbPeriodo->setCaption(sPeriodoContabil);
}

} // namespace errors
