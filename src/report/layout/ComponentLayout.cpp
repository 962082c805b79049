/*
 * Turns a band's components into page items for the current row. printBand runs the band's handler
 * and skips hidden bands, then calls layOutComponents. That function visits each visible component
 * with a Placer, which appends fragments to a BandLayout and reports the height the component
 * used. Once all are placed, components designed below one that grew move down by that growth, and
 * the content bottom becomes a dynamic band's height. Regions recurse into layOutComponents, while
 * subreports swap the context's pipeline for their child report's and record a RowFlow of the
 * units they made.
 */
#include "report/layout/ComponentLayout.h"

#include "report/model/Band.h"
#include "report/model/PageSetup.h"
#include "report/model/ImageComponent.h"
#include "report/model/Region.h"
#include "report/model/Report.h"
#include "report/model/Shapes.h"
#include "report/model/SubReport.h"
#include "report/model/TextComponents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace report {
namespace {

    // The index `intern` gives, kept on the component for as long as `resources` live.
    template <typename Intern>
    quint16 cachedIndex(const Component& c, const PageResources& resources, Intern intern)
    {
        // The cache is keyed by the resources' id, so `intern` runs once per component for a given
        // PageResources. When another PageResources is used, the index is interned again instead
        // of reusing one that belongs elsewhere.
        if (c.layoutCache.owner != resources.id()) {
            c.layoutCache.index = intern();
            c.layoutCache.owner = resources.id();
        }
        return c.layoutCache.index;
    }

    // Both bits can be set: a text that prints both the page number and the page count gets
    // PageNumberToken | PageCountToken.
    quint8 pageTokenFlags(const TextComponent& text)
    {
        return quint8((text.printsPageNumber() ? PageItem::PageNumberToken : PageItem::NoFlags)
            | (text.printsPageCount() ? PageItem::PageCountToken : PageItem::NoFlags));
    }

    // Lays one component out with its top-left corner at `originMm` (band coordinates), appending
    // its items to `out`; `height` is what it takes, larger than designed when it stretches.
    class Placer : public ComponentVisitor {
    public:
        Placer(LayoutContext& ctx, QPointF originMm, BandLayout& out)
            : ctx_(ctx)
            , origin_(originMm)
            , out_(out)
        {
        }

        // Each visit sets this value, and layOutComponents reads it right after accept() to work
        // out the component's growth over its design height.
        float height = 0;

        void visit(TextComponent& text) override;
        void visit(Shape& shape) override;
        void visit(Line& line) override;
        void visit(ImageComponent& image) override;
        void visit(Region& region) override;
        void visit(SubReport& subReport) override;

    private:
        LayoutContext& ctx_;
        QPointF origin_;
        BandLayout& out_;
    };

    void Placer::visit(TextComponent& text)
    {
        const QRectF& r = text.rectMm();
        quint8 flags = pageTokenFlags(text);
        // When only counting pages, a single-line text is never evaluated because its height is
        // the design height whatever it says. A wrapping text is still read, because its line
        // count can change the band's height.
        QString value = ctx_.sizesOnly && !text.wordWrap() ? QString()
                                                           : text.text({ ctx_.pipeline, ctx_.printDateTime });
        const quint16 font
            = cachedIndex(text, ctx_.resources, [&] { return ctx_.resources.font(text.font()); });
        const auto item = [&](float y, float h, QString t) {
            PageItem i;
            i.kind = PageItem::Text;
            i.align = text.alignment();
            i.flags = flags;
            i.style = font;
            i.xMm = float(origin_.x());
            i.yMm = y;
            i.widthMm = float(r.width());
            i.heightMm = h;
            i.text = std::move(t);
            return i;
        };
        if (!text.wordWrap()) {
            // Line breaks become spaces so the single-line item stays on one line. "\r\n" is
            // replaced first so that "a\r\nb" gives "a b" and not "a  b".
            if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
                value.replace(QLatin1String("\r\n"), QLatin1String(" "));
                value.replace(QLatin1Char('\n'), QLatin1Char(' '))
                    .replace(QLatin1Char('\r'), QLatin1Char(' '));
            }
            out_.fragments.push_back(
                { item(float(origin_.y()), float(r.height()), std::move(value)), ctx_.newUnit(), false });
            height = float(r.height());
            return;
        }
        const QStringList lines = ctx_.measure.wrap(font, value, r.width());
        flags |= PageItem::FitsWidth;
        const float lineHeight = float(ctx_.measure.lineHeightMm(font));
        qsizetype count = lines.size();
        if (!text.stretches())
            count = std::clamp<qsizetype>(qsizetype(std::floor(r.height() / lineHeight + 0.01)), 1, count);
        // Each wrapped line gets its own fragment and unit, so a band can be cut between lines.
        for (qsizetype i = 0; i < count; ++i)
            out_.fragments.push_back(
                { item(float(origin_.y()) + float(i) * lineHeight, lineHeight, lines.at(i)), ctx_.newUnit(),
                    false });
        // With stretching, five 4 mm lines in a 10 mm box give a height of 20 mm, which is 10 mm
        // of growth for layOutComponents to push down.
        height
            = text.stretches() ? std::max(float(r.height()), float(count) * lineHeight) : float(r.height());
    }

    void Placer::visit(Shape& shape)
    {
        PageItem item;
        item.kind = PageItem::Rect;
        item.style
            = cachedIndex(shape, ctx_.resources, [&] { return ctx_.resources.shapeStyle(shape.style()); });
        item.xMm = float(origin_.x());
        item.yMm = float(origin_.y());
        item.widthMm = float(shape.rectMm().width());
        item.heightMm = float(shape.rectMm().height());
        // The fragment's last field is the frame flag, which the shape takes from
        // stretchWithParent. finishFrames(from, bottom) is applied at the enclosing region's
        // bottom and at the band's bottom.
        out_.fragments.push_back({ std::move(item), ctx_.newUnit(), shape.stretchWithParent() });
        height = float(shape.rectMm().height());
    }

    void Placer::visit(Line& line)
    {
        const QRectF& r = line.rectMm();
        const Line::Position position = line.position();
        PageItem item;
        item.kind = PageItem::Line;
        // The line's style is interned on every layout rather than cached on the component.
        item.style = ctx_.resources.shapeStyle({ line.color(), line.weightMm(), QColor() });
        const bool horizontal = position == Line::Top || position == Line::Bottom;
        // The rule is drawn centred on the edge, kept inside the box by half its weight.
        const double half = line.weightMm() / 2;
        // Example: a Right rule of weight 0.4 in a 20 mm wide box gets dx = 19.8, so its centre
        // sits 0.2 mm inside the edge.
        const double dx = position == Line::Right ? r.width() - half : position == Line::Left ? half : 0;
        const double dy = position == Line::Bottom ? r.height() - half : position == Line::Top ? half : 0;
        item.xMm = float(origin_.x() + dx);
        item.yMm = float(origin_.y() + dy);
        item.widthMm = horizontal ? float(r.width()) : 0;
        item.heightMm = horizontal ? 0 : float(r.height());
        out_.fragments.push_back(
            { std::move(item), ctx_.newUnit(), line.stretchWithParent() && !horizontal });
        height = float(r.height());
    }

    void Placer::visit(ImageComponent& image)
    {
        const QRectF box(origin_, image.rectMm().size());
        // A null image adds no item but still takes its design height.
        if (!image.source().isNull()) {
            // targetRectMm places the picture inside the design box at its origin, so the item may
            // be smaller than the box.
            const QRectF target = image.targetRectMm(box);
            PageItem item;
            item.kind = PageItem::Image;
            item.style = ctx_.resources.image(image.source());
            item.xMm = float(target.x());
            item.yMm = float(target.y());
            item.widthMm = float(target.width());
            item.heightMm = float(target.height());
            out_.fragments.push_back({ std::move(item), ctx_.newUnit(), false });
        }
        height = float(box.height());
    }

    void Placer::visit(Region& region)
    {
        const size_t from = out_.fragments.size();
        // Children are laid out at the region's own origin. The region keeps its design height
        // unless its content reaches lower.
        height = std::max(
            float(region.rectMm().height()), layOutComponents(region.components(), ctx_, origin_, out_));
        // Cells inside a region span the region, not the band around it.
        out_.finishFrames(from, float(origin_.y()) + height);
        // The band's later finishFrames(0, …) covers every fragment. Clearing the flag keeps these
        // fragments at the region bottom just set.
        for (size_t i = from; i < out_.fragments.size(); ++i)
            out_.fragments[i].frame = false;
    }

    void Placer::visit(SubReport& subReport)
    {
        Report& child = subReport.childReport();
        DataPipeline* const outer = ctx_.pipeline;
        DataPipeline* const pipeline = child.pipeline();
        // The child's bands must read the child's pipeline. The outer one is put back both on an
        // exception and after the summary.
        ctx_.pipeline = pipeline;
        float y = float(origin_.y());
        RowFlow flow;
        // The flow starts at the next unit number the context will hand out.
        flow.firstUnit = ctx_.lastUnit + 1;
        int titleUnit = 0;
        // A band never splits across pages; the title stays with the first row.
        const auto stack = [&](Band& band, int unit) {
            BandLayout b = printBand(band, ctx_);
            const size_t from = out_.fragments.size();
            for (Fragment& f : b.fragments)
                out_.fragments.push_back(std::move(f));
            out_.translate(from, float(origin_.x()), y);
            out_.joinUnits(from, unit);
            y += b.heightMm;
            return b.heightMm;
        };
        try {
            const size_t titleFrom = out_.fragments.size();
            titleUnit = ctx_.newUnit();
            flow.headHeightMm = stack(child.title(), titleUnit);
            for (size_t i = titleFrom; i < out_.fragments.size(); ++i) {
                flow.head.push_back(out_.fragments[i]);
                // After stack() y is past the title, so y - headHeightMm is the title's top.
                // Example: origin y 30 and a title of 8 give y = 38, and 30 is subtracted, which
                // leaves head items relative to the title.
                flow.head.back().item.yMm -= y - flow.headHeightMm;
            }
            if (pipeline) {
                for (pipeline->first(); !pipeline->eof(); pipeline->next())
                    stack(child.detail(), titleUnit ? std::exchange(titleUnit, 0) : ctx_.newUnit());
            }
            // The summary prints even when the child has no pipeline or no rows.
            stack(child.summary(), ctx_.newUnit());
        } catch (...) {
            ctx_.pipeline = outer;
            throw;
        }
        flow.lastUnit = ctx_.lastUnit;
        out_.flows.push_back(std::move(flow));
        ctx_.pipeline = outer;
        // The subreport's height is all it stacked, from its title top down to the end of its
        // summary.
        height = y - float(origin_.y());
    }

} // namespace

BandLayout printBand(Band& band, LayoutContext& ctx)
{
    // The handler runs before the visibility check, so it can hide the band for this row.
    if (band.beforePrint)
        band.beforePrint();
    BandLayout out;
    if (!band.isVisible())
        return out;
    const float bottom = layOutComponents(band.components(), ctx, QPointF(0, 0), out);
    // A dynamic band with no visible components gets height 0. A fixed band keeps its design
    // height even when stretched content reaches lower.
    out.heightMm = band.dynamicHeight() ? bottom : float(band.heightMm());
    // Framed fragments not already finished by a region extend to the band's final height.
    out.finishFrames(0, out.heightMm);
    return out;
}

float layOutComponents(const ComponentList& list, LayoutContext& ctx, QPointF originMm, BandLayout& out)
{
    // from is the index of the component's first fragment in `out`, and growth is negative when
    // the component used less than its design height.
    struct Placed {
        size_t from;
        float top;
        float designBottom;
        float height;
        float growth;
        float shift = 0;
    };
    std::vector<Placed> placed;
    placed.reserve(list.items().size());
    bool grew = false;
    for (const auto& c : list.items()) {
        if (!c->isVisible())
            continue;
        const QRectF& r = c->rectMm();
        const size_t from = out.fragments.size();
        Placer placer(ctx, originMm + r.topLeft(), out);
        c->accept(placer);
        const float height = placer.height;
        const float growth = height - float(r.height());
        // The shifting pass below runs only if some component grew by more than kEpsilonMm.
        grew = grew || growth > kEpsilonMm;
        placed.push_back({ from, float(r.top()), float(r.bottom()), height, growth });
    }
    if (grew) {
        // Components designed below a stretched one move down by its growth (and by its own shift).
        std::vector<size_t> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The stable sort keeps list order between components with the same design top.
        std::stable_sort(
            order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].top < placed[b].top; });
        // Each component, taken in design-top order, moves by the largest push from any component
        // above it whose design bottom is at or above its top. A push is that component's own
        // shift plus its positive growth. Example: A (0–10 mm) grows 5, so B at 12 shifts 5. If B
        // grew 3, then C at 20 shifts max(5, 5 + 3) = 8.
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
            // `placed` is in list order, the order fragments were appended, so component i owns
            // the fragments from its `from` up to the next component's `from`.
            const size_t to = i + 1 < placed.size() ? placed[i + 1].from : out.fragments.size();
            for (size_t f = placed[i].from; f < to; ++f)
                out.fragments[f].item.yMm += placed[i].shift;
        }
    }
    float bottom = 0;
    // The bottom is measured from the origin, using shifted tops and actual heights. It stays 0
    // when nothing was visible.
    for (const Placed& p : placed)
        bottom = std::max(bottom, p.top + p.shift + p.height);
    return bottom;
}

} // namespace report
