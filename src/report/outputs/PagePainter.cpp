/*
 * Draws a page's items in order on a QPainter, scaling millimetres by pxPerMm. It caches per font
 * index a QFont, its metrics, its colour and the text widths. Font, pen and brush change only when
 * an item's owner differs from the last one. Text placeholders are filled with the page count at
 * paint time, and textRect uses the same alignment as painting.
 */
#include "report/outputs/PagePainter.h"

#include <QPaintDevice>

namespace report {
namespace {
    // Widths kept per font; the table starts again when full, so that a long report of distinct
    // texts keeps a bounded number of them.
    constexpr qsizetype kWidthsPerFont = 16384;
} // namespace

// Turns report points into device points at this zoom; a 600 dpi printer painted at 600/25.4 px
// per mm gives 1, and a 96 dpi screen at twice 96/25.4 px per mm gives 2.
PagePainter::PagePainter(QPainter& painter, const PageResources& resources, double pxPerMm)
    : painter_(painter)
    , resources_(resources)
    , pxPerMm_(pxPerMm)
    , fontScale_(pxPerMm * kMmPerInch / painter.device()->logicalDpiY())
{
}

PagePainter::FontSlot& PagePainter::font(int index)
{
    // Slots are made lazily by resource index; the vector grows to the highest index seen, leaving
    // nulls in any gaps.
    if (index >= int(fonts_.size()))
        fonts_.resize(size_t(index) + 1);
    auto& slot = fonts_[size_t(index)];
    if (!slot) {
        slot = std::make_unique<FontSlot>();
        const FontSpec& spec = resources_.fontAt(index);
        slot->font = spec.toQFont(fontScale_);
        slot->metrics = std::make_unique<QFontMetricsF>(slot->font, painter_.device());
        slot->color = spec.color;
    }
    return *slot;
}

void PagePainter::usePen(int owner)
{
    if (currentPen_ == owner)
        return;
    currentPen_ = owner;
    if (owner >= 0) {
        painter_.setPen(font(owner).color);
        return;
    }
    // Negative owners encode shape styles as -2 - index, so -2 is style 0 and -3 is style 1; -1
    // stays free to mean nothing set yet.
    const ShapeStyle& style = resources_.shapeStyleAt(-2 - owner);
    if (style.penWidthMm > 0)
        painter_.setPen(
            QPen(style.penColor, style.penWidthMm * pxPerMm_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    else
        painter_.setPen(Qt::NoPen);
    painter_.setBrush(style.brushColor.isValid() ? QBrush(style.brushColor) : QBrush(Qt::NoBrush));
}

qreal PagePainter::width(FontSlot& slot, const QString& text)
{
    const auto found = slot.widths.constFind(text);
    if (found != slot.widths.constEnd())
        return *found;
    // At the limit the whole table is emptied rather than single entries evicted.
    if (slot.widths.size() >= kWidthsPerFont)
        slot.widths.clear();
    return *slot.widths.insert(text, slot.metrics->horizontalAdvance(text));
}

void PagePainter::paintText(const PageItem& item, const QRectF& r)
{
    FontSlot& f = font(item.style);
    if (currentFont_ != item.style) {
        painter_.setFont(f.font);
        currentFont_ = item.style;
    }
    usePen(item.style);
    const QString text = itemText(item, pageCount_);
    if (text.isEmpty())
        return;
    const qreal top = r.top() + f.metrics->ascent();
    // Left text already known to fit its box is drawn without being measured.
    if (item.align == TextAlign::Left && (item.flags & PageItem::FitsWidth)) {
        painter_.drawText(QPointF(r.left(), top), text);
        return;
    }
    const qreal width = PagePainter::width(f, text);
    const qreal x = textLeft(item, r, width);
    const QPointF baseline(x, top);
    // Half a pixel of slack keeps text that rounds just past its box from being clipped.
    if (width <= r.width() + 0.5) {
        painter_.drawText(baseline, text);
        return;
    }
    // Text wider than its box is cut at the box's sides, as a cell would.
    painter_.save();
    // The clip reaches one box height above and two below plus a line, so only the sides cut. Left
    // text starts at the box edge; other text keeps its aligned x, which lies left of the box when
    // the text overflows.
    painter_.setClipRect(
        QRectF(r.left(), r.top() - r.height(), r.width(), 3 * r.height() + f.metrics->height()));
    painter_.drawText(QPointF(item.align == TextAlign::Left ? r.left() : x, baseline.y()), text);
    painter_.restore();
}

double PagePainter::textLeft(const PageItem& item, const QRectF& r, qreal width) const
{
    if (item.align == TextAlign::Right)
        return r.right() - width;
    if (item.align == TextAlign::Center)
        return r.left() + (r.width() - width) / 2;
    return r.left();
}

QRectF PagePainter::itemRect(const PageItem& item, QPointF originPx) const
{
    return QRectF(originPx.x() + item.xMm * pxPerMm_, originPx.y() + item.yMm * pxPerMm_,
        item.widthMm * pxPerMm_, item.heightMm * pxPerMm_);
}

QRectF PagePainter::textRect(const PageItem& item, int start, int length, QPointF originPx)
{
    FontSlot& f = font(item.style);
    const QString text = itemText(item, pageCount_);
    const QRectF r = itemRect(item, originPx);
    // The run starts at the aligned text's left plus the advance of the characters before it; its
    // box is one font line high at the item's top.
    const qreal left = textLeft(item, r, width(f, text))
        + f.metrics->horizontalAdvance(text.left(start));
    return QRectF(left, r.top(), f.metrics->horizontalAdvance(text.mid(start, length)), f.metrics->height());
}

void PagePainter::paint(const Page& page, QPointF originPx)
{
    // Reset so the first item of every page sets its font and pen explicitly, whatever the painter
    // was left with.
    currentFont_ = -1;
    currentPen_ = -1;
    for (const PageItem& item : page.items) {
        const QRectF r = itemRect(item, originPx);
        switch (item.kind) {
        case PageItem::Text:
            paintText(item, r);
            break;
        case PageItem::Rect:
            usePen(-2 - item.style);
            painter_.drawRect(r);
            break;
        case PageItem::Line:
            usePen(-2 - item.style);
            painter_.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PageItem::Image:
            painter_.drawImage(r, resources_.imageAt(item.style));
            break;
        }
    }
}

} // namespace report
