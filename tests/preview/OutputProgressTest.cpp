// Progress of printer and PDF output: the window appears only on long work, shows the pages
// done, and Esc or its button stop the output without leaving a file behind.
#include "preview/OutputProgress.h"
#include "preview/TF_Preview.h"
#include "ListReport.h"
#include "SlowPipeline.h"

#include "report/model/Report.h"
#include "report/outputs/DeviceHooks.h"
#include "report/outputs/ReportRun.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace preview;
using namespace report;

namespace {

enum class Stop { Never, Esc, Button };

// The preview layer's progress, watched: whether its window showed, what it said, and a stop
// asked for as soon as it shows.
class WatchedProgress : public OutputProgress {
public:
    WatchedProgress(const QString& what, Stop stop, QStringList& texts)
        : OutputProgress(what)
        , stop_(stop)
        , texts_(texts)
    {
    }
    bool pageDone(int done, int count, bool counting) override
    {
        const bool goOn = OutputProgress::pageDone(done, count, counting);
        if (QDialog* w = window()) {
            texts_ << w->findChild<QLabel*>(QStringLiteral("ProgressText"))->text();
            if (stop_ == Stop::Esc)
                QTest::keyClick(w, Qt::Key_Escape);
            else if (stop_ == Stop::Button)
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("B_Cancela")), Qt::LeftButton);
        }
        return goOn;
    }

private:
    Stop stop_;
    QStringList& texts_;
};

class Progress : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeListReport(rep, rows, { .rows = 300, .pageHeaderMm = 0 });
    }
    void TearDown() override { setProgressFactory({}); }

    void watch(Stop stop)
    {
        setProgressFactory([this, stop](const Report&, const QString& what) {
            ++runs;
            return std::make_unique<WatchedProgress>(what, stop, texts);
        });
    }

    SlowPipeline rows { QStringLiteral("Q"), { "NOME" } };
    Report rep;
    QTemporaryDir dir;
    QStringList texts;
    int runs = 0;
};

TEST_F(Progress, ShortOutputShowsNoWindow)
{
    watch(Stop::Never);
    const QString file = dir.filePath(QStringLiteral("curto.pdf"));
    EXPECT_GT(report::writePdf(rep, file, false), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(Progress, LongOutputShowsThePagesDone)
{
    rows.delayMs = 4; // about 1.2 s; a PDF is written in one pass, the count known at its end
    watch(Stop::Never);
    const QString file = dir.filePath(QStringLiteral("longo.pdf"));
    const int pages = report::writePdf(rep, file, false);
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.first().contains(QRegularExpression(QStringLiteral("^Página \\d+$"))))
        << texts.first().toStdString();
    EXPECT_EQ(texts.last(), QStringLiteral("Página %1 de %1").arg(pages));
}

TEST_F(Progress, EscOrTheButtonStopTheOutputAndLeaveNoFile)
{
    rows.delayMs = 4;
    for (Stop stop : { Stop::Esc, Stop::Button }) {
        watch(stop);
        const QString file = dir.filePath(QStringLiteral("cancelado.pdf"));
        EXPECT_THROW(report::writePdf(rep, file, false), Cancelled);
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no temporary left behind";

        // The printer's job is dropped too (here a printer writing a PDF file).
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
        EXPECT_THROW(report::printTo(rep, printer), Cancelled);
        EXPECT_FALSE(QFileInfo::exists(printer.outputFileName()));
    }
}

TEST_F(Progress, InstalledWithThePreview)
{
    installPreview();
    const auto progress = makeProgress(rep, QStringLiteral("tabela.pdf"));
    EXPECT_NE(dynamic_cast<OutputProgress*>(progress.get()), nullptr);
    setPreviewHandler({});
    setPrintDialogHandler({});
}

} // namespace
