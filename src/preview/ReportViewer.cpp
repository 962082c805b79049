#include "preview/ReportViewer.h"

#include "report/PagePainter.h"

#include <QPainter>
#include <QScrollBar>

namespace preview {

// The widget inside the scroll box: the current page on a grey desk.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportViewer* viewer)
        : QWidget(viewer)
        , viewer_(viewer)
    {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const report::Document* doc = viewer_->document();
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
        pagePainter.setPageCount(doc->pageCount());
        pagePainter.paint(doc->pages[size_t(viewer_->page_ - 1)], paper.topLeft());
    }

private:
    ReportViewer* viewer_;
};

ReportViewer::ReportViewer(QWidget* parent)
    : QScrollArea(parent)
    , canvas_(new PageCanvas(this))
{
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Dark);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

ReportViewer::~ReportViewer() { setReport(nullptr); }

void ReportViewer::setReport(report::Report* report)
{
    if (report_ && report_->screenDevice() == this)
        report_->setScreenDevice(nullptr);
    report_ = report;
    if (report_)
        report_->setScreenDevice(this);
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
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    if (page == page_)
        return;
    page_ = page;
    verticalScrollBar()->setValue(0);
    canvas_->update();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
    emit pageChange();
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    updateCanvas();
}

void ReportViewer::setZoomPercentage(int percent)
{
    zoomPercentage_ = std::max(1, percent);
    zoomSetting_ = Percentage;
    updateCanvas();
}

double ReportViewer::pixelsPerMm() const
{
    const double percentScale = zoomPercentage_ / 100.0 * logicalDpiX() / report::kMmPerInch;
    if (!document_ || zoomSetting_ == Percentage)
        return percentScale;
    const QSize area = maximumViewportSize();
    const double widthFit = (area.width() - 2.0 * deadSpace_ - verticalScrollBar()->sizeHint().width())
        / document_->setup.pageWidthMm();
    if (zoomSetting_ == PageWidth)
        return std::max(widthFit, 0.01);
    const double heightFit = (area.height() - 2.0 * deadSpace_) / document_->setup.pageHeightMm();
    return std::max(std::min(widthFit, heightFit), 0.01);
}

void ReportViewer::updateCanvas()
{
    QSize size(0, 0);
    if (document_) {
        const double scale = pixelsPerMm();
        size = QSize(int(document_->setup.pageWidthMm() * scale + 2 * deadSpace_ + 0.5),
            int(document_->setup.pageHeightMm() * scale + 2 * deadSpace_ + 0.5));
    }
    canvas_->resize(size);
    canvas_->update();
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (zoomSetting_ != Percentage)
        updateCanvas();
}

void ReportViewer::print()
{
    if (!report_)
        return;
    const QString device = report_->deviceType();
    report_->setDeviceType(report::device::Printer);
    try {
        report_->print();
    } catch (...) {
        report_->setDeviceType(device);
        throw;
    }
    report_->setDeviceType(device);
}

void ReportViewer::generationProgress(int pagesDone)
{
    setStatus(QStringLiteral("Gerando página %1").arg(pagesDone));
}

void ReportViewer::setDocument(std::shared_ptr<const report::Document> document)
{
    document_ = std::move(document);
    page_ = 0;
    updateCanvas();
    if (pageCount() > 0)
        showPage(1);
    else
        setStatus(QString());
}

void ReportViewer::setStatus(const QString& status)
{
    status_ = status;
    emit statusChange();
}

} // namespace preview
