// The export operations of a report window through TF_Print_Form5: messages, questions, the
// offer to open the workbook, and files left as they were when an export fails or is declined.
#include "ExportFixture.h"
#include "XlsxReader.h"
#include "core/SafeFileWriter.h"
#include "export/PrintFormExport.h"
#include "export/SpreadsheetOpener.h"
#include "report/model/MemoryPipeline.h"
#include "report/model/Report.h"
#include "report/model/TextComponents.h"
#include "ui/TF_Print_Form5.h"

#include <QFileInfo>

using namespace exporttest;

namespace {

// Texts the tests expect in the dialogs, CRLF line breaks included.
const QString kConcluida = QString::fromUtf8("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kErroGerar = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kExiste
    = QString::fromUtf8("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kSucesso = QString::fromUtf8("Relatório exportado com sucesso");

// Records what would have been started instead of starting it.
class FakePrograms {
public:
    // Replaces the program starters with recorders: the desktop opener logs desktop plus the local
    // file and returns desktopWorks, and the program starter logs the program and its arguments
    // and succeeds only for names in programsThatStart.
    explicit FakePrograms(bool desktopWorks, QStringList programsThatStart = {})
    {
        previous_ = exporting::setSpreadsheetPrograms({
            [this, desktopWorks](const QUrl& url) {
                started.append(QStringLiteral("desktop ") + url.toLocalFile());
                return desktopWorks;
            },
            [this, programsThatStart](const QString& program, const QStringList& arguments) {
                started.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
                return programsThatStart.contains(program);
            },
        });
    }
    // Restores the starters that were in place, so each fake lasts only as long as its test or
    // case.
    ~FakePrograms() { exporting::setSpreadsheetPrograms(previous_); }
    QStringList started;

private:
    exporting::SpreadsheetPrograms previous_;
};

// Adds a report window and a one-row report to ExportFixture; each test opens its own query.
class PrintFormExportTest : public ExportFixture {
protected:
    PrintFormExportTest()
        : form(ui::Window::create<ui::TF_Print_Form5>())
        , pipeline(QStringLiteral("DB_Produtos"), { QStringLiteral("DESCRICAO") })
    {
        exporting::installExport();
        pipeline.addRow({ QStringLiteral("Parafuso") });
        report.setPipeline(&pipeline);
        report.detail().setHeightMm(6);
        report.detail().add<report::DBText>(QStringLiteral("ppDescricao"), QStringLiteral("DESCRICAO")).setRectMm(10, 1, 60, 4);
    }

    // The texts of all dialogs asked so far, in order.
    QStringList texts() const
    {
        QStringList list;
        for (const ui::DialogRequest& r : dialogs.requests())
            list.append(r.text);
        return list;
    }

    ui::FormPtr<ui::TF_Print_Form5> form;
    report::MemoryPipeline pipeline;
    report::Report report;
};

TEST_F(PrintFormExportTest, Excel2AsksWhetherToOpenTheWorkbookAndOpensItOnYes)
{
    FakePrograms programs(true);
    const QString file = path(QStringLiteral("planilha.xlsx"));
    writeFile(file, "old"); // replaced without a question
    auto query = open();
    // The completion question is answered Yes.
    dialogs.answer(ui::mrYes);
    // exportar_excel2 writes the typed workbook, then asks whether to open it.
    form->exportar_excel2(*query, file);

    ASSERT_EQ(dialogs.requests().size(), 1);
    const ui::DialogRequest& asked = dialogs.requests().first();
    EXPECT_EQ(asked.text, kConcluida);
    EXPECT_EQ(asked.title, QString::fromUtf8(".:: Processo Concluído ::."));
    EXPECT_EQ(asked.type, ui::DialogType::Confirmation);
    EXPECT_EQ(asked.buttons, (QList<ui::DialogButton> { ui::DialogButton::Yes, ui::DialogButton::No }));
    // Yes opens the file through the desktop opener alone; since it succeeds, no other program is
    // tried.
    EXPECT_EQ(programs.started, QStringList { QStringLiteral("desktop ") + file });
    // The file now holds the new workbook, not the old bytes.
    EXPECT_EQ(xlsxtest::readBook(file).sheets.at(0).name, QString::fromUtf8("Relatório"));
}

TEST_F(PrintFormExportTest, Excel2AnsweredNoOpensNothing)
{
    FakePrograms programs(true);
    auto query = open();
    dialogs.answer(ui::mrNo);
    form->exportar_excel2(*query, path(QStringLiteral("p.xlsx")));
    // No starts nothing, yet the workbook stays written.
    EXPECT_TRUE(programs.started.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("p.xlsx"))));
}

TEST_F(PrintFormExportTest, Excel2FailuresShowTheMessageAndLeaveNoFileChanged)
{
    QDir(files.path()).mkdir(QStringLiteral("pasta"));
    const QString locked = path(QStringLiteral("travada.xlsx"));
    writeFile(locked, "locked workbook");
    // Read bits for owner and group with no write bit, for the read-only case.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString existing = path(QStringLiteral("existente.xlsx"));
    writeFile(existing, "old workbook");

    struct Case {
        QString target;
        QString sql;
        const char* why;
    };
    const QString all = QStringLiteral("select CODIGO, DESCRICAO from korva_ven.PRODUTO");
    // Every case must end in the same single message, whatever causes the failure.
    const Case cases[] = {
        { path(QStringLiteral("pasta")), all, "a folder as the path" },
        { path(QStringLiteral("falta/p.xlsx")), all, "a missing folder" },
        { locked, all, "a read-only target" },
        // TO_NUMBER fails on the second row, after the first was written.
        { existing, QStringLiteral("select CODIGO, TO_NUMBER(CASE WHEN CODIGO = 1 THEN '7' ELSE DESCRICAO END) N "
                                      "from korva_ven.PRODUTO"),
            "the data set fails while being read" },
    };
    // The folder listing is taken once, before all cases, and each case must leave it unchanged,
    // including the pasta folder and the two files.
    const QStringList before = entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared on each pass so that only this case's messages are compared.
        dialogs.clear();
        auto query = open(c.sql);
        form->exportar_excel2(*query, c.target);
        // exportar_excel2 catches each failure and shows kErroGerar as an Information box instead
        // of throwing.
        EXPECT_EQ(texts(), QStringList { kErroGerar });
        EXPECT_EQ(dialogs.requests().value(0).type, ui::DialogType::Information);
        EXPECT_EQ(entries(), before) << "no file appears, no temporary file stays";
    }
    // Both files keep their bytes, the existing one even though the query failed after its first
    // row.
    EXPECT_EQ(readFile(locked), "locked workbook");
    EXPECT_EQ(readFile(existing), "old workbook");
}

TEST_F(PrintFormExportTest, PdfOverAnExistingFileAnsweredNoLeavesItByteIdentical)
{
    const QString file = path(QStringLiteral("relatorio.pdf"));
    writeFile(file, "old pdf bytes");
    dialogs.answer(ui::mrNo);
    // exportar_pdf asks kExiste as a Warning before writing, and No ends the call.
    form->exportar_pdf(report, file);
    ASSERT_EQ(dialogs.requests().size(), 1) << "no further message";
    EXPECT_EQ(dialogs.requests().first().text, kExiste);
    EXPECT_EQ(dialogs.requests().first().type, ui::DialogType::Warning);
    EXPECT_EQ(readFile(file), "old pdf bytes");
    EXPECT_EQ(entries(), QStringList { QStringLiteral("relatorio.pdf") });
}

TEST_F(PrintFormExportTest, PdfIsWrittenAfterYesOrWithoutAQuestionForANewFile)
{
    const QString file = path(QStringLiteral("relatorio.pdf"));
    writeFile(file, "old pdf bytes");
    dialogs.answer(ui::mrYes);
    form->exportar_pdf(report, file);
    // Yes replaces the file, and the success message follows.
    EXPECT_EQ(texts(), (QStringList { kExiste, kSucesso }));
    EXPECT_TRUE(readFile(file).startsWith("%PDF"));
    // The report is left set for a PDF file device, with no print dialog.
    EXPECT_EQ(report.deviceType(), report::device::PdfFile);
    EXPECT_FALSE(report.showPrintDialog());
    EXPECT_FALSE(report.replaceExistingFile()) << "a later print asks again";

    dialogs.clear();
    // A new name is written with no question, only the success message.
    form->exportar_pdf(report, path(QStringLiteral("novo.pdf")));
    EXPECT_EQ(texts(), QStringList { kSucesso });
    EXPECT_EQ(dialogs.requests().first().type, ui::DialogType::Information);
    EXPECT_TRUE(readFile(path(QStringLiteral("novo.pdf"))).startsWith("%PDF"));
}

TEST_F(PrintFormExportTest, PdfToAFolderIsRefusedWithoutAskingToReplaceIt)
{
    QDir(files.path()).mkdir(QStringLiteral("pasta.pdf"));
    // A folder throws FileWriteError to the caller before the replace question, so no dialog
    // appears and the folder stays.
    EXPECT_THROW(form->exportar_pdf(report, path(QStringLiteral("pasta.pdf"))), core::FileWriteError);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pasta.pdf"))).isDir());
}

TEST_F(PrintFormExportTest, ExcelAutomationAsksBeforeReplacingAndReportsSuccess)
{
    const QString file = path(QStringLiteral("auto.xlsx"));
    writeFile(file, "old workbook");
    auto query = open();
    dialogs.answer(ui::mrNo);
    // exportar_excel with count 0 asks before replacing; No keeps the old bytes and shows nothing
    // more.
    form->exportar_excel(*query, file, 0);
    EXPECT_EQ(texts(), QStringList { kExiste });
    EXPECT_EQ(readFile(file), "old workbook");

    dialogs.clear();
    dialogs.answer(ui::mrYes);
    form->exportar_excel(*query, file, 0);
    EXPECT_EQ(texts(), (QStringList { kExiste, kSucesso }));
    // Count 0 writes every column, so the first header cell is CODIGO.
    EXPECT_EQ(xlsxtest::readBook(file).sheets.at(0).rowValues(1, 1), std::vector<QString> { "CODIGO" });
}

TEST_F(PrintFormExportTest, ExcelAutomationErrorsReachTheCallerAndKeepTheOldFile)
{
    const QString file = path(QStringLiteral("auto.xlsx"));
    writeFile(file, "old workbook");
    auto query = open();
    dialogs.answer(ui::mrYes);
    // A count of 9, above the four fields, makes out_of_range leave exportar_excel after the Yes,
    // with no success message.
    EXPECT_THROW(form->exportar_excel(*query, file, 9), std::out_of_range);
    EXPECT_EQ(texts(), QStringList { kExiste }) << "no success message";
    EXPECT_EQ(readFile(file), "old workbook");
}

TEST_F(PrintFormExportTest, OpeningFallsBackToLibreOfficeAndWarnsWhenNothingStarts)
{
    struct Case {
        bool desktopWorks;
        QStringList starting;
        QStringList expectedStarts;
        bool warned;
        const char* why;
    };
    const QString file = path(QStringLiteral("p.xlsx"));
    // Opening tries the desktop opener, then soffice, then libreoffice, and stops at the first
    // that starts; when none starts it shows a warning.
    const Case cases[] = {
        { true, {}, { "desktop " + file }, false, "the desktop's program takes it" },
        { false, { "libreoffice" }, { "desktop " + file, "soffice " + file, "libreoffice " + file }, false,
            "LibreOffice under its other name" },
        { false, {}, { "desktop " + file, "soffice " + file, "libreoffice " + file }, true, "nothing starts" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FakePrograms programs(c.desktopWorks, c.starting);
        dialogs.clear();
        // abrir_planilha returns true exactly when some program started, and false when the
        // warning was shown.
        EXPECT_EQ(exporting::abrir_planilha(file), !c.warned);
        EXPECT_EQ(programs.started, c.expectedStarts);
        ASSERT_EQ(dialogs.requests().size(), c.warned ? 1 : 0);
        if (c.warned) {
            const ui::DialogRequest& box = dialogs.requests().first();
            EXPECT_EQ(box.title, QString::fromUtf8(".:: Advertência ::."));
            EXPECT_EQ(box.type, ui::DialogType::Warning);
            EXPECT_EQ(box.text, QString::fromUtf8("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                                  "Verifique se algum destes softwares estão instalado!"));
        }
    }
}

} // namespace
