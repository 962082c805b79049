// The preview on a report of a thousand pages and more, driven headless: the page box takes
// any page of the report, the status says when the page making was stopped, the context menu
// and captions speak the module's language, and printing a few pages stops the layout after
// the last page asked for.
#include "ListReport.h"
#include "SlowPipeline.h"
#include "preview/TF_Preview.h"

#include "data/LanguageDispatcher.h"
#include "report/outputs/DeviceHooks.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/PopupMenu.h"
#include "ui/TNumEdit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace preview;
using namespace report;

namespace {

constexpr int kPages = 1015;

// One row a page: a detail band taller than half the page's body.
class LongReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeListReport(rep, data, { .rows = kPages, .firstRow = 1, .detailMm = 200 });
    }
    void TearDown() override { data::LanguageDispatcher::main().setLanguage(1); }

    // Runs `body` in the modal preview once the window is active and every page is made.
    void run(const std::function<void(TF_Preview&)>& body, bool waitForPages = true)
    {
        runInPreview(rep, body, waitForPages ? WaitFor::AllPages : WaitFor::Window);
    }

    SlowPipeline data { QStringLiteral("Q"), { "NOME" } };
    Report rep;
};

TEST_F(LongReport, ThePageBoxTakesAnyPageOfTheReport)
{
    run([&](TF_Preview& w) {
        ASSERT_EQ(w.ppViewer1->pageCount(), kPages);
        const int beeps = ui::Application::instance().beepCount();
        QTest::keyClicks(w.NumEdit1, QStringLiteral("1013"));
        EXPECT_EQ(w.NumEdit1->text(), QStringLiteral("1013")) << "every digit is taken";
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1013);
        EXPECT_EQ(ui::Application::instance().beepCount(), beeps + 1) << "only the Enter character beeps";
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1013 de 1015"));
        // Unfocused, the box shows the page with its thousands separator, whole.
        w.AdrockComboBox1->setFocus();
        EXPECT_EQ(w.NumEdit1->shownText(), QStringLiteral("1.013"));
        EXPECT_LE(w.NumEdit1->widthForText(QStringLiteral("1.015")), w.NumEdit1->width());
        // What follows the box moved along and still shows.
        EXPECT_GE(w.SpeedButton5->x(), w.NumEdit1->geometry().right());
        EXPECT_LE(w.SpeedButton6->geometry().right(), w.Panel2->width());
        EXPECT_GE(w.Panel3->x(), w.Panel2->geometry().right());
    });
}

TEST_F(LongReport, CtrlASelectsThePageBoxWholeSoTypingReplacesIt)
{
    run([&](TF_Preview& w) {
        QTest::keyClicks(w.NumEdit1, QStringLiteral("5"));
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        ASSERT_EQ(w.NumEdit1->text(), QStringLiteral("5"));
        w.NumEdit1->setCursorPosition(1);
        QTest::keyClick(w.NumEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.NumEdit1, QStringLiteral("7"));
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 7);
    });
}

TEST_F(LongReport, StatusSaysTheReportWasCutShortAfterCancelling)
{
    data.delayMs = 2; // about 2 s for every page: time to stop it
    run(
        [&](TF_Preview& w) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.B_Cancela->isVisible(); }, 5000));
            QTest::mouseClick(w.B_Cancela, Qt::LeftButton);
            const int made = w.ppViewer1->pageCount();
            ASSERT_LT(made, kPages);
            w.ppViewer1->lastPage();
            EXPECT_EQ(
                w.L_Status->text(), QStringLiteral("Página %1 de %1+ (geração interrompida)").arg(made));
            w.ppViewer1->firstPage();
            EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de %1+ (geração interrompida)").arg(made));
        },
        false);
}

TEST_F(LongReport, CaptionsAndContextMenuFollowTheLanguage)
{
    struct Case {
        int language;
        QStringList captions; // window, Sair, Imprime, paging title, menu's first item, zoom's first entry
        QString status;
    } cases[] = {
        { 1, { "Visualização", "&Sair", "&Imprime", "Paginação", "Imprime", "Largura da Página" },
            "Página 1 de 1015" },
        { 2, { "Vista Previa", "&Salir", "&Imprime", "Paginación", "Imprime", "Ancho de Página" },
            "Página 1 de 1015" },
        { 3, { "Preview", "E&xit", "&Print", "Pages", "Print", "Page Width" }, "Page 1 of 1015" },
    };
    for (const Case& c : cases) {
        data::LanguageDispatcher::main().setLanguage(c.language);
        QStringList captions, menu;
        QString status;
        run([&](TF_Preview& w) {
            captions << w.windowTitle() << w.B_Sair->text() << w.B_Imprime->text() << w.Label2->text()
                     << w.Imprime1->caption() << w.AdrockComboBox1->itemText(0);
            status = w.L_Status->text();
            for (ui::MenuItem* item : { w.Irparapgina1, w.Sair1, w.Localizar1 })
                menu << item->caption();
            // A zoom entry still does what it says in any language.
            w.AdrockComboBox1->setCurrentIndex(1);
            w.AdrockComboBox1Change(w.AdrockComboBox1);
            EXPECT_EQ(w.ppViewer1->zoomSetting(), ReportViewer::WholePage);
        });
        EXPECT_EQ(captions, c.captions) << "language " << c.language;
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(menu.size(), 3);
        if (c.language == 2)
            EXPECT_EQ(menu, QStringList({ "Ir a la página ...", "Salir", "Buscar ..." }));
    }
}

// The last pages of a report whose pages the preview has made: printed from the pages it keeps,
// with no row read again (a new layout read the 1,012 rows before them).
TEST_F(LongReport, PrintingTheLastPagesOfAFinishedPreviewUsesThePagesItKeeps)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    report::setPrintDialogHandler([&](Report&, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(1013, 1015);
        return true;
    });
    int steps = -1;
    run([&](TF_Preview& w) {
        data.steps = 0;
        w.B_Imprime->performClick();
        steps = data.steps;
    });
    report::setPrintDialogHandler({});
    EXPECT_EQ(steps, 0) << "rows read to print pages 1013 to 1015";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    text.waitForFinished(60000);
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("produto %1\n").arg(1013 + i))) << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains(QStringLiteral("1015"))) << "the page count: " << pages[i].toStdString();
    }
}

// Qt's print dialog knows the report's pages: "1013-1015" typed in its Pages field is taken,
// and those three pages are printed.
TEST_F(LongReport, ThePrintDialogTakesARangeOfTheReportsPagesTyped)
{
    installPreview();
    const report::PrintDialogHandler dialog = report::printDialogHandler();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    std::pair<int, int> range;
    report::setPrintDialogHandler([&](Report& r, QPrinter& printer) {
        const bool accepted = dialog(r, printer);
        range = { printer.fromPage(), printer.toPage() };
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return accepted;
    });
    QString refused;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            refused = box->text();
            box->reject();
        } else if (auto* printDialog = qobject_cast<QPrintDialog*>(modal)) {
            auto* pages = printDialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
            auto* text = printDialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
            if (!pages || !text) {
                ADD_FAILURE() << "no Pages field in the print dialog";
                printDialog->reject();
                return;
            }
            if (!text->text().isEmpty() || !refused.isEmpty()) {
                printDialog->reject(); // typed once already
                return;
            }
            pages->setChecked(true);
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("1013-1015"));
            printDialog->accept();
        }
    });
    answer.start();
    run([&](TF_Preview& w) { w.B_Imprime->performClick(); });
    answer.stop();
    report::setPrintDialogHandler({});
    report::setPreviewHandler({});
    EXPECT_EQ(refused, QString());
    EXPECT_EQ(range, std::make_pair(1013, 1015));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { file });
    info.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

} // namespace
