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

float Region::layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const
{
    const size_t from = out.fragments.size();
    const float height = std::max(float(rectMm().height()), children_.layout(ctx, originMm, out));
    // Cells inside a region span the region, not the band around it.
    out.finishFrames(from, float(originMm.y()) + height);
    for (size_t i = from; i < out.fragments.size(); ++i)
        out.fragments[i].frame = false;
    return height;
}

} // namespace report
