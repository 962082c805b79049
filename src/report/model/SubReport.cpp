#include "report/model/SubReport.h"

#include "report/model/Report.h"

#include <utility>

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
    if (report)
        child_->setUnits(report->units());
}

float SubReport::layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const
{
    DataPipeline* const outer = ctx.pipeline;
    DataPipeline* const pipeline = child_->pipeline();
    ctx.pipeline = pipeline;
    float y = float(originMm.y());
    RowFlow flow;
    flow.firstUnit = ctx.lastUnit + 1;
    int titleUnit = 0;
    // A band never splits across pages; the title stays with the first row.
    const auto stack = [&](Band& band, int unit) {
        BandLayout b = band.print(ctx);
        const size_t from = out.fragments.size();
        for (Fragment& f : b.fragments)
            out.fragments.push_back(std::move(f));
        out.translate(from, float(originMm.x()), y);
        out.joinUnits(from, unit);
        y += b.heightMm;
        return b.heightMm;
    };
    try {
        const size_t titleFrom = out.fragments.size();
        titleUnit = ctx.newUnit();
        flow.headHeightMm = stack(child_->title(), titleUnit);
        for (size_t i = titleFrom; i < out.fragments.size(); ++i) {
            flow.head.push_back(out.fragments[i]);
            flow.head.back().item.yMm -= y - flow.headHeightMm;
        }
        if (pipeline) {
            for (pipeline->first(); !pipeline->eof(); pipeline->next())
                stack(child_->detail(), titleUnit ? std::exchange(titleUnit, 0) : ctx.newUnit());
        }
        stack(child_->summary(), ctx.newUnit());
    } catch (...) {
        ctx.pipeline = outer;
        throw;
    }
    flow.lastUnit = ctx.lastUnit;
    out.flows.push_back(std::move(flow));
    ctx.pipeline = outer;
    return y - float(originMm.y());
}

void SubReport::forEachNested(const std::function<void(Component&)>& visit)
{
    child_->forEachComponent(visit);
}

} // namespace report
