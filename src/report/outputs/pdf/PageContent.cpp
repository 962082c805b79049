/*
 * Turns one laid-out page into PDF operators on a shared ContentStream, using PdfFonts to pick and
 * shape fonts and the page resources for shape styles and images. It tracks whether a text object
 * is open and which font resource is selected. Consecutive texts therefore share one BT/ET pair
 * and repeat Tf only when the face changes, and anything drawn outside text closes the text object
 * first. Texts carrying the page-count token are not drawn but handed back in lateItems, and each
 * image index drawn is listed once in pictures.
 */
#include "report/outputs/pdf/PageContent.h"

#include "report/outputs/pdf/ContentStream.h"
#include "report/outputs/pdf/FontFace.h"
#include "report/outputs/pdf/PdfFonts.h"

#include <algorithm>

namespace report::pdf {
namespace {
    // Half a dot at the layout's 1200 dpi: a text this much wider than its box still fits, as on
    // the painter.
    constexpr double kFitToleranceMm = 0.5 * 25.4 / 1200.0;
} // namespace

PageContent::PageContent(ContentStream& stream, PdfFonts& fonts, const PageResources& resources)
    : stream_(stream)
    , fonts_(fonts)
    , resources_(resources)
{
}

void PageContent::beginText()
{
    if (!inText_)
        stream_.beginText();
    inText_ = true;
}

void PageContent::endText()
{
    if (inText_)
        stream_.endText();
    inText_ = false;
}

void PageContent::finish() { endText(); }

void PageContent::drawText(const PageItem& item, const QString& text)
{
    if (text.isEmpty())
        return;
    TextFont& font = fonts_.font(item.style, resources_.fontAt(item.style));
    const ShapedText& shaped = fonts_.shape(font, text);
    const double width = shaped.widthMm;
    const double left = item.xMm;
    // yMm is the top of the item, so the baseline lies one ascent below it.
    const double baseline = item.yMm + font.ascentMm;
    double x = left;
    // Example: in a 50 mm box, a 30 mm text starts 20 mm from the left when right-aligned, and 10
    // mm from the left when centred.
    if (item.align == TextAlign::Right)
        x = left + item.widthMm - width;
    else if (item.align == TextAlign::Center)
        x = left + (item.widthMm - width) / 2;
    // Text wider than its box is cut at the box's sides, as a cell would.
    const bool clipped = !(item.align == TextAlign::Left && (item.flags & PageItem::FitsWidth))
        && width > item.widthMm + kFitToleranceMm;
    if (clipped) {
        endText();
        stream_.save();
        // The clip follows the box's sides but reaches one item height above the top and well
        // below it, so mainly horizontal overflow is cut.
        stream_.rect(left, item.yMm - item.heightMm, item.widthMm, 3.0 * item.heightMm + font.heightMm);
        stream_.clipToPath();
        face_ = -1;
        if (item.align == TextAlign::Left)
            x = left;
    }
    stream_.fillColor(font.color);
    beginText();
    // The font size is carried by the text matrix, and Tf always uses size 1, so one Tf per face
    // serves every size.
    stream_.textAt(font.sizeMm, x, baseline);
    for (const GlyphRun& run : shaped.runs) {
        if (run.face->resource() != face_) {
            face_ = run.face->resource();
            stream_.font(face_, 1);
        }
        drawGlyphs(run);
    }
    // The underline is a filled rectangle of the font's line width, centred on the underline
    // position and as wide as the shaped text.
    if (font.underline) {
        endText();
        stream_.rect(x, baseline + font.underlineMm - font.lineWidthMm / 2, width, font.lineWidthMm);
        stream_.fill();
    }
    if (clipped) {
        endText();
        stream_.restore();
        // restore() drops the font selected inside the clipped state, so -1 makes the next text
        // select its font again.
        face_ = -1;
    }
}

void PageContent::drawGlyphs(const GlyphRun& run)
{
    // Glyphs that read back otherwise than written are shown in a span of their own text.
    auto actual = run.actualTexts.begin();
    stream_.beginGlyphs();
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        if (actual != run.actualTexts.end() && actual->first == i) {
            stream_.endGlyphs();
            stream_.beginActualText(actual->text);
            stream_.beginGlyphs();
        }
        stream_.glyph(run.glyphs[i], run.adjustments[i]);
        // Closes the span after its last glyph, `count` glyphs from its first.
        if (actual != run.actualTexts.end() && actual->first + actual->count == i + 1) {
            stream_.endGlyphs();
            stream_.endMarkedContent();
            stream_.beginGlyphs();
            ++actual;
        }
    }
    stream_.endGlyphs();
}

void PageContent::useShapeStyle(int index, bool& stroke, bool& fill)
{
    const ShapeStyle& style = resources_.shapeStyleAt(index);
    stroke = style.penWidthMm > 0;
    // A pen width of zero means no stroke, and an invalid brush colour means no fill.
    fill = style.brushColor.isValid();
    if (stroke) {
        stream_.strokeColor(style.penColor);
        stream_.lineWidth(style.penWidthMm);
    }
    if (fill)
        stream_.fillColor(style.brushColor);
}

void PageContent::drawPage(const Page& page, std::vector<const PageItem*>& lateItems, std::vector<int>& pictures)
{
    stream_.flatCapsMiterJoins();
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Text:
            // The page-count text is drawn later by the caller, once the count is known.
            if (item.flags & PageItem::PageCountToken)
                lateItems.push_back(&item);
            else
                drawText(item, itemText(item, 0)); // no count in it: the text as laid out
            break;
        case PageItem::Rect: {
            bool stroke = false;
            bool fill = false;
            endText();
            useShapeStyle(item.style, stroke, fill);
            // A rectangle with neither a stroke nor a fill draws nothing.
            if (!stroke && !fill)
                break;
            stream_.rect(item.xMm, item.yMm, item.widthMm, item.heightMm);
            if (stroke && fill)
                stream_.fillAndStroke();
            else if (stroke)
                stream_.stroke();
            else
                stream_.fill();
            break;
        }
        case PageItem::Line: {
            bool stroke = false;
            bool fill = false;
            endText();
            useShapeStyle(item.style, stroke, fill);
            // A line is only ever stroked, so a style with a fill alone draws nothing.
            if (!stroke)
                break;
            stream_.moveTo(item.xMm, item.yMm);
            stream_.lineTo(item.xMm + item.widthMm, item.yMm + item.heightMm);
            stream_.stroke();
            break;
        }
        case PageItem::Image:
            if (resources_.imageAt(item.style).isNull())
                break;
            endText();
            stream_.save();
            // Maps the image's unit square onto the item box, flipping y so the picture stands
            // upright in the y-down space.
            stream_.transform(item.widthMm, 0, 0, -item.heightMm, item.xMm, item.yMm + item.heightMm);
            stream_.drawObject("Im", item.style);
            stream_.restore();
            // The restore also dropped the selected font.
            face_ = -1;
            // A linear search keeps first-use order and lists each image index once.
            if (std::find(pictures.begin(), pictures.end(), item.style) == pictures.end())
                pictures.push_back(item.style);
            break;
        }
    }
    // No text object stays open past the end of the page.
    endText();
}

} // namespace report::pdf
