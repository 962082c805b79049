#pragma once
// A banded report: page setup, a data pipeline, the title, page header, detail, page footer and
// summary bands, nested groups, and the output device with its settings. The report knows nothing
// of how it is laid out or drawn: report/outputs/ReportRun sends it to its device. Generation runs
// the before-print handlers, which may change the components; the report owns its bands, groups
// and components, not its pipeline. User-interface thread only.

#include "report/model/Band.h"
#include "report/model/DataPipeline.h"
#include "report/model/Group.h"
#include "report/model/PageSetup.h"
#include "report/model/ReportError.h"

#include <QScopeGuard>
#include <algorithm>
#include <memory>
#include <vector>

namespace report {

class ScreenDevice;
struct Document;

namespace device {
    inline const QString Screen = QStringLiteral("Screen");
    inline const QString Printer = QStringLiteral("Printer");
    inline const QString PdfFile = QStringLiteral("PDFFile");
} // namespace device

class Report {
public:
    explicit Report(QString name = QStringLiteral("Report"));
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    PageSetup& pageSetup() { return setup_; }
    const PageSetup& pageSetup() const { return setup_; }
    Units units() const { return units_; }
    void setUnits(Units units) { units_ = units; }
    const QString& documentName() const { return documentName_; }
    void setDocumentName(const QString& name) { documentName_ = name; }

    DataPipeline* pipeline() const { return pipeline_; }
    void setPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }

    Band& title() { return title_; }
    Band& pageHeader() { return pageHeader_; }
    Band& detail() { return detail_; }
    Band& pageFooter() { return pageFooter_; }
    Band& summary() { return summary_; }

    Group& addGroup(QString name, QString breakField);
    int groupCount() const { return int(groups_.size()); }
    Group& group(int level) { return *groups_[size_t(level)]; } // 0 is the outermost

    // Runs once each time the report is printed or generated, before anything else.
    std::function<void()> beforePrint;

    // The component with this name in any band, region or subreport; nullptr when there is none.
    Component* findComponent(const QString& name);
    template <typename T> T& component(const QString& name)
    {
        T* found = dynamic_cast<T*>(findComponent(name));
        if (!found)
            throw ReportError(QStringLiteral("Report %1 has no component %2 of that kind").arg(name_, name));
        return *found;
    }
    void forEachComponent(const std::function<void(Component&)>& visit);

    // Checks fields and break fields against the pipeline; throws ReportError.
    void validate();
    // True when some component prints the page count, so output needs a counting pass.
    bool usesPageCount();
    // The pages of the report over its current rows, when a finished generation has just made
    // them (the preview's): printing paints these instead of laying the report out again, and
    // the print dialog offers their range. Whoever sets them clears them once the rows may have
    // changed.
    const std::shared_ptr<const Document>& keptPages() const { return keptPages_; }
    void setKeptPages(std::shared_ptr<const Document> pages, int pageCount)
    {
        keptPages_ = std::move(pages);
        keptPageCount_ = keptPages_ ? pageCount : 0;
    }
    // Their count; 0 when no pages are kept.
    int knownPageCount() const { return keptPageCount_; }

    // Output device and its settings.
    const QString& deviceType() const { return deviceType_; }
    void setDeviceType(const QString& type); // device::Screen, Printer or PdfFile; throws otherwise
    const QString& textFileName() const { return textFileName_; }
    void setTextFileName(const QString& path) { textFileName_ = path; }
    bool showPrintDialog() const { return showPrintDialog_; }
    void setShowPrintDialog(bool on) { showPrintDialog_ = on; }
    bool allowPrintToFile() const { return allowPrintToFile_; }
    void setAllowPrintToFile(bool on) { allowPrintToFile_ = on; }
    // An existing file at TextFileName is replaced only when this is set (the caller asked the user).
    bool replaceExistingFile() const { return replaceExisting_; }
    void setReplaceExistingFile(bool on) { replaceExisting_ = on; }
    ScreenDevice* screenDevice() const { return screen_; }
    void setScreenDevice(ScreenDevice* screen) { screen_ = screen; }

    // Tells the pipelines of the report and its subreports that the rows are no longer read.
    // Every output run ends with it, however it ends (finished, cancelled, stopped early).
    void releaseData();

private:
    QString name_;
    QString documentName_ = QStringLiteral("Report");
    PageSetup setup_;
    Units units_ = Units::Millimetres;
    DataPipeline* pipeline_ = nullptr;
    Band title_;
    Band pageHeader_;
    Band detail_;
    Band pageFooter_;
    Band summary_;
    std::vector<std::unique_ptr<Group>> groups_;
    QString deviceType_ = device::Screen;
    QString textFileName_;
    bool showPrintDialog_ = true;
    bool allowPrintToFile_ = false;
    bool replaceExisting_ = false;
    ScreenDevice* screen_ = nullptr;
    std::shared_ptr<const Document> keptPages_;
    int keptPageCount_ = 0;
};

// Releases the report's rows when the output run that holds it ends, however it ends.
[[nodiscard]] inline auto releasedAtEnd(Report& report)
{
    return qScopeGuard([&report] { report.releaseData(); });
}

} // namespace report
