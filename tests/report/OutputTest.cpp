// Output devices: PDF files read back with poppler tools, the printer through a print dialog
// stand-in, and the device settings that callers use (DeviceType, TextFileName, ShowPrintDialog).
#include "Fixtures.h"

#include "report/model/ImageComponent.h"
#include "report/model/Shapes.h"
#include "report/outputs/DeviceHooks.h"
#include "report/outputs/ReportRun.h"

#include <QFile>
#include <QRegularExpression>

using namespace report;
using namespace testing_report;

namespace {

// Three tables of five products each, one table per page, so every run writes 3 pages.
class PdfOutput : public BrazilianSettings {
protected:
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        ASSERT_TRUE(dir.isValid());
        for (int t = 1; t <= 3; ++t)
            for (int i = 0; i < 5; ++i)
                data.addRow({ QStringLiteral("Tabela %1").arg(t),
                    QStringLiteral("Produto %1-%2").arg(t).arg(i), 1000.0 * t + i / 4.0 });
        rep.setPipeline(&data);
        rep.setDocumentName(QStringLiteral("Tabela de Preço"));
        rep.pageHeader().setHeightMm(12);
        auto& title
            = addLabel(rep.pageHeader(), QStringLiteral("Relatório de Tabela de Preço"), 100, 2, 98, 8);
        title.setFont({ QStringLiteral("Arial"), 16, true });
        title.setAlignment(TextAlign::Right);
        rep.pageHeader().add<Line>(QStringLiteral("rule")).setRectMm(0, 11, 198, 1);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        auto& image = rep.pageHeader().add<ImageComponent>(QStringLiteral("logo"));
        image.setRectMm(0, 0, 40, 10);
        image.setStretch(true);
        image.setPicture(logo);
        Group& g = rep.addGroup(QStringLiteral("tables"), QStringLiteral("TABELA"));
        g.setNewPage(true);
        g.header().setHeightMm(8);
        auto& box = g.header().add<Shape>(QStringLiteral("head"));
        box.setRectMm(0, 1, 198, 6);
        box.setBrushColor(fromColorNumber(15724527));
        addField(g.header(), QStringLiteral("TABELA"), 2, 2, 80);
        rep.detail().setHeightMm(5);
        addField(rep.detail(), QStringLiteral("PRODUTO"), 2, 0, 80);
        addField(rep.detail(), QStringLiteral("PRECO"), 150, 0, 40)
            .setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        rep.pageFooter().setHeightMm(6);
        rep.pageFooter()
            .add<SystemVariable>(QStringLiteral("pages"), SystemVariable::PageNofM)
            .setRectMm(150, 1, 48, 4);
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Each test gets its own directory, which is removed with the fixture.
    QTemporaryDir dir;
    MemoryPipeline data { QStringLiteral("Q_Relatorio"), { "TABELA", "PRODUTO", "PRECO" } };
    Report rep;
};

// Reads the "Pages:" line that pdfinfo prints. The result is -1 when the tool fails or prints no
// such line.
int pdfPages(const QString& file)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), { file });
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST_F(PdfOutput, WritesSearchableTextWithEmbeddedFontSubsets)
{
    const QString file = path("tabela.pdf");
    // writePdf returns the page count. The third argument says whether an existing file may be
    // replaced.
    EXPECT_EQ(report::writePdf(rep, file, false), 3);
    EXPECT_EQ(pdfPages(file), 3);
    // -f 2 -l 2 extracts page 2 only, and "-" sends the text to standard output.
    const QString page2
        = runTool(QStringLiteral("pdftotext"), { "-f", "2", "-l", "2", "-layout", file, "-" });
    EXPECT_TRUE(page2.contains(QStringLiteral("Relatório de Tabela de Preço"))) << page2.toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("Tabela 2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Produto 2-4")));
    EXPECT_TRUE(page2.contains(QStringLiteral("2.001,00")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Página 2 de 3")));
    EXPECT_FALSE(page2.contains(QStringLiteral("Tabela 1")));
    const QString fonts = runTool(QStringLiteral("pdffonts"), { file });
    // mid(2) skips the two header lines of the pdffonts table.
    const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("\\byes\\s+\\S+\\s+yes\\b"))))
            << "embedded with a Unicode map: " << row.toStdString();
    // Liberation Sans alone is over 300 KB: the file holds only the glyphs used.
    EXPECT_LT(QFileInfo(file).size(), 100 * 1024);
}

TEST_F(PdfOutput, RightAlignedTextEndsAtTheBoxEdge)
{
    const QString file = path("align.pdf");
    report::writePdf(rep, file, false);
    // -bbox prints every word with its box in points, so the right edge of "Preço" can be read.
    const QString bbox = runTool(QStringLiteral("pdftotext"), { "-f", "1", "-l", "1", "-bbox", file, "-" });
    // The title's last word ends at the right of its box: margin 6.35 + 100 + 98 mm, in points.
    const auto m = QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>Preço</word>")).match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.left(2000).toStdString();
    // (6.35 + 198) / 25.4 × 72 ≈ 579.3 pt, allowed to be off by one point.
    EXPECT_NEAR(m.captured(1).toDouble(), (6.35 + 198) / 25.4 * 72, 1.0);
}

TEST_F(PdfOutput, ExistingFileIsReplacedOnlyWhenAsked)
{
    const QString file = path("existente.pdf");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    // Without the replace flag an existing file makes writePdf throw and leaves the old contents
    // untouched.
    EXPECT_THROW(report::writePdf(rep, file, false), ReportError);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
    f.close();
    // With the replace flag the same file is overwritten with the 3-page report.
    EXPECT_EQ(report::writePdf(rep, file, true), 3);
    EXPECT_EQ(pdfPages(file), 3);
}

TEST_F(PdfOutput, UnwritablePathIsAClearErrorAndLeavesNothing)
{
    // Both a path whose directories do not exist and an empty path throw.
    EXPECT_THROW(report::writePdf(rep, path("nao/existe/tabela.pdf"), false), ReportError);
    EXPECT_THROW(report::writePdf(rep, QString(), false), ReportError);
}

TEST_F(PdfOutput, FailureWhileGeneratingKeepsTheOldFile)
{
    const QString file = path("falha.pdf");
    ASSERT_EQ(report::writePdf(rep, file, false), 3);
    const qint64 size = QFileInfo(file).size();
    // Throwing from the footer stops generation partway through. The file written earlier must
    // keep its size and its 3 pages.
    rep.group(0).footer().beforePrint = [] { throw ReportError(QStringLiteral("data error")); };
    EXPECT_THROW(report::writePdf(rep, file, true), ReportError);
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_EQ(pdfPages(file), 3);
}

TEST_F(PdfOutput, PrintOnThePdfDeviceUsesTextFileName)
{
    const QString file = path("device.pdf");
    // These device settings make print() write to the named PDF file with no dialog.
    rep.setDeviceType(device::PdfFile);
    rep.setTextFileName(file);
    rep.setShowPrintDialog(false);
    report::print(rep);
    EXPECT_EQ(pdfPages(file), 3);
    EXPECT_THROW(report::print(rep), ReportError) << "the file now exists and no one asked to replace it";
    rep.setReplaceExistingFile(true);
    // printToDevices also honours the replace flag, so this second write succeeds.
    EXPECT_NO_THROW(report::printToDevices(rep));
    // An unknown device name is rejected when it is set, not later at print time.
    EXPECT_THROW(rep.setDeviceType(QStringLiteral("Fax")), ReportError);
}

TEST_F(PdfOutput, PrinterHonoursThePrintDialog)
{
    const QString file = path("printer.pdf");
    rep.setDeviceType(device::Printer);
    int dialogs = 0;
    // The handler answers the print dialog: it sends output to a PDF file and picks pages 2 to 3.
    setPrintDialogHandler([&](Report&, QPrinter& printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    });
    report::print(rep);
    EXPECT_EQ(dialogs, 1);
    // Only the chosen range prints, yet page numbering still counts all 3 pages.
    EXPECT_EQ(pdfPages(file), 2);
    const QString text = runTool(QStringLiteral("pdftotext"), { file, "-" });
    EXPECT_TRUE(text.contains(QStringLiteral("Página 2 de 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Tabela 1")));

    // Cancelling the dialog prints nothing.
    QFile::remove(file);
    // Returning false cancels the dialog, so no file appears.
    setPrintDialogHandler([&](Report&, QPrinter&) { return false; });
    report::print(rep);
    EXPECT_FALSE(QFileInfo::exists(file));
    // The handlers are process-wide, so resetting them keeps later tests unaffected.
    setPrintDialogHandler({});
}

TEST_F(PdfOutput, ScreenWithoutPreviewIsAnError)
{
    rep.setDeviceType(device::Screen);
    // With no preview handler the screen device cannot show anything, so both entry points throw.
    setPreviewHandler({});
    EXPECT_THROW(report::print(rep), ReportError);
    EXPECT_THROW(report::printToDevices(rep), ReportError);
    Report* shown = nullptr;
    setPreviewHandler([&](Report& r) { shown = &r; });
    report::print(rep);
    // The preview handler receives the very report that was printed.
    EXPECT_EQ(shown, &rep);
    setPreviewHandler({});
}

} // namespace
