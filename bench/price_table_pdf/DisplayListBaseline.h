#pragma once
// The fair baseline of the price-table benchmark: the pages the report engine made, drawn again
// with nothing but QPainter calls on a QPdfWriter. Every text is drawn with drawText at the same
// place in the same font (right and centred texts placed by their measured width), every cell and
// head box with drawRect in the same pen and fill, every rule with drawLine, the logo with
// drawImage. What the engine adds over it (reading rows, laying out bands, counting pages) is
// what the comparison measures.

#include "report/pages/Page.h"

#include <QPdfWriter>
#include <vector>

namespace bench {

// Draws `pages` of `document` on `writer` (already given its page layout and resolution), the
// first on the writer's current page.
void drawDocumentBare(const report::Document& document, const std::vector<report::Page>& pages, QPdfWriter& writer);

} // namespace bench
