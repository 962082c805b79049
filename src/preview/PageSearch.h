#pragma once
// Finding a text in every page of a generated report the way people search: letters match
// whatever their case and accents ("joao" finds "JOÃO"). Reads the pages' display lists and
// never renders a page. Hits are counted page by page as pages arrive, so a search may start
// while the report is still being generated; the hits of one page are listed on demand, so
// memory stays at one number per page. User-interface thread only.

#include "report/pages/Page.h"

#include <vector>

namespace preview {

// `text` with every UTF-16 unit folded to lower case without accents; the result has the same
// length as `text`, so positions in it are positions in `text`.
QString foldForSearch(const QString& text);

// One occurrence on a page: the text item (index into Page::items) and where in its shown text.
struct PageHit {
    int item = 0;
    int start = 0;
    int length = 0;
};

class PageSearch {
public:
    // Starts a new search; an empty text finds nothing.
    void setText(const QString& text);
    const QString& text() const { return text_; }

    // Counts the hits of the pages of `document` not counted yet. `pageCount` is the number
    // that page-count texts show ("Página 3 de 17"), 0 while it is not known.
    void update(const report::Document& document, int pageCount);
    int pagesCounted() const { return int(before_.size()) - 1; }

    int count() const { return before_.back(); } // hits in the pages counted
    int countOnPage(int page) const; // page from 1
    int firstOnPage(int page) const; // index of the page's first hit among all hits
    int pageOfHit(int index) const; // the page holding hit `index` (from 0)

    // The hits on `page` of `document`, in display order.
    std::vector<PageHit> hitsOn(const report::Document& document, int page, int pageCount) const;

private:
    QString text_;
    QString folded_;
    std::vector<int> before_ { 0 }; // before_[p]: hits on pages 1..p
};

} // namespace preview
