#pragma once
// The fonts of one PDF file. For each font of the report (FontSpec) the file fontconfig gives Qt
// for it, found through the font Qt itself resolves, and texts placed glyph by glyph where Qt's
// PDF engine places them: Qt draws at a whole pixel size of the layout's 1200 dpi, with each
// glyph's advance from its font engine and the kerning HarfBuzz finds, in 1/64 pixel. We shape
// with HarfBuzz at that size and take the advances from Qt's raw font, so positions match to the
// 1/64 pixel. A character the font lacks is drawn with the font fontconfig offers for it (as Qt
// falls back), or as the font's missing-glyph box when no font has it; the text still extracts as
// written.

#include "report/model/Style.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct hb_buffer_t;

namespace report::pdf {

class FontFace;
class PdfObjects;
class Deflate;

// Glyphs of one face, with the adjustment after each (thousandths of the font size, positive
// moves left) that puts the next glyph where shaping placed it.
struct GlyphRun {
    FontFace* face = nullptr;
    std::vector<quint16> glyphs;
    std::vector<float> adjustments;
};

struct ShapedText {
    std::vector<GlyphRun> runs;
    double widthMm = 0; // the advance of the whole text
};

class SizedFace;

// A report font as the PDF draws it. Sizes in millimetres.
struct TextFont {
    TextFont();
    ~TextFont();
    FontSpec spec;
    FontFace* face = nullptr;
    int pixelSize = 0; // at 1200 dpi, as Qt sizes the font
    double sizeMm = 0;
    double ascentMm = 0;
    double underlineMm = 0; // below the baseline
    double lineWidthMm = 0;
    double heightMm = 0;
    QColor color;
    bool underline = false;
    QHash<QString, ShapedText> shaped; // bounded cache
    std::vector<std::unique_ptr<SizedFace>> sized; // the faces its texts use, at its size
};

class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // The font `spec` (the report's font number `index`); made on first use.
    TextFont& font(int index, const FontSpec& spec);
    // `text` shaped in `font`, its glyphs marked as used.
    const ShapedText& shape(TextFont& font, const QString& text);

    // "/F0 12 0 R/F1 ..." for a resource dictionary; the numbers are reserved here and the fonts
    // written by writeAll().
    std::string resourceEntries(PdfObjects& objects);
    void writeAll(PdfObjects& objects, Deflate& deflate);

private:
    FontFace& face(const QString& file, int index);
    FontFace* fallbackFor(const FontSpec& spec, char32_t c);
    SizedFace& sized(TextFont& font, FontFace& face);
    void shapeRun(TextFont& font, FontFace& face, const QString& text, int from, int length, ShapedText& out);
    ShapedText shapeUncached(TextFont& font, const QString& text);

    std::vector<std::unique_ptr<TextFont>> fonts_; // by report font number
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<int> objects_; // the Type 0 font's number, by face
    QHash<quint64, FontFace*> fallbacks_; // by report font number and character
    hb_buffer_t* buffer_;
};

} // namespace report::pdf
