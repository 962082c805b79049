// The accounting-inconsistency window on its own: company and period texts, the grid with its
// cut description and footer count, the printed list, and a failing creation handler.
#include "ErrorsFixture.h"

#include "engine/TQuery.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "report/outputs/DeviceHooks.h"
#include "ui/Application.h"
#include "ui/Button.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <sqlite3.h>

using errors::TF_ProcessarContabilizacaoInconsistencia;
using errorstest::PendingRow;

namespace {

// 251 characters of words, so the printed memo wraps; the grid drops the final "a".
QString longErrorText()
{
    QString text;
    // Each word such as "conta001 " has 9 characters: 27 words give 243, "ultimapalavra" makes
    // 256, and truncate keeps 251, ending in "ultimapa".
    for (int i = 1; text.size() < 240; ++i)
        text += QStringLiteral("conta%1 ").arg(i, 3, 10, QLatin1Char('0'));
    text += QStringLiteral("ultimapalavra");
    text.truncate(251);
    return text;
}

class InconsistenciaWindowTest : public errorstest::ErrorsFixture {
protected:
    ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia> create()
    {
        return ui::Window::create<TF_ProcessarContabilizacaoInconsistencia>();
    }

    // The display text of one cell, the value as the grid shows it.
    QString cell(TF_ProcessarContabilizacaoInconsistencia& w, int row, int column)
    {
        QAbstractItemModel* model = w.cxGrid1DBTableView1->model();
        return model->data(model->index(row, column)).toString();
    }

    QString razaoSocial(int company)
    {
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        // The number goes into the text directly; only integers reach it.
        query.setText(QStringLiteral("select razao_social from korva_fis.empresa where codigo_empresa = %1")
                          .arg(company));
        query.Open();
        return query.Fields(0).AsString();
    }
};

TEST_F(InconsistenciaWindowTest, CompanyLineIsTheCurrentCompanyOrTodas)
{
    setCurrentCompany(0);
    EXPECT_EQ(create()->empresaContabil(), QStringLiteral("<Todas>")) << "company 0: all companies";

    setCurrentCompany(2);
    // The expected name is read from the database, so the test holds whatever the demo data
    // generated; the window shows it upper-cased.
    const QString name = razaoSocial(2);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(create()->empresaContabil(), name.toUpper());
}

TEST_F(InconsistenciaWindowTest, PeriodLineHoldsTheServerDateTwice)
{
    // The fixture pins the server clock on 28/06/2024, so both ends of the period are that day.
    EXPECT_EQ(create()->periodoContabil(), QStringLiteral("28/06/2024 a 28/06/2024"));
}

TEST_F(InconsistenciaWindowTest, GridShowsSixColumnsAndCutsTheErrorTextTo250)
{
    const QString longText = longErrorText();
    ASSERT_EQ(longText.size(), 251);
    // The later date is inserted first, so the grid's order by date shows in the rows.
    addRecorded({ QStringLiteral("KORVA"), 2, QStringLiteral("2024-06-05"), 7710,
        QStringLiteral("Baixa de Título"), QStringLiteral("BX 2024/0456"), longText });
    addRecorded({ QStringLiteral("KORVA"), 1, QStringLiteral("2024-06-03"), 51230,
        QStringLiteral("Nota Fiscal de Saída"), QStringLiteral("NF 000123/1"),
        QStringLiteral("Conta não informada.") });
    auto w = create();

    QAbstractItemModel* model = w->cxGrid1DBTableView1->model();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList { "Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição" }));
    EXPECT_EQ(w->cxGrid1DBTableView1->columnWidth(0), 76);
    EXPECT_EQ(w->cxGrid1DBTableView1->columnWidth(4), 146);

    ASSERT_EQ(model->rowCount(), 2);
    // Ordered by date: the 3rd of June first.
    EXPECT_EQ(
        (QStringList { cell(*w, 0, 0), cell(*w, 0, 1), cell(*w, 0, 2), cell(*w, 0, 3), cell(*w, 0, 4) }),
        (QStringList { "1", "03/06/2024", "51230", "Nota Fiscal de Saída", "NF 000123/1" }));
    // The 251-character text appears in the grid as its first 250 characters.
    EXPECT_EQ(cell(*w, 1, 5), longText.left(250));
    EXPECT_EQ(w->cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:2"));
}

TEST_F(InconsistenciaWindowTest, HoveringACutDescriptionShowsTheWholeErrorText)
{
    const QString longText = longErrorText();
    addRecorded({ QStringLiteral("KORVA"), 2, QStringLiteral("2024-06-05"), 7710,
        QStringLiteral("Baixa de Título"), QStringLiteral("BX 2024/0456"), longText });
    auto w = create();
    w->show();
    QTableView* grid = w->cxGrid1DBTableView1;
    // Waiting until the window is exposed gives the grid its layout, so visualRect returns real
    // geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QRect cellRect = grid->visualRect(grid->model()->index(0, 5));
    ASSERT_TRUE(cellRect.isValid());
    // The tooltip check only proves something if the cell is narrower than the text it holds.
    ASSERT_LT(cellRect.width(), grid->fontMetrics().horizontalAdvance(longText.left(250)))
        << "the cell cuts it";
    // A ToolTip help event sent straight to the viewport, as Qt sends on hover, with no real mouse
    // movement.
    QHelpEvent hover(QEvent::ToolTip, cellRect.center(), grid->viewport()->mapToGlobal(cellRect.center()));
    QApplication::sendEvent(grid->viewport(), &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), longText) << "the whole error text, as the printed list has it";
    // Hidden so that the tooltip does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(InconsistenciaWindowTest, FooterCountsRowsWithThousandsSeparators)
{
    // One statement on the raw connection: row by row would commit 1234 times.
    ASSERT_EQ(sqlite3_exec(raw(),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
                  "INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                  "SELECT 1, '2024-06-03 00:00:00', i, 'Nota', 'NF', 'Erro', 'KORVA' FROM n",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    // 1234 rows in a single statement; the footer groups the thousands, so it reads 1.234. The
    // columns follow addRecorded's order, with usuario last.
    EXPECT_EQ(create()->cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:1.234"));
}

TEST_F(InconsistenciaWindowTest, PrintedListHasTheHeaderAndTheWholeErrorText)
{
    const QString longText = longErrorText();
    addRecorded({ QStringLiteral("KORVA"), 2, QStringLiteral("2024-06-05"), 7710,
        QStringLiteral("Baixa de Título"), QStringLiteral("BX 2024/0456"), longText });
    setCurrentCompany(0);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lista.pdf"));
    // Answers the print dialog instead of the user: it checks that the report goes to a printer,
    // then sends the output to a PDF file in the temporary folder; true lets printing go ahead.
    report::setPrintDialogHandler([&](report::Report& report, QPrinter& printer) {
        EXPECT_EQ(report.deviceType(), report::device::Printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    auto w = create();
    w->B_Imprime->click();
    // Cleared at once, so later tests get the default print dialog.
    report::setPrintDialogHandler({});

    const QString text = errorstest::pdfText(file);
    // Each text is searched in the collapsed PDF text, so longText matches even where the memo
    // wraps it over several lines.
    for (const QString& expected : { QStringLiteral("Relação Inconsistências Contabilização"),
             QStringLiteral("Empresa: <Todas>"), QStringLiteral("Período: 28/06/2024 a 28/06/2024"),
             QStringLiteral("Espécie"), QStringLiteral("Documento"), QStringLiteral("Descrição"),
             QStringLiteral("05/06/2024"), QStringLiteral("7710"), QStringLiteral("Baixa de Título"),
             longText, QStringLiteral("Korva - Sistemas Corporativos - RB"), QStringLiteral("Emissão:"),
             QStringLiteral("Pag.:") })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nin: " << text.toStdString();
}

TEST_F(InconsistenciaWindowTest, FailingCreationHandlerGoesToTheExceptionEventAndTheWindowStillOpens)
{
    setCurrentCompany(1);
    addRecorded({ QStringLiteral("KORVA"), 1, QStringLiteral("2024-06-03"), 1, QStringLiteral("Nota"),
        QStringLiteral("NF"), QStringLiteral("Erro") });
    // Reading EMPRESA.RAZAO_SOCIAL is refused, so the company query in the creation handler fails.
    refuse(SQLITE_READ, QStringLiteral("EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    QStringList handled;
    // The exception is recorded here instead of going to a dialog.
    ui::Application::instance().OnException
        = [&](std::exception_ptr error) { handled << ui::Application::messageOf(error); };

    auto w = create();
    ASSERT_EQ(handled.size(), 1);
    EXPECT_TRUE(handled.first().contains(QLatin1String("RAZAO_SOCIAL"))) << handled.first().toStdString();
    // The handler stopped at the company query, so neither text was set, yet the grid still has
    // its one row.
    EXPECT_TRUE(w->empresaContabil().isEmpty());
    EXPECT_TRUE(w->periodoContabil().isEmpty()) << "the handler stopped before the period";
    EXPECT_EQ(w->cxGrid1DBTableView1->model()->rowCount(), 1);
}

} // namespace
