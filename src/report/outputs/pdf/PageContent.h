#pragma once
// Turns a page's display list into PDF drawing operators: the one place that reads page items
// for the PDF. Texts are drawn as Qt draws them on the report's painter (baseline at the font's
// ascent below the box top, aligned by the shaped width, cut at the box's sides when wider), boxes
// and rules with flat caps and mitred joins, pictures stretched to their box. Text objects stay
// open across consecutive texts, and the font is set only when it changes.

#include "report/pages/Page.h"

#include <QString>
#include <vector>

namespace report::pdf {

class ContentStream;
class PdfFonts;
struct TextFont;
struct GlyphRun;

class PageContent {
public:
    PageContent(ContentStream& stream, PdfFonts& fonts, const PageResources& resources);

    // Page items, in order. Items that print the page count are not drawn: they are collected in
    // `lateItems` for a form drawn once the count is known; pictures used are collected in
    // `pictures` (indexes into the resources).
    void drawPage(const Page& page, std::vector<const PageItem*>& lateItems, std::vector<int>& pictures);
    // One text item showing `text`.
    void drawText(const PageItem& item, const QString& text);
    void finish(); // closes an open text object

private:
    void beginText();
    void endText();
    void drawGlyphs(const GlyphRun& run);
    void useShapeStyle(int index, bool& stroke, bool& fill);

    ContentStream& stream_;
    PdfFonts& fonts_;
    const PageResources& resources_;
    bool inText_ = false;
    int face_ = -1; // font resource in force
};

} // namespace report::pdf
