#pragma once
// Qt's PDF engine as the oracle for our PDF writer: the same generated pages drawn through
// QPdfWriter with the report's painter, and checks that two PDF files show the same thing: the
// text of each page as `pdftotext -layout` reads it, and each page rendered at 100 dpi, where
// only anti-aliasing may differ. Also the file checks of our writer's output (qpdf, fonts).

#include "report/pages/Page.h"

#include <QString>

namespace testing_report {

// Draws `document` on a QPdfWriter at 1200 dpi, as the report's PDF was written before.
void writeWithQPdfWriter(const report::Document& document, const QString& path);
// Writes `document` with our PDF writer.
void writeWithPdfWriter(const report::Document& document, const QString& path);

// Pixels of a page rendering that may differ from every pixel around the same place in the other
// rendering (edges of glyphs anti-aliased apart).
constexpr int kPixelsAllowedPerPage = 12;

// The text of each page as `pdftotext -layout` reads it.
QStringList pdfPageTexts(const QString& file);

// Adds a failure for each page whose text or rendering differs; `what` names the report.
void expectSamePdf(const QString& oracle, const QString& ours, const QString& what);
// Adds a failure unless `qpdf --check` finds the file clean, poppler reads and renders it without
// a warning, every page hangs from the page tree, and every font is an embedded subset (six-letter
// prefix) with a ToUnicode map whose font program is of the kind its Subtype names.
void expectValidPdfWithSubsets(const QString& path);

} // namespace testing_report
