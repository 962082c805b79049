// Impressao from the tool bar: the warehouse check, the preview window owned by the price-table
// window, printing, and a preview followed by a print in the same window.
#include "WindowFixture.h"

#include "preview/TF_Preview.h"
#include "report/outputs/DeviceHooks.h"
#include "report/model/ImageComponent.h"
#include "pricetable/PriceTableStatements.h"
#include "pricetable/RadioGroup.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/TNumEdit.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sends prints to a PDF file instead of a printer, answering the print dialog.
class PrintToPdf {
public:
    explicit PrintToPdf(const QString& path)
    {
        report::setPrintDialogHandler([path, this](report::Report&, QPrinter& printer) {
            ++dialogs;
            documentName = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }
    ~PrintToPdf() { report::setPrintDialogHandler({}); }
    int dialogs = 0;
    QString documentName; // the print dialog names its default file after it
};

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(WindowTest, StockWithoutWarehouseShowsTheMessageAndNoReport)
{
    for (ui::CheckBox* box : { window->chkExibirEstoque, window->chkListarItensComEstoque }) {
        click(box);
        dialogs.clear();
        WhenModal preview(QStringLiteral("F_Preview"), [](QWidget& w) { w.close(); });
        click(window->B_Visualiza);
        EXPECT_FALSE(preview.ran());
        EXPECT_EQ(messages(), QStringList { QStringLiteral("É Necessário informar o Almoxarifado!") });
        EXPECT_FALSE(window->Relatorio.Q_Relatorio.Active());
        EXPECT_TRUE(errors.messages().isEmpty());
        click(box);
    }
}

TEST_F(WindowTest, ExitCheckOfTheWarehouseStopsTheReport)
{
    click(window->chkExibirEstoque);
    typeInto(window->edtAlmoxarifado, QStringLiteral("21"));
    WhenModal preview(QStringLiteral("F_Preview"), [](QWidget& w) { w.close(); });
    click(window->B_Visualiza); // the field is left first; its check abandons the report
    EXPECT_FALSE(preview.ran());
    EXPECT_EQ(messages(), QStringList { QStringLiteral("Almoxarifado não localizado para essa empresa!") });
    EXPECT_FALSE(window->Relatorio.Q_Relatorio.Active());
}

TEST_F(WindowTest, PreviewThenPrintLoadsTheLogoOnceAndRebuildsTheStatement)
{
    int shownPages = 0;
    QObject* previewParent = nullptr;
    {
        WhenModal preview(QStringLiteral("F_Preview"), [&](QWidget& w) {
            auto& p = static_cast<preview::TF_Preview&>(w);
            QTRY_VERIFY(p.ppViewer1->pageCount() > 0);
            shownPages = p.ppViewer1->pageCount();
            previewParent = p.parent();
            p.B_Sair->click();
        });
        click(window->B_Visualiza);
        ASSERT_TRUE(preview.ran());
    }
    EXPECT_GT(shownPages, 1);
    EXPECT_EQ(previewParent, window.get()); // owned by the price-table window while it shows
    EXPECT_TRUE(window->findChildren<preview::TF_Preview*>().isEmpty()); // released afterwards
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join(QLatin1Char('\n')).toStdString();
    const QString first = window->Relatorio.Q_Relatorio.Text();
    EXPECT_EQ(first, window->Relatorio.Q_RelatorioBackup + reports::ordenacaoSql(0, 0));

    // The logo the first run loaded stays: a marker put in its place survives the second run.
    auto& logo
        = window->Relatorio.RListaPreco.component<report::ImageComponent>(QStringLiteral("ppImageLogo"));
    EXPECT_FALSE(logo.picture().isNull()) << "company 1 has a logo in the demo data";
    QImage marker(3, 3, QImage::Format_RGB32);
    marker.fill(Qt::red);
    logo.setPicture(marker);

    click(window->rgOrdenacao->button(1));
    click(window->rgQuebra->button(1));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    PrintToPdf printer(pdf);
    click(window->B_Imprime);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_EQ(printer.documentName, QString::fromUtf8("Tabela de Preço"))
        << "the default file is named after it";
    EXPECT_EQ(logo.picture(), marker);
    EXPECT_EQ(window->Relatorio.Q_Relatorio.Text(),
        window->Relatorio.Q_RelatorioBackup + reports::ordenacaoSql(1, 1));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório de Tabela de Preço")));
    EXPECT_TRUE(text.contains(QStringLiteral("Família:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Linha:")));
}
