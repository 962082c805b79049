/*
 * Holds a report's fixed bands and its groups, and walks their components to find one by name,
 * validate against the pipeline, detect page-count variables and release data down through
 * subreports. Group bands are walked after the five fixed bands, in the order the groups were
 * added, with nested components included depth first.
 */
#include "report/model/Report.h"

#include "report/model/SubReport.h"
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
        // The walk cannot stop early, so the check on found keeps the first match when names
        // repeat.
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
        // A group fails validation when no pipeline is set or its break field is missing from it;
        // with no pipeline the message names an empty pipeline.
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
        // Any PageCount or PageNofM variable anywhere, nested ones included, makes this true.
        uses = uses
            || (v && (v->kind() == SystemVariable::PageCount || v->kind() == SystemVariable::PageNofM));
    });
    return uses;
}

void Report::setDeviceType(const QString& type)
{
    // A rejected type leaves the current device unchanged.
    if (type != device::Screen && type != device::Printer && type != device::PdfFile)
        throw ReportError(QStringLiteral("Unknown report device \"%1\"").arg(type));
    deviceType_ = type;
}

void Report::releaseData()
{
    if (pipeline_)
        pipeline_->release();
    forEachComponent([](Component& component) {
        // Each subreport releases its own pipeline and, through its own releaseData, those of its
        // subreports.
        if (auto* sub = dynamic_cast<SubReport*>(&component))
            sub->childReport().releaseData();
    });
}

} // namespace report
