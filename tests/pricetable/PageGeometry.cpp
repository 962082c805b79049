/*
 * Geometry checks for tests that read the pages of a generated document and return one message per
 * fault, or an empty list when there are none. A cell is a rectangle drawn with a pen and no fill.
 * A detail row is the set of cells sharing a top, rounded to 0.01 mm and ordered left to right. A
 * cell's text is the topmost non-empty text whose centre falls inside it. Widths come from
 * TextMeasure on the document's resources, and texts are resolved with the page count so they are
 * measured as printed.
 */
#include "PageGeometry.h"

#include "report/layout/TextMeasure.h"

#include <algorithm>
#include <map>

using report::PageItem;

namespace {

// Without this slack, rounding in the measured width would report text that only just fits.
constexpr double kToleranceMm = 0.01;

QString where(const report::Page& page, const QString& text)
{
    return QStringLiteral("page %1, \"%2\"").arg(page.number).arg(text);
}

// The horizontal extent of the text as painted.
std::pair<double, double> inkMm(const PageItem& item, double widthMm)
{
    // Example: an item at 10 mm, 20 mm wide, holding 8 mm of centred text, is painted from 16 to
    // 24 mm.
    switch (item.align) {
    case report::TextAlign::Right:
        return { item.xMm + item.widthMm - widthMm, item.xMm + item.widthMm };
    case report::TextAlign::Center:
        return { item.xMm + (item.widthMm - widthMm) / 2, item.xMm + (item.widthMm + widthMm) / 2 };
    default:
        return { item.xMm, item.xMm + widthMm };
    }
}

bool bordered(const report::Document& doc, const PageItem& item)
{
    // Filled rectangles count here as well, provided their pen has width.
    return item.kind == PageItem::Rect && doc.resources->shapeStyleAt(item.style).penWidthMm > 0;
}

bool isCell(const report::Document& doc, const PageItem& item)
{
    // An invalid brush colour means no fill, which tells a cell apart from a shaded band.
    return bordered(doc, item) && !doc.resources->shapeStyleAt(item.style).brushColor.isValid();
}

bool inside(const PageItem& text, const PageItem& cell)
{
    // Only the text's centre point is tested, with strict bounds, so a text centred exactly on an
    // edge is outside the cell.
    const double x = text.xMm + text.widthMm / 2, y = text.yMm + text.heightMm / 2;
    return x > cell.xMm && x < cell.xMm + cell.widthMm && y > cell.yMm && y < cell.yMm + cell.heightMm;
}

// The cells of each detail row of `page`, by the row's top, left to right.
std::map<int, std::vector<const PageItem*>> cellRows(const report::Document& doc, const report::Page& page)
{
    std::map<int, std::vector<const PageItem*>> rows;
    for (const PageItem& item : page.items)
        if (isCell(doc, item))
            rows[int(std::lround(item.yMm * 100))].push_back(&item);
    for (auto& [top, cells] : rows)
        std::sort(cells.begin(), cells.end(), [](const PageItem* a, const PageItem* b) { return a->xMm < b->xMm; });
    return rows;
}

const PageItem* firstTextIn(const report::Page& page, const PageItem& cell)
{
    const PageItem* found = nullptr;
    // Only strictly higher texts replace the one found, so on a tie the earlier item wins.
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Text && !item.text.isEmpty() && inside(item, cell)
            && (!found || item.yMm < found->yMm))
            found = &item;
    return found;
}

} // namespace

QStringList clippedTexts(const report::Document& doc)
{
    report::TextMeasure measure(*doc.resources);
    QStringList faults;
    for (const report::Page& page : doc.pages()) {
        for (const PageItem& item : page.items) {
            if (item.kind != PageItem::Text)
                continue;
            const QString text = report::itemText(item, doc.pageCount());
            const double width = measure.widthMm(item.style, text);
            // For example, in a 20 mm item, 20.005 mm passes while 20.02 mm is reported.
            if (width > item.widthMm + kToleranceMm)
                faults << where(page, text) + QStringLiteral(" needs %1 mm in %2 mm").arg(width).arg(item.widthMm);
        }
    }
    return faults;
}

QStringList textsOnBorders(const report::Document& doc, double clearMm)
{
    report::TextMeasure measure(*doc.resources);
    QStringList faults;
    for (const report::Page& page : doc.pages()) {
        for (const PageItem& text : page.items) {
            if (text.kind != PageItem::Text)
                continue;
            const QString t = report::itemText(text, doc.pageCount());
            if (t.isEmpty())
                continue;
            const auto [left, right] = inkMm(text, measure.widthMm(text.style, t));
            for (const PageItem& box : page.items) {
                // Boxes that only touch the text's band, without overlapping it vertically, are
                // skipped.
                if (!bordered(doc, box) || text.yMm + text.heightMm <= box.yMm
                    || text.yMm >= box.yMm + box.heightMm)
                    continue;
                for (const double edge : { double(box.xMm), double(box.xMm + box.widthMm) }) {
                    // A fault is any left or right edge within `clearMm` of the ink: with ink from
                    // 10 to 30 mm and 0.5 mm clearance, an edge at 30.3 mm is reported; `break`
                    // reports each box once.
                    if (edge > left - clearMm && edge < right + clearMm) {
                        faults << where(page, t) + QStringLiteral(" spans %1..%2 mm, a border at %3 mm")
                                                       .arg(left)
                                                       .arg(right)
                                                       .arg(edge);
                        break;
                    }
                }
            }
        }
    }
    return faults;
}

QStringList cutRows(const report::Document& doc)
{
    QStringList faults;
    for (const report::Page& page : doc.pages()) {
        for (const auto& [top, cells] : cellRows(doc, page)) {
            // A row counts as cut when its leftmost cell holds no text.
            if (!firstTextIn(page, *cells.front()))
                faults << QStringLiteral("page %1: a row %2 mm high at %3 mm without its first text")
                              .arg(page.number)
                              .arg(cells.front()->heightMm)
                              .arg(cells.front()->yMm);
        }
    }
    return faults;
}

QStringList headersAloneAtTheBottom(const report::Document& doc, const QString& heading)
{
    QStringList faults;
    for (const report::Page& page : doc.pages()) {
        const auto rows = cellRows(doc, page);
        for (const PageItem& item : page.items) {
            if (item.kind != PageItem::Text || item.text != heading)
                continue;
            // A heading passes when some row lower on the same page has text in its first cell;
            // the heading is matched on its raw text, without page-count resolution.
            const bool rowBelow = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
                return row.second.front()->yMm > item.yMm && firstTextIn(page, *row.second.front());
            });
            if (!rowBelow)
                faults << QStringLiteral("page %1 of %2 ends with \"%3\" at %4 mm")
                              .arg(page.number)
                              .arg(doc.pageCount())
                              .arg(heading)
                              .arg(item.yMm);
        }
    }
    return faults;
}

// Returns one entry per cell of the first row whose leftmost cell reads `firstText`, with "" for
// cells without text, or an empty list when no such row exists.
QStringList rowTexts(const report::Document& doc, const QString& firstText)
{
    for (const report::Page& page : doc.pages()) {
        for (const auto& [top, cells] : cellRows(doc, page)) {
            const PageItem* first = firstTextIn(page, *cells.front());
            if (!first || first->text != firstText)
                continue;
            QStringList texts;
            for (const PageItem* cell : cells) {
                const PageItem* t = firstTextIn(page, *cell);
                texts << (t ? t->text : QString());
            }
            return texts;
        }
    }
    return {};
}
