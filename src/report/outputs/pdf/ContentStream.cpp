/*
 * Appends PDF content operators as text to one growing string, which the writer takes through
 * data() or raw(). The colour setters compare each colour with the last one written and skip
 * repeats. clear() and restore() forget those colours, since a form or a restored state may be in
 * other colours. Glyphs are gathered into TJ arrays between beginGlyphs and endGlyphs, and a hex
 * string is opened and closed as the positioning adjustments require.
 */
#include "report/outputs/pdf/ContentStream.h"

#include "report/outputs/pdf/PdfSyntax.h"

#include <cmath>

namespace report::pdf {

void ContentStream::clear()
{
    out_.clear();
    // A form inherits the colours of whoever draws it: set them before the first use.
    stroke_ = fill_ = kUnknown;
}

void ContentStream::restore()
{
    out_ += "Q\n";
    // The colours in force before the matching save() are not tracked: set them again next time.
    stroke_ = fill_ = kUnknown;
}

void ContentStream::transform(double a, double b, double c, double d, double e, double f)
{
    for (const double v : { a, b, c, d, e, f }) {
        appendNumber(out_, v);
        out_ += ' ';
    }
    out_ += "cm\n";
}

void ContentStream::lineWidth(double width)
{
    appendNumber(out_, width);
    out_ += " w\n";
}

void ContentStream::color(const QColor& color, const char* op, QRgb& current)
{
    // Forcing alpha to 0xFF makes every tracked colour non-zero, so kUnknown never matches and the
    // first colour after a reset is always written. Any transparency in the colour is dropped.
    const QRgb rgb = color.rgb() | 0xFF000000u;
    if (rgb == current)
        return;
    current = rgb;
    for (const int c : { qRed(rgb), qGreen(rgb), qBlue(rgb) }) {
        // Components are written as fractions from 0 to 1: a red of 255 becomes 1, and 128 becomes
        // about 0.502.
        appendNumber(out_, c / 255.0);
        out_ += ' ';
    }
    out_ += op;
    out_ += '\n';
}

void ContentStream::strokeColor(const QColor& c) { color(c, "RG", stroke_); }
void ContentStream::fillColor(const QColor& c) { color(c, "rg", fill_); }

void ContentStream::rect(double x, double y, double width, double height)
{
    for (const double v : { x, y, width, height }) {
        appendNumber(out_, v);
        out_ += ' ';
    }
    out_ += "re\n";
}

void ContentStream::moveTo(double x, double y)
{
    appendNumber(out_, x);
    out_ += ' ';
    appendNumber(out_, y);
    out_ += " m\n";
}

void ContentStream::lineTo(double x, double y)
{
    appendNumber(out_, x);
    out_ += ' ';
    appendNumber(out_, y);
    out_ += " l\n";
}

void ContentStream::font(int resource, double size)
{
    out_ += "/F";
    appendInt(out_, resource);
    out_ += ' ';
    appendNumber(out_, size);
    out_ += " Tf\n";
}

void ContentStream::textAt(double size, double x, double y)
{
    appendNumber(out_, size);
    out_ += " 0 0 ";
    // The negative vertical scale turns glyphs upright in the caller's y-down space.
    appendNumber(out_, -size);
    out_ += ' ';
    appendNumber(out_, x);
    out_ += ' ';
    appendNumber(out_, y);
    out_ += " Tm\n";
}

void ContentStream::glyph(unsigned id, double adjustment)
{
    if (!open_) {
        out_ += '<';
        open_ = true;
    }
    appendHex4(out_, id);
    // Adjustments under 0.05 are left out, so neighbouring glyphs share one hex string. A larger
    // one closes the string after its glyph, and the next glyph opens a new one.
    if (std::fabs(adjustment) >= 0.05) {
        out_ += '>';
        open_ = false;
        appendNumber(out_, adjustment);
    }
}

void ContentStream::endGlyphs()
{
    // Nothing was written since beginGlyphs: drop its '[' so an empty array leaves no trace.
    if (out_.size() == arrayStart_) {
        out_.pop_back();
        return;
    }
    if (open_)
        out_ += '>';
    open_ = false;
    out_ += "]TJ\n";
}

void ContentStream::beginActualText(const QString& text)
{
    out_ += "/Span<</ActualText";
    appendTextString(out_, text);
    out_ += ">>BDC\n";
}

void ContentStream::drawObject(const char* prefix, int index)
{
    out_ += '/';
    out_ += prefix;
    appendInt(out_, index);
    out_ += " Do\n";
}

} // namespace report::pdf
