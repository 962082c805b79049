#pragma once
// Flows laid-out bands down pages: the page header at the top, the page footer at the bottom (its
// design height kept free), bands in between. A band that does not fit moves whole to the next
// page; only a band taller than a page, or rows that flow (a subreport's), are split between units. Fills page-number tokens and hands each finished page to the sink.
// Knows nothing of data or painting.

#include "report/layout/BandLayout.h"

#include <functional>

namespace report {

using PageSink = std::function<void(Page&& page)>;

class Paginator {
public:
    struct Hooks {
        std::function<BandLayout()> pageHeader;
        std::function<BandLayout()> pageFooter;
        std::function<void()> pageStarted; // after the page header: repeat group headers here
    };

    Paginator(const PageSetup& setup, float footerReserveMm, Hooks hooks, PageSink sink);

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Counting pages only: pages go to the sink numbered but without their items.
    void setCountOnly(bool on) { countOnly_ = on; }

    void start(); // opens page 1
    void place(BandLayout band);
    // Starts a new page unless `heightMm` still fits on this one or the page has no body yet.
    void ensureSpace(float heightMm);
    void newPage();
    void finish(); // closes the last page

    // True while the page holds nothing but its header and repeated group headers.
    bool pageIsFresh() const { return fresh_; }
    int pageCount() const { return count_; }
    float remainingMm() const { return bottomMm_ - yMm_; }

private:
    void put(const BandLayout& band, float yMm);
    void endPage();

    PageSetup setup_;
    float bottomMm_;
    Hooks hooks_;
    PageSink sink_;
    Page page_;
    float yMm_ = 0;
    int count_ = 0;
    float pageCapacityMm_ = 0; // body left below the headers of the page begun last
    bool fresh_ = true;
    bool automatic_ = false;
    bool countOnly_ = false;
};

} // namespace report
