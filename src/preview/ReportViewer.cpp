/*
 * Shows a generated report one page at a time on a child canvas inside a scroll area, and makes
 * its pages incrementally. startGeneration takes a Generation and steps it until a first page
 * exists. pagesMade then re-arms a zero-delay single-shot timer, so generateSlice runs one step of
 * about kSliceMs per event-loop turn until the work finishes or is cancelled. document_ holds the
 * pages made so far, and page_ (1-based, 0 before any) picks the one PageCanvas paints at
 * pixelsPerMm, with the search highlights on top. The status text and the pageChange,
 * documentChange and statusChange signals report progress, and print finishes any running
 * generation before the printer gets the pages.
 */
#include "preview/ReportViewer.h"

#include "data/ModuleMessages.h"
#include "report/layout/Progress.h"
#include "report/outputs/PagePainter.h"
#include "report/outputs/ReportRun.h"
#include "ui/Application.h"

#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>

namespace preview {
namespace {
    // Pages are made in slices this long, so the window answers while a long report is made.
    constexpr int kSliceMs = 40;
} // namespace

// The widget inside the scroll box: the current page on a grey desk.
class PageCanvas : public QWidget {
public:
    // Reads the viewer's private page, zoom and highlight state through the friend declaration, so
    // it holds no copy of it.
    explicit PageCanvas(ReportViewer* viewer)
        : QWidget(viewer)
        , viewer_(viewer)
    {
        // paintEvent fills the whole rectangle itself, so automatic background filling would only
        // paint twice.
        setAutoFillBackground(false);
    }

protected:
    // Draws the dark desk, then white paper offset by deadSpace_ on both axes, then the page's
    // items, then the hit boxes. For example, at 2 px/mm a 210×297 mm page becomes 420×594 px of
    // paper at (30, 30).
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const report::Document* doc = viewer_->document();
        // With no document, or before the first page is shown (page_ 0), only the desk is drawn.
        if (!doc || viewer_->page_ < 1)
            return;
        const double scale = viewer_->pixelsPerMm();
        const QRectF paper(viewer_->deadSpace_, viewer_->deadSpace_, doc->setup.pageWidthMm() * scale,
            doc->setup.pageHeightMm() * scale);
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        report::PagePainter pagePainter(painter, *doc->resources, scale);
        // Gives the painter the page count known so far, for the page-count texts on the page.
        pagePainter.setPageCount(doc->knownPageCount());
        // page_ counts from 1 and the document's pages from 0.
        const report::Page page = doc->page(viewer_->page_ - 1);
        pagePainter.paint(page, paper.topLeft());
        // hit.item indexes this page's items, and start and length select characters inside that
        // item. The hit at currentHighlight_ is drawn orange and more opaque than the yellow
        // others.
        for (size_t i = 0; i < viewer_->highlights_.size(); ++i) {
            const PageHit& hit = viewer_->highlights_[i];
            const bool current = int(i) == viewer_->currentHighlight_;
            painter.fillRect(
                pagePainter.textRect(page.items[size_t(hit.item)], hit.start, hit.length, paper.topLeft()),
                current ? QColor(255, 140, 0, 140) : QColor(255, 230, 0, 110));
        }
    }

private:
    ReportViewer* viewer_;
};

ReportViewer::ReportViewer(QWidget* parent)
    : QScrollArea(parent)
    , canvas_(new PageCanvas(this))
{
    setWidget(canvas_);
    // updateCanvas sizes the canvas to the scaled page plus the dead space. Scroll bars appear
    // when that size is larger than the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The viewer never takes the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Dark);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    sliceTimer_.setSingleShot(true);
    // Each timeout makes one slice through ui::guarded. pagesMade restarts the single-shot timer
    // while work remains, so slices never overlap.
    connect(&sliceTimer_, &QTimer::timeout, this, [this] { ui::guarded([this] { generateSlice(); }); });
}

// Detaching on destruction releases the report's data and clears its screen device while this
// viewer still exists.
ReportViewer::~ReportViewer() { setReport(nullptr); }

void ReportViewer::setReport(report::Report* report)
{
    // Stops the running generation before the report it works for is swapped.
    dropGeneration();
    if (report_) {
        report_->releaseData(); // also when no generation ever started
        // Clears the screen device only while it is still this viewer, so a device set in the
        // meantime stays.
        if (report_->screenDevice() == this)
            report_->setScreenDevice(nullptr);
    }
    report_ = report;
    if (report_)
        report_->setScreenDevice(this);
    // With no document and page 0, updateCanvas shrinks the canvas to 0×0.
    document_.reset();
    page_ = 0;
    updateCanvas();
}

void ReportViewer::firstPage() { showPage(1); }
void ReportViewer::priorPage() { showPage(page_ - 1); }
void ReportViewer::nextPage() { showPage(page_ + 1); }
void ReportViewer::lastPage() { showPage(pageCount()); }
void ReportViewer::gotoPage(int page) { showPage(page); }

void ReportViewer::showPage(int page)
{
    // Returns with no pages. Otherwise clamps: with 5 pages, nextPage from page 5 asks for 6, is
    // clamped to 5, equals page_, and emits nothing.
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    if (page == page_)
        return;
    page_ = page;
    // Highlights index the previous page's items, so they go with it.
    highlights_.clear();
    currentHighlight_ = -1;
    verticalScrollBar()->setValue(0);
    canvas_->update();
    // While pages are being made, the status keeps its making-page message.
    if (!generating())
        showPageStatus();
    emit pageChange();
}

void ReportViewer::setHighlights(std::vector<PageHit> hits, int current)
{
    highlights_ = std::move(hits);
    // An out-of-range current index becomes -1, with no scrolling.
    currentHighlight_ = current >= 0 && current < int(highlights_.size()) ? current : -1;
    if (currentHighlight_ >= 0 && document_ && page_ > 0) {
        const report::PageItem item
            = document_->page(page_ - 1).items[size_t(highlights_[size_t(currentHighlight_)].item)];
        const double scale = pixelsPerMm();
        // Places the current hit's item in canvas pixels (mm × scale + dead space). For example, x
        // 50 mm, width 20 mm at 2 px/mm gives 130..170 px, so the center is 150 and the x margin
        // is 10 + 20.
        const QRectF box((item.xMm) * scale + deadSpace_, item.yMm * scale + deadSpace_, item.widthMm * scale,
            item.heightMm * scale);
        ensureVisible(int(box.center().x()), int(box.center().y()), int(box.width() / 2) + 20,
            int(box.height() / 2) + 40);
    }
    canvas_->update();
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    updateCanvas();
}

void ReportViewer::setZoomPercentage(int percent)
{
    // Keeps the scale above zero.
    zoomPercentage_ = std::max(1, percent);
    zoomSetting_ = Percentage;
    updateCanvas();
}

double ReportViewer::pixelsPerMm() const
{
    // Percent scale is percent/100 × logical dpi / mm per inch. For example, 100% at 96 dpi gives
    // about 3.78 px/mm. It is also used when there is no document.
    const double percentScale = zoomPercentage_ / 100.0 * logicalDpiX() / report::kMmPerInch;
    if (!document_ || zoomSetting_ == Percentage)
        return percentScale;
    const QSize area = maximumViewportSize();
    // Subtracts the vertical bar's width up front, so the fitted page does not overflow once that
    // bar appears. For example, (1000 − 60 − 17) / 210 ≈ 4.40 px/mm.
    const double widthFit = (area.width() - 2.0 * deadSpace_ - verticalScrollBar()->sizeHint().width())
        / document_->setup.pageWidthMm();
    if (zoomSetting_ == PageWidth)
        return std::max(widthFit, 0.01);
    const double heightFit = (area.height() - 2.0 * deadSpace_) / document_->setup.pageHeightMm();
    // The whole page takes the smaller of the width and height fits.
    return std::max(std::min(widthFit, heightFit), 0.01);
}

void ReportViewer::updateCanvas()
{
    QSize size(0, 0);
    if (document_) {
        const double scale = pixelsPerMm();
        // Adding 0.5 before truncation rounds the scaled size to the nearest pixel.
        size = QSize(int(document_->setup.pageWidthMm() * scale + 2 * deadSpace_ + 0.5),
            int(document_->setup.pageHeightMm() * scale + 2 * deadSpace_ + 0.5));
    }
    canvas_->resize(size);
    canvas_->update();
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The fit zooms depend on the viewport's size, while a percentage does not.
    if (zoomSetting_ != Percentage)
        updateCanvas();
}

void ReportViewer::print()
{
    if (!report_)
        return;
    if (generating()) {
        // Printing paints the pages shown: make the remaining ones first.
        const auto progress = report::makeProgress(*report_, report_->documentName());
        // Finishes the report synchronously. If the progress object declines a page, the
        // generation is stopped and Cancelled thrown, so nothing is printed.
        while (generation_->step(kSliceMs)) {
            if (!progress->pageDone(pageCount(), 0, false)) {
                cancelGeneration();
                throw report::Cancelled();
            }
        }
        pagesMade();
    }
    const QString device = report_->deviceType();
    report_->setDeviceType(report::device::Printer);
    // The pages shown are the report's pages: printing paints those asked for as they are, with
    // no new layout (a report cut short is made afresh).
    if (!cutShort_)
        report_->setKeptPages(document_, document_->pageCount());
    // The guard restores the device type and clears the kept pages even if report::print throws.
    const auto restore = qScopeGuard([&] {
        report_->setKeptPages(nullptr, 0);
        report_->setDeviceType(device);
    });
    report::print(*report_);
}

void ReportViewer::startGeneration(std::unique_ptr<report::Generation> generation)
{
    dropGeneration();
    generation_ = std::move(generation);
    generationClock_.start();
    document_ = generation_->document();
    page_ = 0;
    cutShort_ = false;
    setStatus(data::moduleMessage(data::ModuleMessage::MakingPage).arg(1));
    // The first page at once; the rest on the event loop.
    while (document_->pageCount() == 0 && generation_->step(kSliceMs)) { }
    pagesMade();
}

void ReportViewer::generateSlice()
{
    if (!generation_)
        return;
    try {
        generation_->step(kSliceMs);
    } catch (...) {
        cancelGeneration();
        throw;
    }
    pagesMade();
}

// After a slice: show what is new, and go on or finish.
void ReportViewer::pagesMade()
{
    // Must be read before dropGeneration resets generation_.
    const bool finished = generation_->finished();
    if (finished)
        dropGeneration();
    else
        sliceTimer_.start(0);
    if (page_ == 0 || finished)
        updateCanvas(); // the page size, or the page count in the page's texts
    emit documentChange();
    if (page_ == 0 && pageCount() > 0)
        showPage(1);
    if (!finished)
        setStatus(data::moduleMessage(data::ModuleMessage::MakingPage).arg(pageCount() + 1));
    else if (page_ > 0)
        showPageStatus();
    else
        setStatus(QString());
}

void ReportViewer::cancelGeneration()
{
    // Does nothing when idle, so a finished report is never marked cut short.
    if (!generating())
        return;
    dropGeneration();
    cutShort_ = true;
    setStatus(data::moduleMessage(data::ModuleMessage::MakingStopped).arg(pageCount()));
}

void ReportViewer::showPageStatus()
{
    const auto message = cutShort_ ? data::ModuleMessage::PageOfCutShort : data::ModuleMessage::PageOf;
    setStatus(data::moduleMessage(message).arg(page_).arg(pageCount()));
}

int ReportViewer::generatingForMs() const { return generating() ? int(generationClock_.elapsed()) : 0; }

void ReportViewer::dropGeneration()
{
    // Stopping the timer first keeps a queued timeout from stepping a generation that is being
    // reset.
    sliceTimer_.stop();
    generation_.reset();
}

void ReportViewer::setStatus(const QString& status)
{
    status_ = status;
    emit statusChange();
}

} // namespace preview
