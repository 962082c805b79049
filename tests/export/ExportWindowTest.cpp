// The export window: its layout, the formats and paths it hands to the exports, its messages,
// the auxiliary print window's life, and exportar_relatorio showing it modally.
#include "ExportFixture.h"
#include "XlsxReader.h"
#include "export/PrintFormExport.h"
#include "export/SaveDialog.h"
#include "export/SpreadsheetOpener.h"
#include "export/TF_RelatorioExportar.h"
#include "report/model/MemoryPipeline.h"
#include "report/model/Report.h"
#include "report/model/TextComponents.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/TF_Print_Form5.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace exporttest;
using exporting::TF_RelatorioExportar;

namespace {

// Adds to ExportFixture a one-row report on an in-memory pipeline and an open query, the two
// objects the window exports.
class ExportWindowTest : public ExportFixture {
protected:
    ExportWindowTest()
        : pipeline(QStringLiteral("DB_Produtos"), { QStringLiteral("DESCRICAO") })
    {
        exporting::installExport();
        // One row with the single field DESCRICAO, printed by a DBText 60 mm wide in a 6 mm detail
        // band.
        pipeline.addRow({ QStringLiteral("Parafuso") });
        report.setPipeline(&pipeline);
        report.detail().setHeightMm(6);
        report.detail()
            .add<report::DBText>(QStringLiteral("ppDescricao"), QStringLiteral("DESCRICAO"))
            .setRectMm(10, 1, 60, 4);
        // The default query over the four columns of PRODUTO.
        query = open();
    }

    // The window shown and active, as exportar_relatorio fills it.
    ui::FormPtr<TF_RelatorioExportar> shown()
    {
        // Q_Registro and ppRelatorio are set by hand before show, as exportar_relatorio sets them;
        // the wait for activation lets key and mouse events reach the window.
        auto window = ui::Window::create<TF_RelatorioExportar>();
        window->Q_Registro = query.get();
        window->ppRelatorio = &report;
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // A widget's rectangle in window coordinates, whatever layouts nest it.
    static QRect inWindow(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

    // Clicking B_Localiza, the Salvar button, runs the export with the chosen format and path.
    static void save(TF_RelatorioExportar& window) { QTest::mouseClick(window.B_Localiza, Qt::LeftButton); }

    report::MemoryPipeline pipeline;
    report::Report report;
    std::unique_ptr<db::TQuery> query;
};

TEST_F(ExportWindowTest, LayoutIsAsDesigned)
{
    auto window = shown();
    EXPECT_EQ(window->objectName(), "F_RelatorioExportar");
    EXPECT_EQ(window->windowTitle(), "Exportar");
    EXPECT_EQ(window->size(), QSize(489, 168));

    struct Place {
        QWidget* widget;
        QRect rect;
    };
    for (const Place& p : { Place { window->cxComboFormaExportar, QRect(75, 74, 219, 21) },
             Place { window->caminho, QRect(75, 104, 331, 21) },
             Place { window->b_arquivo, QRect(412, 103, 20, 22) } })
        EXPECT_EQ(inWindow(p.widget), p.rect) << p.widget->objectName().toStdString();
    // Captions are right-aligned and end left of their boxes, on the same line.
    for (QLabel* label : { window->Label1, window->Label11 }) {
        // Right-aligned captions lie between x 23 and the boxes' left edge at 75.
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        EXPECT_LT(inWindow(label).right(), 75);
        EXPECT_GE(inWindow(label).left(), 23);
    }
    EXPECT_EQ(window->Label1->text(), "Formato");
    EXPECT_EQ(window->Label11->text(), "Caminho");
    // Equal vertical centres keep each caption on the line of its box.
    EXPECT_EQ(inWindow(window->Label1).center().y(), inWindow(window->cxComboFormaExportar).center().y());
    EXPECT_EQ(inWindow(window->Label11).center().y(), inWindow(window->caminho).center().y());

    // The strip reads Sair, divider, Salvar.
    EXPECT_EQ(window->B_Localiza->text(), "&Salvar");
    EXPECT_EQ(window->B_Localiza->statusTip(), "Salvar");
    // b_detalhe, b_imprime and b_grafico stay hidden, so only Sair, the divider and Salvar are on
    // the strip.
    EXPECT_FALSE(window->b_detalhe->isVisible());
    EXPECT_FALSE(window->b_imprime->isVisible());
    EXPECT_FALSE(window->b_grafico->isVisible());
    // Sair may end on the divider's first pixel (right <= left), while the divider must end before
    // Salvar starts.
    EXPECT_LT(inWindow(window->B_Sair).right(), inWindow(window->ToolButton1).left() + 1);
    EXPECT_LT(inWindow(window->ToolButton1).right(), inWindow(window->B_Localiza).left());

    EXPECT_EQ(window->cxComboFormaExportar->count(), 2);
    EXPECT_EQ(window->cxComboFormaExportar->itemText(0), "Excel");
    EXPECT_EQ(window->cxComboFormaExportar->itemText(1), "PDF");
    EXPECT_EQ(window->cxComboFormaExportar->currentIndex(), 0) << "Excel is chosen when shown";
    // Focus starts on the combo so that one Tab reveals the next stop.
    window->cxComboFormaExportar->setFocus();
    QTest::keyClick(window->cxComboFormaExportar, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->caminho) << "tab order: format, then path";
    EXPECT_TRUE(window->b_arquivo->text().isEmpty()) << "glyph only";
    EXPECT_FALSE(window->b_arquivo->icon().isNull());
    // DefaultExt is what the browse button appends to a name chosen without an extension, as the
    // browse test shows.
    EXPECT_EQ(window->SaveDialog1->DefaultExt, "xlsx");
    EXPECT_TRUE(window->SaveDialog1->Title.isEmpty());
}

// A picture of the window for a look (in the build tree's screenshots folder); a window that
// paints nothing fails here.
TEST_F(ExportWindowTest, Screenshot)
{
    auto window = shown();
    // A path in the box, so the picture shows text inside it.
    window->caminho->setText(QStringLiteral("/home/usuario/tabela.xlsx"));
    const QImage image = window->grab().toImage();
    const QString binary = qEnvironmentVariable("TP_BINARY_DIR");
    // Saved under TP_BINARY_DIR when it is set, otherwise under the system temp folder.
    const QString dir = (binary.isEmpty() ? QDir::tempPath() : binary) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + QStringLiteral("/exportar.png")));
    // Samples every fifth pixel and counts changes from the last sampled colour: a 489 by 168
    // window gives 98 by 34 samples, and a blank window gives almost no changes.
    int colours = 0;
    QRgb last = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5)
            if (image.pixel(x, y) != last) {
                last = image.pixel(x, y);
                ++colours;
            }
    EXPECT_GT(colours, 20) << "the strip, the boxes and their texts are painted";
}

TEST_F(ExportWindowTest, TheAuxiliaryPrintWindowLivesExactlyAsLongAsTheExportWindow)
{
    // F_Print_Form5 is a global pointer that is null while no export window exists.
    EXPECT_EQ(exporting::F_Print_Form5, nullptr);
    {
        auto window = shown();
        // Showing the window created the auxiliary print window, kept hidden.
        ASSERT_NE(exporting::F_Print_Form5, nullptr);
        EXPECT_EQ(exporting::F_Print_Form5->objectName(), "F_Print_Form5");
        EXPECT_FALSE(exporting::F_Print_Form5->isVisible());
    }
    // Destroying the window at the end of the block released the print window and nulled the
    // pointer.
    EXPECT_EQ(exporting::F_Print_Form5, nullptr);
}

TEST_F(ExportWindowTest, AnEmptyPathIsRefusedWithAMessageAndTheFocusGoesToIt)
{
    auto window = shown();
    window->cxComboFormaExportar->setFocus();
    // Saving with the path box empty.
    save(*window);
    // dialogs records each message instead of showing it.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().text,
        QString::fromUtf8("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
    EXPECT_EQ(dialogs.requests().first().type, ui::DialogType::Information);
    EXPECT_EQ(QApplication::focusWidget(), window->caminho);
    // Nothing was written into the files folder, and the window stays open for a new try.
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ExportWindowTest, ExcelWritesThePathExactlyAsTypedAndPdfAddsTheSuffix)
{
    auto window = shown();
    struct Case {
        int format;
        QString typed;
        QString written;
        const char* why;
    };
    // Format index 0 is Excel and 1 is PDF; only PDF appends .pdf, even to a name that already
    // ends in .xlsx.
    const Case cases[] = {
        { 0, path("preco"), path("preco"), "a workbook under exactly the typed name" },
        { 1, path("preco"), path("preco.pdf"), "the PDF gets .pdf" },
        { 1, path("preco.xlsx"), path("preco.xlsx.pdf"), "even after a name with another extension" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.answer(ui::mrNo); // the workbook's "open it?" question
        window->cxComboFormaExportar->setCurrentIndex(c.format);
        window->caminho->setText(c.typed);
        save(*window);
        EXPECT_TRUE(QFileInfo(c.written).isFile());
        EXPECT_TRUE(window->isVisible()) << "the window stays open";
    }
    // The file without an extension is still a workbook, read back with its Relatório sheet.
    EXPECT_EQ(xlsxtest::readBook(path("preco")).sheets.at(0).name, QString::fromUtf8("Relatório"));
    EXPECT_TRUE(readFile(path("preco.pdf")).startsWith("%PDF"));
    // Exactly three files, with no temporary file left over.
    EXPECT_EQ(entries(), (QStringList { "preco", "preco.pdf", "preco.xlsx.pdf" }));
}

TEST_F(ExportWindowTest, TheBrowseButtonFillsThePathWithTheDialogsNameAndItsDefaultExtension)
{
    QStringList asked;
    // Replaces the dialog runner so no real dialog opens: the first call returns a name without an
    // extension, the second an empty string, as a cancel does; setRunner hands back the previous
    // runner for restoring.
    const auto previous = exporting::SaveDialog::setRunner([&](const exporting::SaveDialog& d) {
        asked.append(d.objectName());
        return asked.size() == 1 ? path("tabela") : QString();
    });
    auto window = shown();
    window->caminho->setText(QStringLiteral("antes"));
    QTest::mouseClick(window->b_arquivo, Qt::LeftButton);
    // tabela becomes tabela.xlsx through DefaultExt and replaces the text antes.
    EXPECT_EQ(window->caminho->text(), path("tabela.xlsx"));
    QTest::mouseClick(window->b_arquivo, Qt::LeftButton); // cancelled
    // An empty answer leaves the box unchanged.
    EXPECT_EQ(window->caminho->text(), path("tabela.xlsx"));
    EXPECT_EQ(asked, (QStringList { "SaveDialog1", "SaveDialog1" }));
    exporting::SaveDialog::setRunner(previous);
}

TEST_F(ExportWindowTest, EscClosesTheWindow)
{
    auto window = shown();
    window->caminho->setFocus();
    // Esc closes the window even with the focus in the path box.
    QTest::keyClick(window->caminho, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ExportWindowTest, ExportarRelatorioShowsTheWindowModallyWithTheCallersObjects)
{
    auto form = ui::Window::create<ui::TF_Print_Form5>();
    bool seen = false;
    QTimer poll; // the window appears inside the call, once it runs its modal loop
    int waited = 0;
    // Every 10 ms, looks for the export window; once it is visible, checks the objects it was
    // given, then closes it so the modal call returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TF_RelatorioExportar* window = exporting::F_RelatorioExportar;
        if (window && window->isVisible()) {
            seen = window->isModal();
            EXPECT_EQ(window->Q_Registro, query.get());
            EXPECT_EQ(window->ppRelatorio, &report);
            // NumeroTotalColunas takes the column count 3 passed to exportar_relatorio.
            EXPECT_EQ(window->NumeroTotalColunas, 3);
            window->Close();
        } else if (++waited == 500 && QApplication::activeModalWidget()) {
            QApplication::activeModalWidget()->close(); // never hang the suite
        }
    });
    poll.start(10);
    // Blocks until the modal window closes; the timer fires inside its event loop.
    form->exportar_relatorio(*query, report, 3);
    EXPECT_TRUE(seen);
    // Both global pointers are null again once the call returns.
    EXPECT_EQ(exporting::F_RelatorioExportar, nullptr) << "released when it closes";
    EXPECT_EQ(exporting::F_Print_Form5, nullptr);
}

} // namespace
