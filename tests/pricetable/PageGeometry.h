#pragma once
// Checks over a generated report as it will be painted: texts wider than their box (cut at its
// sides when painted), texts that run into a border of a box or cell they stand in, and detail
// rows cut by a page break. Each returns one readable line per fault, empty when all is well.

#include "report/pages/Page.h"

#include <QStringList>

// Text items whose text is wider than their box.
QStringList clippedTexts(const report::Document& doc);

// Text items whose printed text comes closer than `clearMm` to a vertical border of a bordered
// box it overlaps.
QStringList textsOnBorders(const report::Document& doc, double clearMm);

// Rows of bordered, unfilled cells (the detail rows) whose first cell holds no text: the slice
// of a row cut by a page break, or the rest of it on the next page.
QStringList cutRows(const report::Document& doc);

// Headings `heading` with no whole detail row (one whose first cell holds a text) below them on
// their page.
QStringList headersAloneAtTheBottom(const report::Document& doc, const QString& heading);

// The texts printed inside the bordered, unfilled cells of the row whose first cell holds
// `firstText`, ordered by cell from left to right (the first line of each).
QStringList rowTexts(const report::Document& doc, const QString& firstText);
