/*
 * Drives the layout generator onto printers and PDF files. A printer gets pages either as the
 * generator makes them or, if a finished generation kept them, copied without layout. When a text
 * prints the page count, a counting generation runs before painting. Both printer paths go through
 * DevicePages. PDFs are written in one generation into a QSaveFile. Each page is reported to a
 * progress object, and its refusal throws Cancelled.
 */
#include "report/outputs/PagedOutput.h"

#include "report/layout/Generator.h"
#include "report/outputs/PagePainter.h"
#include "report/layout/Progress.h"
#include "report/model/Report.h"
#include "report/outputs/pdf/PdfDocument.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QSaveFile>
#include <limits>

namespace report {
namespace {

    QPageLayout pageLayoutOf(const PageSetup& setup)
    {
        // Margins are zero because pages are painted from the paper's corner, matching setFullPage
        // in printOnPrinter.
        return QPageLayout(QPageSize(QSizeF(setup.paperWidthMm, setup.paperHeightMm), QPageSize::Millimeter),
            setup.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }

    // Paints pages on a device one after another, the painter started with the first page.
    class DevicePages {
    public:
        DevicePages(Report& report, QPagedPaintDevice& device, const PageResources& resources, double resolutionDpi,
            int pageCount)
            : report_(report)
            , device_(device)
            , resources_(resources)
            , resolutionDpi_(resolutionDpi)
            , pageCount_(pageCount)
        {
        }
        ~DevicePages()
        {
            if (painter_.isActive())
                painter_.end();
        }

        void paint(const Page& page)
        {
            // The painter begins on the device's first page, so only the later pages call newPage.
            if (!painter_.isActive()) {
                if (!painter_.begin(&device_))
                    throw ReportError(QStringLiteral("Cannot start output of report %1").arg(report_.name()));
                painter_.setRenderHint(QPainter::Antialiasing, false);
                // Pixels per millimetre are the resolution over millimetres per inch; 600 dpi
                // gives about 23.6.
                pagePainter_ = std::make_unique<PagePainter>(painter_, resources_, resolutionDpi_ / kMmPerInch);
                pagePainter_->setPageCount(pageCount_);
            } else if (!device_.newPage()) {
                throw ReportError(QStringLiteral("Cannot start a new page of report %1").arg(report_.name()));
            }
            pagePainter_->paint(page);
            ++painted_;
        }
        int painted() const { return painted_; }

    private:
        Report& report_;
        QPagedPaintDevice& device_;
        const PageResources& resources_;
        double resolutionDpi_;
        int pageCount_;
        QPainter painter_;
        std::unique_ptr<PagePainter> pagePainter_;
        int painted_ = 0;
    };

    // Paints the pages numbered `fromPage`..`toPage` (0: no upper limit) on `device`, each page as
    // soon as it is generated; returns how many were painted. Tells `progress` of every page made
    // and throws Cancelled when it asks to stop.
    int paintPages(Report& report, QPagedPaintDevice& device, double resolutionDpi, int fromPage, int toPage,
        Progress& progress)
    {
        PageResources resources;
        TextMeasure measure(resources);
        int pageCount = 0;
        // The first generation paints nothing; it returns the page count that the painting
        // generation fills into page-count captions.
        if (report.usesPageCount())
            pageCount = Generator(
                report, resources, measure,
                [&](Page&& page) {
                    if (!progress.pageDone(page.number, 0, true))
                        throw Cancelled();
                },
                true)
                            .run();

        DevicePages out(report, device, resources, resolutionDpi, pageCount);
        int lastMade = 0;
        Generator generator(report, resources, measure, [&](Page&& page) {
            lastMade = page.number;
            if (!progress.pageDone(page.number, pageCount, false))
                throw Cancelled();
            // Pages before fromPage are still generated, since the generator makes pages in order,
            // but they are not painted.
            if (page.number >= fromPage && (toPage == 0 || page.number <= toPage))
                out.paint(page);
        });
        // Layout stops once the last page asked for is painted.
        generator.start();
        // With no upper limit, one step runs as far as it can. With a limit it steps by 1 and
        // checks lastMade each time, so a range of 2..3 stops once page 3 is made.
        while ((toPage == 0 || lastMade < toPage)
            && generator.step(toPage == 0 ? std::numeric_limits<int>::max() : 1)) { }
        return out.painted();
    }

    // The same from pages a finished generation keeps: no layout, only the pages asked for.
    int paintKeptPages(Report& report, const Document& pages, QPagedPaintDevice& device, double resolutionDpi,
        int fromPage, int toPage, Progress& progress)
    {
        const int pageCount = pages.pageCount();
        // A toPage of 0 means the last page, and a larger one is cut to the kept count: 5..99 over
        // 12 pages paints 5..12. A fromPage below 1 starts at 1.
        const int last = toPage == 0 ? pageCount : std::min(toPage, pageCount);
        DevicePages out(report, device, *pages.resources, resolutionDpi, pageCount);
        for (int number = std::max(fromPage, 1); number <= last; ++number) {
            if (!progress.pageDone(number, pageCount, false))
                throw Cancelled();
            out.paint(pages.page(number - 1));
        }
        return out.painted();
    }

} // namespace

int writePdfTo(Report& report, QIODevice& out, const QString& name)
{
    // One pass: the page count that captions print is bound at the end of the file.
    PageResources resources;
    TextMeasure measure(resources);
    pdf::PdfDocument pdf(out, resources, report.pageSetup(), report.documentName(), QStringLiteral("Tabela de Preço"));
    const auto progress = makeProgress(report, name);
    Generator(report, resources, measure, [&](Page&& page) {
        if (!progress->pageDone(page.number, 0, false))
            throw Cancelled();
        pdf.addPage(page);
    }).run();
    pdf.finish();
    // Progress has seen every page with a total of 0; this final call reports the real count.
    progress->pageDone(pdf.pageCount(), pdf.pageCount(), false); // the count is known now
    return pdf.pageCount();
}

int writePdfFile(Report& report, const QString& path, bool replaceExisting)
{
    if (path.isEmpty())
        throw ReportError(QStringLiteral("Report %1: no PDF file name given").arg(report.name()));
    // An existing file is refused, before anything is generated, unless replaceExisting is set.
    if (QFileInfo::exists(path) && !replaceExisting)
        throw ReportError(QStringLiteral("The file %1 already exists").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Cannot write the PDF file %1: %2").arg(path, file.errorString()));
    const int pages = writePdfTo(report, file, QFileInfo(path).fileName());
    // Only commit replaces the target; if generation threw, the QSaveFile is discarded on
    // destruction and the path keeps what it had.
    if (!file.commit())
        throw ReportError(QStringLiteral("Cannot write the PDF file %1: %2").arg(path, file.errorString()));
    return pages;
}

int printOnPrinter(Report& report, QPrinter& printer)
{
    // Full-page mode puts device coordinates at the paper corner, where each page's origin is
    // painted.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report.pageSetup()));
    // A document name already on the printer is kept; only an empty one takes the report's.
    if (printer.docName().isEmpty())
        printer.setDocName(report.documentName());
    const bool range = printer.printRange() == QPrinter::PageRange;
    const auto progress = makeProgress(report, printer.docName());
    try {
        // Without a page range, printing starts at page 1, with 0 meaning no upper limit.
        const int fromPage = range ? printer.fromPage() : 1;
        const int toPage = range ? printer.toPage() : 0;
        // Pages kept from a finished generation are reused, so printing after a preview does no
        // layout.
        if (const auto& kept = report.keptPages())
            return paintKeptPages(report, *kept, printer, printer.resolution(), fromPage, toPage, *progress);
        return paintPages(report, printer, printer.resolution(), fromPage, toPage, *progress);
    } catch (const Cancelled&) {
        // Nothing of a cancelled job reaches the paper, nor a half-written file.
        printer.abort();
        // When the printer writes a PDF file, the partial file is deleted as well.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        throw;
    }
}

} // namespace report
