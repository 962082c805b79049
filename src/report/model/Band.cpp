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

BandLayout Band::print(LayoutContext& ctx)
{
    if (beforePrint)
        beforePrint();
    BandLayout out;
    if (!visible_)
        return out;
    const float bottom = components_.layout(ctx, QPointF(0, 0), out);
    out.heightMm = dynamic_ ? bottom : float(heightMm_);
    out.finishFrames(0, out.heightMm);
    return out;
}

} // namespace report
