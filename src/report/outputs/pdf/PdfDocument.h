#pragma once
// A PDF file written page by page in one pass: each page's content is compressed on a thread of
// its own while the next page is laid out, then written, and nothing of it is kept, except the few texts that print the page
// count. Those ("Página 3 de %2") are drawn by a small form per page that is written at the end,
// when the count is known, with the caption's own alignment, so a right-aligned or centred
// caption is placed exactly. Fonts are embedded at the end as subsets of the glyphs used.
//
//   PdfDocument pdf(file, resources, setup, title, creator);
//   for each page: pdf.addPage(page);
//   pdf.finish();
//
// Throws ReportError (font files, device errors). The resources must outlive the document.

#include "report/pages/Page.h"

#include <QString>
#include <memory>

class QIODevice;

namespace report::pdf {

class PdfDocument {
public:
    PdfDocument(QIODevice& device, const PageResources& resources, const PageSetup& setup, const QString& title,
        const QString& creator);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void addPage(const Page& page);
    int pageCount() const;
    // Writes what waits for the page count, the fonts, the page tree and the cross-references.
    void finish();

private:
    struct State;
    std::unique_ptr<State> d_;
};

} // namespace report::pdf
