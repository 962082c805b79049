// The preview window driven headless by its component names: generation on first entry into the
// page box, page box keys, zoom box, context-menu shortcuts and the status line.
#include "preview/TF_Preview.h"
#include "ListReport.h"
#include "SlowPipeline.h"

#include "data/LanguageDispatcher.h"
#include "report/model/MemoryPipeline.h"
#include "report/model/TextComponents.h"
#include "report/outputs/DeviceHooks.h"
#include "report/outputs/ReportRun.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Glyphs.h"
#include "ui/TNumEdit.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace preview;
using namespace report;

namespace {

// Fixture over a 200-row list report with a "Lista" title and a pipeline whose per-row delay a
// test can set through `delayMs`. Each test runs its body in the preview once the window is
// active, without waiting for every page.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeListReport(rep, data, { .title = QStringLiteral("Lista") });
        // `beforePrint` runs once for each layout of the report, so `generations` staying at 1
        // shows that paging, zooming or printing did not lay the report out again.
        rep.beforePrint = [this] { ++generations; };
    }

    void run(const std::function<void(TF_Preview&)>& body) { runInPreview(rep, body); }

    // The pages made so far. While generation runs this can be below the final count, and after a
    // cancel it is the number of pages made.
    static int pages(TF_Preview& w) { return w.ppViewer1->pageCount(); }

    SlowPipeline data { QStringLiteral("Q"), { "NOME" } };
    Report rep;
    int generations = 0;
};

TEST_F(Preview, OpensOnTheFirstPageAtPageWidth)
{
    QStringList statuses;
    run([&](TF_Preview& w) {
        EXPECT_TRUE(w.executed());
        EXPECT_EQ(generations, 1);
        EXPECT_GT(pages(w), 3);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(w.NumEdit1->value(), 1);
        EXPECT_EQ(w.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(w.ppViewer1->zoomSetting(), ReportViewer::PageWidth);
        // On opening, the page box, not the viewer, holds the keyboard focus, so the key tests
        // below send their keys to `NumEdit1`.
        EXPECT_EQ(w.focusWidget(), w.NumEdit1);
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de %1").arg(pages(w)));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        // Page width: the page fills the viewport's width less the dead space on each side.
        const int width = w.ppViewer1->widget()->width();
        // A 2-pixel tolerance allows for rounding when the page's width is scaled from millimetres
        // to pixels.
        EXPECT_NEAR(width, w.ppViewer1->viewport()->width(), 2);
    });
}

TEST_F(Preview, PrintButtonShowsAPrinter)
{
    // The window is only created, never executed. The icon is checked by rendering both icons to
    // 32x32 images and comparing them pixel for pixel.
    auto window = ui::Window::create<TF_Preview>();
    EXPECT_EQ(window->B_Imprime->icon().pixmap(32, 32).toImage(),
        ui::glyphIcon(ui::Glyph::Printer).pixmap(32, 32).toImage());
    EXPECT_EQ(window->B_Imprime->toolTip(), QString::fromUtf8("Imprimir o relatório"));
}

TEST_F(Preview, ProgressShowsInTheStatusLineWhileGenerating)
{
    auto window = ui::Window::create<TF_Preview>();
    QStringList statuses;
    // Records the status text at every `statusChange`. The first entry is therefore the first
    // progress message and the last is the settled status.
    QObject::connect(
        window->ppViewer1, &ReportViewer::statusChange, [&] { statuses << window->L_Status->text(); });
    // Closes as soon as the window is active, without waiting for pages. With no row delay the 200
    // rows finish before the cancel button would appear.
    QTimer::singleShot(0, window.get(), [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->Close();
    });
    window->Execute(rep);
    ASSERT_GE(statuses.size(), 2);
    EXPECT_EQ(statuses.first(), QStringLiteral("Gerando página 1"));
    EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("Página 1 de ")));
    EXPECT_FALSE(window->B_Cancela->isVisible()) << "short work offers no cancel";
}

// The footer's "Página N de M" of the shown page, as painted now.
QString footerOf(TF_Preview& w, int page)
{
    // Page indices are zero-based, hence page - 1. The footer's page variable is the last
    // component `makeListReport` adds, so it is the last text, rendered with the page count known
    // at this moment.
    const Document& doc = *w.ppViewer1->document();
    return doc.page(page - 1).texts(doc.knownPageCount()).last();
}

TEST_F(Preview, FirstPageShowsAtOnceAndTheCountArrivesWithTheLastPage)
{
    // With 3 ms per row the first page is ready while later pages are still being made, since the
    // body starts at `WaitFor::Window`.
    data.delayMs = 3; // 200 rows: about 0.6 s to make every page
    run([&](TF_Preview& w) {
        ASSERT_TRUE(w.ppViewer1->generating()) << "the rest is still being made";
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(footerOf(w, 1), QStringLiteral("Página 1 de ..."));
        EXPECT_TRUE(w.L_Status->text().startsWith(QStringLiteral("Gerando página ")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.ppViewer1->generating(); }, 10000));
        const int count = pages(w);
        EXPECT_GT(count, 3);
        EXPECT_EQ(footerOf(w, 1), QStringLiteral("Página 1 de %1").arg(count));
        EXPECT_EQ(footerOf(w, count), QStringLiteral("Página %1 de %1").arg(count));
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de %1").arg(count));
        EXPECT_FALSE(w.B_Cancela->isVisible());
        EXPECT_EQ(generations, 1);
    });
}

TEST_F(Preview, LongGenerationCanBeCancelledAndTheWindowStaysUsable)
{
    // At 20 ms per row the cancel button appears within the 3 s waited for below, long before the
    // 200 rows are done. Each pass cancels one way.
    data.delayMs = 20; // 200 rows: about 4 s
    for (const bool byEsc : { true, false }) {
        SCOPED_TRACE(byEsc ? "Esc" : "button");
        run([&](TF_Preview& w) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.B_Cancela->isVisible(); }, 3000));
            if (byEsc)
                QTest::keyClick(w.NumEdit1, Qt::Key_Escape);
            else
                QTest::mouseClick(w.B_Cancela, Qt::LeftButton);
            EXPECT_FALSE(w.ppViewer1->generating());
            EXPECT_TRUE(w.isVisible()) << "cancelling does not close the preview";
            EXPECT_FALSE(w.B_Cancela->isVisible());
            const int made = pages(w);
            EXPECT_GE(made, 1);
            EXPECT_EQ(w.L_Status->text(), QStringLiteral("Geração interrompida: %1 páginas").arg(made));
            // Lets 100 ms pass with the event loop running, so a generation that had not really
            // stopped would add pages before the count is checked again.
            QTest::qWait(100);
            EXPECT_EQ(pages(w), made) << "nothing more is made";
            w.ppViewer1->lastPage();
            EXPECT_EQ(w.NumEdit1->value(), made);
            QTest::keyClick(w.NumEdit1, Qt::Key_Escape); // now Esc closes
            EXPECT_FALSE(w.isVisible());
        });
    }
}

TEST_F(Preview, TypingAPageAndEnterShowsThatPage)
{
    run([&](TF_Preview& w) {
        // The count is taken before typing so that exactly one beep can be expected from Return:
        // the box treats the Enter character as input it refuses.
        const int beeps = ui::Application::instance().beepCount();
        QTest::keyClicks(w.NumEdit1, QStringLiteral("3"));
        QTest::keyClick(w.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(w.NumEdit1->value(), 3);
        EXPECT_EQ(ui::Application::instance().beepCount(), beeps + 1)
            << "the box then rejects the Enter character";
        EXPECT_EQ(generations, 1);
    });
}

TEST_F(Preview, TabbingAwayAfterTypingGoesToThePageToo)
{
    run([&](TF_Preview& w) {
        QTest::keyClicks(w.NumEdit1, QStringLiteral("2"));
        // Leaving the box with Tab commits the typed page just as Enter does, and the focus moves
        // on to the zoom box.
        QTest::keyClick(w.NumEdit1, Qt::Key_Tab);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(w.focusWidget(), w.AdrockComboBox1);
    });
}

TEST_F(Preview, PageOutsideTheReportStopsAtTheEndsAndTheBoxShowsThePageShown)
{
    struct Case {
        bool fromLastPage;
        const char* typed;
        bool lastPageShown;
        const char* why;
    } cases[] = {
        { false, "99", true, "past the end: the last page" },
        { true, "99", true, "past the end while on the last page: the box still shows it, not 99" },
        { false, "0", false, "before the first page, while on it: the box shows 1, not 0" },
        { true, "0", false, "before the first page: the first page" },
    };
    run([&](TF_Preview& w) {
        for (const Case& c : cases) {
            if (c.fromLastPage)
                w.ppViewer1->lastPage();
            else
                w.ppViewer1->firstPage();
            // Selects the box's whole text so the typed digits replace the current page number
            // instead of being appended to it.
            w.NumEdit1->selectAll();
            QTest::keyClicks(w.NumEdit1, QString::fromLatin1(c.typed));
            QTest::keyClick(w.NumEdit1, Qt::Key_Return);
            const int expected = c.lastPageShown ? pages(w) : 1;
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), expected) << c.why;
            EXPECT_EQ(w.NumEdit1->text(), QString::number(expected)) << c.why;
        }
    });
}

TEST_F(Preview, APageNumberBeyondIntegersIsRefusedInTheActiveLanguage)
{
    QStringList messages;
    // Routes the exception messages into a list instead of a dialog, so the test can read each
    // refusal in the language active when it was raised.
    ui::Application::instance().OnException
        = [&](std::exception_ptr e) { messages << ui::Application::messageOf(e); };
    // The order follows the language loop below: 1, 2, 3.
    const QStringList expected { "'100000000000' não é um valor inteiro válido",
        "'100000000000' no es un valor entero válido", "'100000000000' is not a valid integer value" };
    run([&](TF_Preview& w) {
        w.ppViewer1->gotoPage(2);
        for (int language : { 1, 2, 3 }) {
            data::LanguageDispatcher::main().setLanguage(language);
            // 1e11 is larger than any 32-bit int, so committing it with Return raises the refusal.
            // The box then reverts to page 2, set above.
            w.NumEdit1->setValue(1e11);
            QTest::keyClick(w.NumEdit1, Qt::Key_Return);
            EXPECT_EQ(w.NumEdit1->text(), "2") << "the box goes back to the page shown";
        }
    });
    // Restored after the preview has closed so that later tests start in language 1 and with no
    // exception hook.
    data::LanguageDispatcher::main().setLanguage(1);
    ui::Application::instance().OnException = nullptr;
    EXPECT_EQ(messages, expected);
}

TEST_F(Preview, PageDownAtTheBottomAndPageUpAtTheTopCrossPages)
{
    run([&](TF_Preview& w) {
        QScrollBar* bar = w.ppViewer1->verticalScrollBar();
        // The test needs a scrollable page. At page width a page is taller than the viewport, so
        // the scroll bar has room.
        ASSERT_GT(bar->maximum(), 0) << "at page width a page is taller than the window";
        QTest::keyClick(w.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(bar->value(), std::min(10 * bar->singleStep(), bar->maximum()))
            << "inside a page it scrolls";
        QTest::keyClick(w.NumEdit1, Qt::Key_End);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1) << "End alone stays on the page";
        QTest::keyClick(w.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(w.NumEdit1->value(), 2);
        EXPECT_EQ(bar->value(), 0) << "top of the next page";
        QTest::keyClick(w.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        // PageUp at the top of page 2 lands at the bottom of page 1, mirroring PageDown. Up then
        // scrolls one single step back from that bottom.
        EXPECT_EQ(bar->value(), bar->maximum()) << "bottom of the previous page";
        QTest::keyClick(w.NumEdit1, Qt::Key_Up);
        EXPECT_EQ(bar->value(), bar->maximum() - bar->singleStep());
        QTest::keyClick(w.NumEdit1, Qt::Key_Home);
        EXPECT_EQ(bar->value(), 0);
    });
}

TEST_F(Preview, CtrlEndAndCtrlHomeGoToTheLastAndFirstPage)
{
    run([&](TF_Preview& w) {
        QTest::keyClick(w.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), pages(w));
        EXPECT_EQ(w.NumEdit1->value(), pages(w));
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página %1 de %1").arg(pages(w)));
        QTest::keyClick(w.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
    });
}

TEST_F(Preview, PagingButtons)
{
    run([&](TF_Preview& w) {
        // From the assertions: `SpeedButton6` goes to the last page, 4 to the previous, 3 to the
        // first and 5 to the next. The mouse clicks do not take the focus from the page box.
        QTest::mouseClick(w.SpeedButton6, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), pages(w));
        QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), pages(w) - 1);
        QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(w.NumEdit1->value(), 2);
        EXPECT_EQ(w.focusWidget(), w.NumEdit1) << "the buttons leave the focus where it was";
    });
}

TEST_F(Preview, ZoomChoicesReturnTheFocusWithoutGeneratingAgain)
{
    run([&](TF_Preview& w) {
        // Ctrl+Z moves the focus to the zoom box, and arrow keys step from its current index to
        // `index`. Picking an entry hands the focus back to the page box. Returns the resulting
        // scale in pixels per millimetre.
        const auto choose = [&](int index) {
            QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier); // focus to the zoom box
            EXPECT_EQ(w.focusWidget(), w.AdrockComboBox1);
            const int steps = index - w.AdrockComboBox1->currentIndex();
            for (int i = 0; i < std::abs(steps); ++i)
                QTest::keyClick(w.AdrockComboBox1, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(w.AdrockComboBox1->currentIndex(), index);
            EXPECT_EQ(w.focusWidget(), w.NumEdit1) << "after the zoom the page box has the focus";
            return w.ppViewer1->pixelsPerMm();
        };
        // Entry 2, "Tamanho Normal", must give the same scale as entry 7, "100%", and entry 5,
        // "50%", exactly half of it.
        const double normal = choose(2); // "Tamanho Normal"
        EXPECT_EQ(w.ppViewer1->zoomSetting(), ReportViewer::Percentage);
        const double hundred = choose(7); // "100%"
        EXPECT_DOUBLE_EQ(normal, hundred);
        EXPECT_DOUBLE_EQ(choose(5), hundred / 2); // "50%"
        const double whole = choose(1); // "Página Inteira"
        EXPECT_EQ(w.ppViewer1->zoomSetting(), ReportViewer::WholePage);
        EXPECT_EQ(w.ppViewer1->verticalScrollBar()->maximum(), 0) << "the whole page fits";
        // Page width, entry 0, enlarges the page more than the whole-page fit, so its scale must
        // exceed `whole`.
        EXPECT_LT(whole, choose(0));
        EXPECT_EQ(w.ppViewer1->zoomSetting(), ReportViewer::PageWidth);
        EXPECT_EQ(generations, 1);
    });
}

TEST_F(Preview, EscClosesFromAnyControl)
{
    bool closedByEsc = false;
    run([&](TF_Preview& w) {
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(w.focusWidget(), w.AdrockComboBox1);
        // Esc also closes the window when it arrives at the zoom box, not only at the page box.
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_Escape);
        closedByEsc = !w.isVisible();
    });
    EXPECT_TRUE(closedByEsc);
}

TEST_F(Preview, CtrlGReturnsToThePageBoxAndCtrlPPrints)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("preview.pdf"));
    int dialogs = 0;
    // Replaces the print dialog with a handler that sends the output to a PDF file and counts its
    // calls, so Ctrl+P can be checked without a printer.
    report::setPrintDialogHandler([&](Report&, QPrinter& printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    run([&](TF_Preview& w) {
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(w.focusWidget(), w.NumEdit1);
        QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(QFileInfo(file).size() > 0);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1) << "the screen stays as it was";
        // Printing from the preview must leave the report's device set back to the screen, and the
        // shown page unchanged.
        EXPECT_EQ(rep.deviceType(), device::Screen);
    });
    report::setPrintDialogHandler({});
}

TEST_F(Preview, GenerationErrorsReachTheExceptionEvent)
{
    std::vector<QString> errors;
    auto& app = ui::Application::instance();
    auto saved = app.OnException;
    app.OnException = [&](std::exception_ptr e) { errors.push_back(ui::Application::messageOf(e)); };
    // "SEM_CAMPO" is not among the pipeline's fields ({"NOME"}), so generating the report fails.
    // The failure must reach `OnException` once and leave the window not executed.
    rep.detail().add<DBText>(QStringLiteral("bad"), QStringLiteral("SEM_CAMPO")).setRectMm(100, 0, 20, 4);
    run([&](TF_Preview& w) { EXPECT_FALSE(w.executed()); });
    app.OnException = saved;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("SEM_CAMPO")));
}

TEST_F(Preview, InstalledPreviewShowsReportsPrintedToTheScreen)
{
    installPreview();
    bool shown = false;
    // `report::print` blocks in the preview's modal loop, so this timer finds the visible
    // `TF_Preview` among the top-level windows, records whether it ran the report, and closes it.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* w = qobject_cast<TF_Preview*>(top); w && w->isVisible()) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                shown = w->executed();
                w->Close();
            }
        }
    });
    rep.setDeviceType(device::Screen);
    report::print(rep);
    EXPECT_TRUE(shown);
    // `installPreview` set both handlers, and both are cleared so that later tests do not open the
    // preview or the print dialog.
    report::setPreviewHandler({});
    report::setPrintDialogHandler({});
}

// Qt's print dialog speaks the language the host chose for the module.
TEST_F(Preview, ThePrintDialogSpeaksTheModulesLanguage)
{
    installPreview();
    struct Case {
        int language;
        QStringList buttons;
    } cases[] = {
        { 1, { "&Imprimir", "Cancelar", QString::fromUtf8("&Opções >>") } },
        { 2, { "Im&primir", "Cancelar", "&Opciones >>" } },
        { 3, { "&Print", "Cancel", "&Options >>" } },
    };
    for (const Case& c : cases) {
        data::LanguageDispatcher::main().setLanguage(c.language);
        QStringList buttons;
        // Fires once the dialog's modal loop is running. It collects the visible button texts and
        // rejects the dialog, which makes the handler return false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (auto* button : dialog->findChildren<QPushButton*>())
                if (button->isVisible())
                    buttons << button->text();
            dialog->reject();
        });
        QPrinter printer;
        EXPECT_FALSE(report::printDialogHandler()(rep, printer));
        EXPECT_EQ(buttons, c.buttons) << "language " << c.language;
    }
    // Restores language 1 and clears the handlers `installPreview` set, so that later tests start
    // from the defaults.
    data::LanguageDispatcher::main().setLanguage(1);
    report::setPreviewHandler({});
    report::setPrintDialogHandler({});
}

} // namespace
