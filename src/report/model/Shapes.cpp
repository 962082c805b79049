#include "report/model/Shapes.h"

namespace report {

Shape::Shape(QString name)
    : Component(std::move(name))
{
}

float Shape::layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const
{
    if (styleOwner_ != ctx.resources.id()) {
        styleIndex_ = ctx.resources.shapeStyle(style_);
        styleOwner_ = ctx.resources.id();
    }
    PageItem item;
    item.kind = PageItem::Rect;
    item.style = styleIndex_;
    item.xMm = float(originMm.x());
    item.yMm = float(originMm.y());
    item.widthMm = float(rectMm().width());
    item.heightMm = float(rectMm().height());
    out.fragments.push_back({ std::move(item), ctx.newUnit(), stretchWithParent() });
    return float(rectMm().height());
}

Line::Line(QString name, Position position)
    : Component(std::move(name))
    , position_(position)
{
}

float Line::layout(LayoutContext& ctx, QPointF originMm, BandLayout& out) const
{
    const QRectF& r = rectMm();
    PageItem item;
    item.kind = PageItem::Line;
    item.style = ctx.resources.shapeStyle({ color_, weightMm_, QColor() });
    const bool horizontal = position_ == Top || position_ == Bottom;
    // The rule is drawn centred on the edge, kept inside the box by half its weight.
    const double half = weightMm_ / 2;
    item.xMm = float(originMm.x() + (position_ == Right ? r.width() - half : position_ == Left ? half : 0));
    item.yMm = float(originMm.y() + (position_ == Bottom ? r.height() - half : position_ == Top ? half : 0));
    item.widthMm = horizontal ? float(r.width()) : 0;
    item.heightMm = horizontal ? 0 : float(r.height());
    out.fragments.push_back({ std::move(item), ctx.newUnit(), stretchWithParent() && !horizontal });
    return float(r.height());
}

} // namespace report
