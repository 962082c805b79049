/*
 * Walks the owned components to attach them to a report, validate them and visit them depth first.
 */
#include "report/model/ComponentList.h"

namespace report {

// Stores the report so components added later attach to it too, and reattaches the existing ones.
void ComponentList::setReport(Report* report)
{
    report_ = report;
    for (auto& c : items_)
        c->attach(report);
}

void ComponentList::validate(const DataPipeline* pipeline) const
{
    for (const auto& c : items_)
        c->validate(pipeline);
}

void ComponentList::forEach(const std::function<void(Component&)>& visit) const
{
    for (const auto& c : items_) {
        // Each component is visited before its nested ones, so a region comes before its children.
        visit(*c);
        c->forEachNested(visit);
    }
}

} // namespace report
