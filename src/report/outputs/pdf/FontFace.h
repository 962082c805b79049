#pragma once
// One font file as the PDF embeds it: the HarfBuzz face and font that shape text with it, the
// glyphs used so far and the characters each stands for, and, at the end, its objects: a Type 0
// font over a subset of the used glyphs (glyph ids kept, so pages can be written before the
// subset is made) of the kind its outlines are, a CIDFontType2 with a TrueType font program
// (glyf outlines) or a CIDFontType0 with an OpenType one (CFF outlines), its widths and a
// ToUnicode map.

#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

class QRawFont;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace report::pdf {

class PdfObjects;
class Deflate;

class FontFace {
public:
    // Opens `file` (face `index` of a collection); throws ReportError when it cannot be read.
    FontFace(const QString& file, int index, int resource);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const QString& file() const { return file_; }
    int faceIndex() const { return index_; }
    int resource() const { return resource_; } // "/F<resource>" in resource dictionaries
    hb_font_t* font() const { return font_; }
    double unitsPerEm() const { return upem_; }
    bool hasCharacter(char32_t c) const;
    // Whether the face can be drawn in a PDF at all: it has outlines (glyf or CFF; a colour
    // bitmap face has neither) and its licence lets them be embedded (OS/2 fsType not
    // "restricted", not "bitmap embedding only").
    bool embeddable() const { return outlines_ != Outlines::None && !restricted_; }
    bool restrictedLicence() const { return restricted_; }
    // Whether `raw` is drawn with this very face: the same header (whose checksum covers the whole
    // file), glyph count and advances. Another copy or version of the family, or a subset of it,
    // numbers or measures its glyphs otherwise.
    bool drawsAs(const QRawFont& raw) const;
    // The advance of glyph `id` without any positioning, in font units.
    int advance(unsigned id);

    // Records that glyph `id` is drawn for `text` (the first text seen for a glyph wins); returns
    // the text the glyph reads back as.
    const QString& use(unsigned id, const QChar* text, int length);
    bool used() const { return !used_.empty(); }

    // Writes the font's objects; `object` is the Type 0 font's number, reserved by the caller.
    void write(PdfObjects& objects, int object, Deflate& deflate) const;

private:
    enum class Outlines { None, TrueType, Cff };

    std::string subsetTag() const;
    std::string postScriptName() const;

    QString file_;
    int index_;
    int resource_;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    double upem_ = 1000;
    Outlines outlines_ = Outlines::None;
    bool restricted_ = false;
    std::vector<int> advances_; // by glyph id, -1 not yet asked
    std::unordered_map<unsigned, QString> used_; // glyph id -> the characters it stands for
};

} // namespace report::pdf
