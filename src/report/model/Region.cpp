/*
 * Attaching a region to a report also attaches every child it holds, so their lengths convert in
 * that report's units.
 */
#include "report/model/Region.h"

namespace report {

Region::Region(QString name)
    : Component(std::move(name))
{
}

void Region::attach(Report* report)
{
    Component::attach(report);
    children_.setReport(report);
}

} // namespace report
