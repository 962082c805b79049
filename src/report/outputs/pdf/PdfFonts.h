#pragma once
// The fonts of one PDF file. For each font of the report (FontSpec) the very file Qt draws it
// with, found among the files fontconfig lists for its family, and texts placed glyph by glyph where Qt's
// PDF engine places them: Qt draws at a whole pixel size of the layout's 1200 dpi, with each
// glyph's advance from its font engine and the kerning HarfBuzz finds, in 1/64 pixel. We shape
// with HarfBuzz at that size and take the advances from Qt's raw font, so positions match to the
// 1/64 pixel. Texts are cut into directional runs by the Unicode bidirectional algorithm (the
// paragraph in the application's layout direction, as Qt's painter has it) and placed in visual
// order. A character the font lacks is drawn with the font fontconfig offers for it (as Qt falls
// back), or as the font's missing-glyph box when no font has it. Only faces a PDF can carry are
// used: outlines of TrueType or CFF, a licence that allows embedding. Every cluster extracts as
// written, where the glyphs' own map would read otherwise (a glyph met first in another text)
// through an /ActualText of its own; the missing-glyph box, controls and invisible characters
// extract as nothing, as from Qt's files.

#include "report/model/Style.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class QRawFont;
struct hb_buffer_t;
struct UBiDi;

namespace report::pdf {

class FontFace;
class PdfObjects;
class Deflate;

// Glyphs [first, first + count) of a run that read back as `text`.
struct ActualText {
    quint32 first = 0;
    quint32 count = 0;
    QString text;
};

// Glyphs of one face in visual order, with the adjustment after each (thousandths of the font
// size, positive moves left) that puts the next glyph where shaping placed it.
struct GlyphRun {
    FontFace* face = nullptr;
    std::vector<quint16> glyphs;
    std::vector<float> adjustments;
    std::vector<ActualText> actualTexts; // in glyph order, not overlapping
};

struct ShapedText {
    std::vector<GlyphRun> runs;
    double widthMm = 0; // the advance of the whole text
    int width64 = 0; // the same in 1/64 of a layout dot
};

class SizedFace;

// A report font as the PDF draws it. Sizes in millimetres.
struct TextFont {
    TextFont();
    ~TextFont();
    FontSpec spec;
    FontFace* face = nullptr;
    // `face` stands in for the one Qt draws with, which cannot be embedded or is no file fontconfig
    // lists (a Type 1 font, one read from memory), and places its glyphs with its own advances.
    bool substitute = false;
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
    // The file of the face Qt draws `raw` with, among those fontconfig lists for its family: Qt
    // and fontconfig need not take the same one where two files hold a family (an application
    // font and an installed one, a newer copy in the user's folder, an OpenType and a Type 1
    // version). Where none is, fontconfig's nearest file a PDF can carry, with `standIn` set.
    FontFace* faceDrawing(const QRawFont& raw, bool& standIn);
    FontFace* fallbackFor(const FontSpec& spec, char32_t c);
    FontFace& faceFor(TextFont& font, char32_t c, FontFace* current);
    SizedFace& sized(TextFont& font, FontFace& face);
    void shapeRun(TextFont& font, FontFace& face, const QString& text, int from, int length, bool rightToLeft,
        ShapedText& out);
    void shapeDirectionalRun(TextFont& font, const QString& text, int from, int length, bool rightToLeft, ShapedText& out);
    ShapedText shapeUncached(TextFont& font, const QString& text);

    std::vector<std::unique_ptr<TextFont>> fonts_; // by report font number
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<int> objects_; // the Type 0 font's number, by face
    QHash<quint64, FontFace*> fallbacks_; // by report font number and character
    hb_buffer_t* buffer_;
    UBiDi* bidi_;
};

} // namespace report::pdf
