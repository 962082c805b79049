#pragma once
// Paints generated pages on any QPainter: screen, printer or PDF. Positions are millimetres times
// `pxPerMm`; fonts are sized so that a point stays 1/72 inch at that scale. Keeps the fonts and
// metrics it has made, and the widths of the texts it has drawn (codes, descriptions, units and
// values come back row after row), so one instance should paint many pages of one generation.

#include "report/pages/Page.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <memory>
#include <vector>

namespace report {

class PagePainter {
public:
    PagePainter(QPainter& painter, const PageResources& resources, double pxPerMm);

    void setPageCount(int pageCount) { pageCount_ = pageCount; }
    // Paints `page` with the paper's top-left corner at `originPx`.
    void paint(const Page& page, QPointF originPx = QPointF());
    // Where the characters [start, start + length) of the text item `item` are painted.
    QRectF textRect(const PageItem& item, int start, int length, QPointF originPx = QPointF());

private:
    struct FontSlot {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        QColor color;
        QHash<QString, qreal> widths;
    };
    FontSlot& font(int index);
    static qreal width(FontSlot& slot, const QString& text);
    void paintText(const PageItem& item, const QRectF& r);
    QRectF itemRect(const PageItem& item, QPointF originPx) const;
    double textLeft(const PageItem& item, const QRectF& r, qreal width) const;
    void usePen(int owner);

    QPainter& painter_;
    const PageResources& resources_;
    double pxPerMm_;
    double fontScale_;
    int pageCount_ = 0;
    std::vector<std::unique_ptr<FontSlot>> fonts_;
    int currentFont_ = -1;
    int currentPen_ = -1; // font index, or -2 - shape style
};

} // namespace report
