#include "report/model/Report.h"

#include "report/outputs/DeviceHooks.h"
#include "report/layout/Generation.h"
#include "report/outputs/PagedOutput.h"
#include "report/outputs/ScreenDevice.h"
#include "report/model/TextComponents.h"

namespace report {

Report::Report(QString name)
    : name_(std::move(name))
    , title_(this, BandKind::Title)
    , pageHeader_(this, BandKind::PageHeader)
    , detail_(this, BandKind::Detail)
    , pageFooter_(this, BandKind::PageFooter)
    , summary_(this, BandKind::Summary)
{
}

Report::~Report() = default;

Group& Report::addGroup(QString name, QString breakField)
{
    groups_.push_back(std::make_unique<Group>(this, std::move(name), std::move(breakField)));
    return *groups_.back();
}

void Report::forEachComponent(const std::function<void(Component&)>& visit)
{
    for (Band* band : { &title_, &pageHeader_, &detail_, &pageFooter_, &summary_ })
        band->components().forEach(visit);
    for (auto& g : groups_) {
        g->header().components().forEach(visit);
        g->footer().components().forEach(visit);
    }
}

Component* Report::findComponent(const QString& name)
{
    Component* found = nullptr;
    forEachComponent([&](Component& c) {
        if (!found && c.name() == name)
            found = &c;
    });
    return found;
}

void Report::validate()
{
    for (Band* band : { &title_, &pageHeader_, &detail_, &pageFooter_, &summary_ })
        band->components().validate(pipeline_);
    for (auto& g : groups_) {
        if (!pipeline_ || pipeline_->fieldIndex(g->breakField()) < 0)
            throw ReportError(
                QStringLiteral("Group %1: break field \"%2\" not found in pipeline %3")
                    .arg(g->name(), g->breakField(), pipeline_ ? pipeline_->name() : QString()));
        g->header().components().validate(pipeline_);
        g->footer().components().validate(pipeline_);
    }
}

bool Report::usesPageCount()
{
    bool uses = false;
    forEachComponent([&](Component& c) {
        const auto* v = dynamic_cast<const SystemVariable*>(&c);
        uses = uses
            || (v && (v->kind() == SystemVariable::PageCount || v->kind() == SystemVariable::PageNofM));
    });
    return uses;
}

void Report::setDeviceType(const QString& type)
{
    if (type != device::Screen && type != device::Printer && type != device::PdfFile)
        throw ReportError(QStringLiteral("Unknown report device \"%1\"").arg(type));
    deviceType_ = type;
}

void Report::print()
{
    if (deviceType_ == device::Screen) {
        if (!previewHandler())
            throw ReportError(QStringLiteral("No screen preview is available to show report %1").arg(name_));
        previewHandler()(*this);
        return;
    }
    if (deviceType_ == device::Printer) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName_);
        if (showPrintDialog_ && printDialogHandler() && !printDialogHandler()(*this, printer))
            return;
        printTo(printer);
        return;
    }
    writePdf(textFileName_, replaceExisting_);
}

void Report::printToDevices()
{
    if (deviceType_ == device::Screen) {
        if (!screen_)
            throw ReportError(QStringLiteral("Report %1 has no screen device attached").arg(name_));
        screen_->startGeneration(std::make_unique<Generation>(*this));
    } else if (deviceType_ == device::Printer) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName_);
        printTo(printer);
    } else {
        writePdf(textFileName_, replaceExisting_);
    }
}

std::shared_ptr<Document> Report::generate(const std::function<void(int)>& progress)
{
    if (beforePrint)
        beforePrint();
    auto document = std::make_shared<Document>();
    document->name = documentName_;
    document->setup = setup_;
    Generator generator(*this, *document->resources, [&](Page&& page) {
        document->keep(page);
        if (progress)
            progress(document->pageCount());
    });
    generator.run();
    document->finish();
    return document;
}

int Report::writePdf(const QString& path, bool replaceExisting)
{
    if (beforePrint)
        beforePrint();
    return writePdfFile(*this, path, replaceExisting);
}

int Report::writePdf(QIODevice& out, const QString& name)
{
    if (beforePrint)
        beforePrint();
    return writePdfTo(*this, out, name);
}

int Report::printTo(QPrinter& printer)
{
    if (beforePrint)
        beforePrint();
    return printOnPrinter(*this, printer);
}

} // namespace report
