/*
 * Creates the child report under the component's own name, copies the parent's units into it on
 * attach, and lets component walks reach into it.
 */
#include "report/model/SubReport.h"

#include "report/model/Report.h"

namespace report {

SubReport::SubReport(QString name)
    : Component(name)
    , child_(std::make_unique<Report>(std::move(name)))
{
}

SubReport::~SubReport() = default;

void SubReport::attach(Report* report)
{
    Component::attach(report);
    // Detaching with null leaves the child's units as they were.
    if (report)
        child_->setUnits(report->units());
}

void SubReport::forEachNested(const std::function<void(Component&)>& visit)
{
    child_->forEachComponent(visit);
}

} // namespace report
