/*
 * Builds bands and reads and writes their height in the report's units, stored in millimetres and
 * converted through the owning report on each call.
 */
#include "report/model/Band.h"

#include "report/model/Report.h"

namespace report {

Band::Band(Report* report, BandKind kind)
    : report_(report)
    , kind_(kind)
    , components_(report)
{
}

double Band::height() const { return fromMm(heightMm_, report_->units()); }

void Band::setHeight(double value) { heightMm_ = toMm(value, report_->units()); }

} // namespace report
