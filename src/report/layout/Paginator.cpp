/*
 * Flows laid-out bands down pages, keeping the current page, a y cursor and the page count.
 * start() opens a page, places the page header and runs pageStarted. place() puts a band below the
 * cursor, or cuts it or moves it to a new page. endPage() puts the page footer at the bottom and
 * passes the page to the sink.
 */
#include "report/layout/Paginator.h"

namespace report {

Paginator::Paginator(const PageSetup& setup, float footerReserveMm, Hooks hooks, PageSink sink)
    : setup_(setup)
    , bottomMm_(float(setup.bodyBottomMm()) - footerReserveMm)
    , hooks_(std::move(hooks))
    , sink_(std::move(sink))
{
}

void Paginator::start()
{
    ++count_;
    page_ = Page();
    page_.number = count_;
    yMm_ = float(setup_.bodyTopMm());
    fresh_ = true;
    // While automatic_ holds, the header and repeated group headers are placed even when they do
    // not fit. They also leave the page fresh.
    automatic_ = true;
    if (hooks_.pageHeader) {
        const BandLayout header = hooks_.pageHeader();
        put(header, yMm_);
        yMm_ += header.heightMm;
    }
    if (hooks_.pageStarted)
        hooks_.pageStarted();
    automatic_ = false;
    // The capacity is what the body has left after the headers. place() uses it to tell a band
    // taller than a page from one that merely does not fit here.
    pageCapacityMm_ = remainingMm();
}

void Paginator::place(BandLayout band)
{
    // A band with no height and no fragments leaves no trace, not even ending freshness.
    if (band.heightMm <= 0 && band.fragments.empty())
        return;
    for (;;) {
        const float available = remainingMm();
        if (band.heightMm <= available + kEpsilonMm || (fresh_ && automatic_)) {
            put(band, yMm_);
            yMm_ += band.heightMm;
            fresh_ = fresh_ && automatic_;
            return;
        }
        // A band that fits on a page moves whole to the next one; only rows that flow from page
        // to page and bands taller than a page are cut, between their lines.
        const bool mayCut = fresh_ || !band.flows.empty() || band.heightMm > pageCapacityMm_ + kEpsilonMm;
        if (mayCut) {
            // When splitBand finds a cut, the first part stays here and the rest loops onto a new
            // page.
            if (auto parts = splitBand(band, available)) {
                put(parts->first, yMm_);
                fresh_ = false;
                newPage();
                band = std::move(parts->second);
                continue;
            }
        }
        if (fresh_) { // taller than a whole page and nothing to cut: print what fits
            put(band, yMm_);
            yMm_ += band.heightMm;
            fresh_ = false;
            return;
        }
        // A band that fits a page but not here moves whole. The next loop sees a fresh page.
        newPage();
    }
}

void Paginator::ensureSpace(float heightMm)
{
    // On a fresh page a new page would gain nothing, so nothing is done.
    if (!fresh_ && heightMm > remainingMm() + kEpsilonMm)
        newPage();
}

void Paginator::newPage()
{
    endPage();
    start();
}

void Paginator::finish() { endPage(); }

void Paginator::put(const BandLayout& band, float yMm)
{
    if (countOnly_)
        return;
    const float x = float(setup_.marginLeftMm);
    for (const Fragment& f : band.fragments) {
        PageItem item = f.item;
        item.xMm += x;
        item.yMm += yMm;
        // The page number is known now and %1 is filled in. The page-count token keeps its flag
        // and text.
        if (item.flags & PageItem::PageNumberToken) {
            item.text.replace(QLatin1String("%1"), QString::number(count_));
            item.flags &= ~PageItem::PageNumberToken;
        }
        page_.items.push_back(std::move(item));
    }
}

void Paginator::endPage()
{
    if (hooks_.pageFooter) {
        const BandLayout footer = hooks_.pageFooter();
        // The footer's bottom sits on the body bottom, whatever its height.
        put(footer, float(setup_.bodyBottomMm()) - footer.heightMm);
    }
    // Capacity is trimmed before the page leaves for the sink.
    page_.items.shrink_to_fit();
    sink_(std::move(page_));
}

} // namespace report
