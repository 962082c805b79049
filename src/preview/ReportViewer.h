#pragma once
// The report viewer: shows one page of a generated report at a time inside a scroll box, zoomed
// to the page width, the whole page or a percentage, with page navigation, a status text and
// page-change and status-change signals. It is the report's screen device: attach a report with
// setReport(), then report::printToDevices() generates into it: the first page shows at
// once and the rest is made a slice at a time on the event loop ("Gerando página 57"), which
// the user may cancel; the page count reaches the pages' texts when the last page is made.
// print() sends the shown report to the printer. Owned by its parent widget; does not own the report, which must
// outlive the attachment (setReport(nullptr) or destruction detaches). User-interface thread only.

#include "preview/PageSearch.h"
#include "report/model/Report.h"
#include "report/outputs/ScreenDevice.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QTimer>
#include <memory>

namespace preview {

class PageCanvas;

class ReportViewer : public QScrollArea, public report::ScreenDevice {
    Q_OBJECT
public:
    enum ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    report::Report* report() const { return report_; }
    void setReport(report::Report* report);
    const report::Document* document() const { return document_.get(); }

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int page); // clamped to the pages there are
    int absolutePageNo() const { return page_; } // 0 before generation
    int pageCount() const { return document_ ? document_->pageCount() : 0; } // pages made so far

    // While pages are still being made.
    bool generating() const { return generation_ != nullptr; }
    int generatingForMs() const; // how long the running generation has taken; 0 when none
    // Stops making pages; those made stay on show, and the status says the report is cut short.
    void cancelGeneration();
    bool cutShort() const { return cutShort_; }

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percent); // also switches the setting to Percentage
    double pixelsPerMm() const; // the scale the page is drawn at now

    int deadSpace() const { return deadSpace_; } // pixels around the page
    QString status() const { return status_; }

    // Marks search hits on the shown page; `current` (an index into `hits`, -1 for none) is the
    // one the user is on and is scrolled into view. Cleared when the page changes.
    void setHighlights(std::vector<PageHit> hits, int current);
    const std::vector<PageHit>& highlights() const { return highlights_; }

    // Prints the shown report on its printer device, through the print dialog: from the pages
    // shown, once they are all made.
    void print();

    // report::ScreenDevice
    void startGeneration(std::unique_ptr<report::Generation> generation) override;

signals:
    void pageChange();
    void statusChange();
    void documentChange(); // pages were added or the report was generated afresh

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PageCanvas;
    void showPage(int page);
    void updateCanvas();
    void setStatus(const QString& status);
    void showPageStatus(); // "Página N de M", marked when the report was cut short
    void generateSlice();
    void pagesMade();
    void dropGeneration();

    report::Report* report_ = nullptr;
    std::unique_ptr<report::Generation> generation_;
    QTimer sliceTimer_;
    QElapsedTimer generationClock_;
    std::shared_ptr<const report::Document> document_;
    PageCanvas* canvas_;
    int page_ = 0;
    bool cutShort_ = false;
    ZoomSetting zoomSetting_ = PageWidth;
    int zoomPercentage_ = 100;
    int deadSpace_ = 30;
    QString status_;
    std::vector<PageHit> highlights_;
    int currentHighlight_ = -1;
};

} // namespace preview
