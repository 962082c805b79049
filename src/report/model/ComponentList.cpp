#include "report/model/ComponentList.h"

#include <algorithm>

namespace report {
namespace {
    constexpr float kEpsilonMm = 0.01f;
} // namespace

void ComponentList::setReport(Report* report)
{
    report_ = report;
    for (auto& c : items_)
        c->attach(report);
}

float ComponentList::layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const
{
    struct Placed {
        size_t from;
        float top;
        float designBottom;
        float height;
        float growth;
        float shift = 0;
    };
    std::vector<Placed> placed;
    placed.reserve(items_.size());
    bool grew = false;
    for (const auto& c : items_) {
        if (!c->isVisible())
            continue;
        const QRectF& r = c->rectMm();
        const size_t from = out.fragments.size();
        const float height = c->layout(ctx, originMm + r.topLeft(), out);
        const float growth = height - float(r.height());
        grew = grew || growth > kEpsilonMm;
        placed.push_back({ from, float(r.top()), float(r.bottom()), height, growth });
    }
    if (grew) {
        // Components designed below a stretched one move down by its growth (and by its own shift).
        std::vector<size_t> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(
            order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].top < placed[b].top; });
        for (size_t oi = 0; oi < order.size(); ++oi) {
            Placed& p = placed[order[oi]];
            for (size_t oj = 0; oj < oi; ++oj) {
                const Placed& above = placed[order[oj]];
                const float push = above.shift + std::max(0.0f, above.growth);
                if (push > kEpsilonMm && above.designBottom <= p.top + kEpsilonMm)
                    p.shift = std::max(p.shift, push);
            }
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            if (placed[i].shift <= 0)
                continue;
            const size_t to = i + 1 < placed.size() ? placed[i + 1].from : out.fragments.size();
            for (size_t f = placed[i].from; f < to; ++f)
                out.fragments[f].item.yMm += placed[i].shift;
        }
    }
    float bottom = 0;
    for (const Placed& p : placed)
        bottom = std::max(bottom, p.top + p.shift + p.height);
    return bottom;
}

void ComponentList::validate(const DataPipeline* pipeline) const
{
    for (const auto& c : items_)
        c->validate(pipeline);
}

void ComponentList::forEach(const std::function<void(Component&)>& visit) const
{
    for (const auto& c : items_) {
        visit(*c);
        c->forEachNested(visit);
    }
}

} // namespace report
