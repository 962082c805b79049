/*
 * Opens one font face through HarfBuzz and answers what text drawing asks of it: which characters
 * it has, glyph advances, and whether Qt draws with this same face. It also records each glyph
 * used together with the text that glyph stands for. That record in used_ is the state the methods
 * share: use() fills it while pages are drawn, and subsetTag() and write() read it. write() turns
 * it into PDF objects: a compressed subset font program with the original glyph ids, a Type 0
 * font, its descendant CID font with widths, a font descriptor and a ToUnicode CMap. A glyph
 * recorded after write() is not in the subset it made.
 */
#include "report/outputs/pdf/FontFace.h"

#include "report/model/ReportError.h"
#include "report/outputs/pdf/Deflate.h"
#include "report/outputs/pdf/PdfObjects.h"
#include "report/outputs/pdf/PdfSyntax.h"

#include <QRawFont>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

namespace report::pdf {
namespace {
    // Big-endian 16-bit value at `offset` of a font table.
    quint16 tableWord(hb_blob_t* table, unsigned offset)
    {
        unsigned length = 0;
        const char* data = hb_blob_get_data(table, &length);
        // A read past the table's end gives 0. This includes an absent table, whose length is
        // zero.
        if (offset + 2 > length)
            return 0;
        return quint16((quint8(data[offset]) << 8) | quint8(data[offset + 1]));
    }

    bool hasTable(hb_face_t* face, hb_tag_t tag)
    {
        hb_blob_t* table = hb_face_reference_table(face, tag);
        // HarfBuzz returns an empty blob, not null, for a tag the face lacks, so the length alone
        // tells whether the table is present.
        const bool found = hb_blob_get_length(table) > 0;
        hb_blob_destroy(table);
        return found;
    }

    // OS/2 fsType: the licence forbids embedding (2, "restricted licence"), or allows bitmaps
    // only (0x200), which a PDF's outline font cannot carry.
    bool forbidsEmbedding(hb_face_t* face)
    {
        hb_blob_t* os2 = hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2'));
        // fsType is the 16-bit word at byte offset 8 of OS/2. A face without OS/2 reads 0 here,
        // which does not forbid embedding.
        const quint16 fsType = tableWord(os2, 8);
        hb_blob_destroy(os2);
        // Example: fsType 0x0002 or 0x0202 is refused by the low-nibble test, 0x0208 by the
        // bitmap-only bit, and 0x0008 passes.
        return (fsType & 0x000F) == 0x0002 || (fsType & 0x0200);
    }

    // The tables a PDF viewer needs from an embedded TrueType font; the rest is left out.
    constexpr hb_tag_t kDroppedTables[] = { HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
        HB_TAG('G', 'D', 'E', 'F'), HB_TAG('k', 'e', 'r', 'n'), HB_TAG('D', 'S', 'I', 'G'),
        HB_TAG('h', 'd', 'm', 'x'), HB_TAG('V', 'D', 'M', 'X'), HB_TAG('L', 'T', 'S', 'H'),
        HB_TAG('g', 'a', 's', 'p'), HB_TAG('P', 'C', 'L', 'T'), HB_TAG('J', 'S', 'T', 'F'),
        HB_TAG('m', 'e', 'r', 'g'), HB_TAG('m', 'e', 't', 'a'), HB_TAG('F', 'F', 'T', 'M') };
} // namespace

FontFace::FontFace(const QString& file, int index, int resource)
    : file_(file)
    , index_(index)
    , resource_(resource)
{
    // The _or_fail variant returns null on failure instead of an empty blob, which is what this
    // check relies on.
    blob_ = hb_blob_create_from_file_or_fail(file.toLocal8Bit().constData());
    if (!blob_)
        throw ReportError(QStringLiteral("Cannot read the font file %1").arg(file));
    face_ = hb_face_create(blob_, unsigned(index));
    // A face with no glyphs is refused here, for instance an index beyond the faces of a
    // collection. What was created so far is freed before the throw, because the destructor does
    // not run for a constructor that throws.
    if (hb_face_get_glyph_count(face_) == 0) {
        hb_face_destroy(face_);
        hb_blob_destroy(blob_);
        throw ReportError(QStringLiteral("The font file %1 holds no glyphs").arg(file));
    }
    upem_ = hb_face_get_upem(face_);
    // glyf is checked first, so a face holding both tables counts as TrueType.
    outlines_ = hasTable(face_, HB_TAG('g', 'l', 'y', 'f')) ? Outlines::TrueType
        : hasTable(face_, HB_TAG('C', 'F', 'F', ' '))        ? Outlines::Cff
                                                            : Outlines::None;
    restricted_ = forbidsEmbedding(face_);
    font_ = hb_font_create(face_);
    // A scale equal to units per em makes HarfBuzz return advances and metrics in font units.
    hb_font_set_scale(font_, int(upem_), int(upem_));
    // One slot per glyph, each starting at -1. advance() fills a slot the first time its glyph is
    // asked for.
    advances_.assign(hb_face_get_glyph_count(face_), -1);
}

FontFace::~FontFace()
{
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
}

bool FontFace::drawsAs(const QRawFont& raw) const
{
    // Only these three tables are compared, byte for byte. A table Qt returns empty counts as a
    // mismatch.
    for (const char* tag : { "head", "maxp", "hmtx" }) {
        const QByteArray drawn = raw.fontTable(tag);
        hb_blob_t* table = hb_face_reference_table(face_, HB_TAG(tag[0], tag[1], tag[2], tag[3]));
        unsigned length = 0;
        const char* data = hb_blob_get_data(table, &length);
        const bool same = !drawn.isEmpty() && QByteArrayView(data, length) == drawn;
        hb_blob_destroy(table);
        if (!same)
            return false;
    }
    return true;
}

bool FontFace::hasCharacter(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, c, &glyph);
}

int FontFace::advance(unsigned id)
{
    // An id at or beyond the face's glyph count has advance 0.
    if (id >= advances_.size())
        return 0;
    int& a = advances_[id];
    if (a < 0)
        a = hb_font_get_glyph_h_advance(font_, id);
    return a;
}

const QString& FontFace::use(unsigned id, const QChar* text, int length)
{
    // try_emplace leaves an existing entry as it is, so the first text recorded for a glyph stays.
    // Glyph 0 always keeps an empty text.
    auto [it, added] = used_.try_emplace(id);
    if (added && id != 0) // the missing-glyph box reads as nothing
        it->second = QString(text, length);
    return it->second;
}

std::string FontFace::subsetTag() const
{
    // Sorting makes the tag depend only on the set of glyphs used, not on the map's order.
    std::vector<unsigned> ids;
    for (const auto& [id, text] : used_)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    // The FNV constants hash the sorted ids. Six base-26 digits of the hash become the letters A
    // to Z of the subset prefix, so the same glyph set always gives the same tag.
    quint64 hash = 1469598103934665603ULL;
    for (const unsigned id : ids)
        hash = (hash ^ id) * 1099511628211ULL;
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

std::string FontFace::postScriptName() const
{
    char name[128] = {};
    unsigned size = sizeof name;
    // The buffer takes at most 127 bytes of the name plus its terminator. A face without a
    // PostScript name leaves the buffer empty.
    hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
    std::string result;
    // Bytes outside printable ASCII and PDF delimiters are dropped: "My Font(1)" becomes
    // "MyFont1".
    for (const char* c = name; *c; ++c) {
        // A PDF name: no spaces or delimiters.
        if (*c > 32 && *c < 127 && !std::strchr("()<>[]{}/%#", *c))
            result += *c;
    }
    // An empty result becomes "Font", so BaseFont is never an empty name.
    return result.empty() ? std::string("Font") : result;
}

void FontFace::write(PdfObjects& objects, int object, Deflate& deflate) const
{
    std::vector<unsigned> ids;
    ids.reserve(used_.size() + 1);
    for (const auto& [id, text] : used_)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());

    // The subset, glyph ids unchanged.
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        throw ReportError(QStringLiteral("Out of memory subsetting the font %1").arg(file_));
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    // Glyph 0 goes into the subset whether or not it was used.
    hb_set_add(glyphs, 0);
    for (const unsigned id : ids)
        hb_set_add(glyphs, id);
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : kDroppedTables)
        hb_set_add(dropped, tag);
    // The missing-glyph box keeps its outline: a character no font has shows as a box, as in Qt's files.
    hb_subset_input_set_flags(
        input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    hb_face_t* subset = hb_subset_or_fail(face_, input);
    hb_subset_input_destroy(input);
    if (!subset)
        throw ReportError(QStringLiteral("Cannot make a subset of the font %1").arg(file_));
    hb_blob_t* subsetBlob = hb_face_reference_blob(subset);
    unsigned subsetLength = 0;
    const char* subsetData = hb_blob_get_data(subsetBlob, &subsetLength);
    std::string compressed;
    deflate.compress(std::string_view(subsetData, subsetLength), compressed);
    hb_blob_destroy(subsetBlob);
    hb_face_destroy(subset);

    // Widths and metrics go to PDF's thousandths of an em. With 1024 units per em, an advance of
    // 512 becomes 500.
    const double scale = 1000.0 / upem_;
    const std::string name = subsetTag() + '+' + postScriptName();
    // Numbers are reserved first, so the Type 0 font can refer to objects that are written after
    // it.
    const int descendant = objects.reserve();
    const int descriptor = objects.reserve();
    const int fontFile = objects.reserve();
    const int toUnicode = objects.reserve();

    std::string& type0 = objects.begin(object);
    type0 += "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
    appendRef(type0, descendant);
    type0 += "]/ToUnicode ";
    appendRef(type0, toUnicode);
    type0 += ">>";
    objects.end();

    std::string& cid = objects.begin(descendant);
    const bool cff = outlines_ == Outlines::Cff;
    // A CFF font that is not CID-keyed takes the CIDs as glyph ids, as CIDToGIDMap/Identity does.
    cid += (cff ? "<</Type/Font/Subtype/CIDFontType0/BaseFont/" : "<</Type/Font/Subtype/CIDFontType2/BaseFont/") + name
        + "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    appendRef(cid, descriptor);
    // TrueType glyph ids reach the CIDs through CIDToGIDMap/Identity. The CFF branch writes no
    // map.
    cid += cff ? "/W[" : "/CIDToGIDMap/Identity/W[";
    // advance() fills the cache in advances_, which a const method can reach only through this
    // cast.
    auto* self = const_cast<FontFace*>(this); // advances are a cache
    // Consecutive ids share one W entry: ids 3, 4, 5 and 9 give "3[w3 w4 w5]9[w9]".
    for (size_t i = 0; i < ids.size();) {
        appendInt(cid, ids[i]);
        cid += '[';
        size_t j = i;
        do {
            if (j > i)
                cid += ' ';
            appendNumber(cid, self->advance(ids[j]) * scale);
            ++j;
        } while (j < ids.size() && ids[j] == ids[j - 1] + 1);
        cid += ']';
        i = j;
    }
    cid += "]>>";
    objects.end();

    hb_blob_t* head = hb_face_reference_table(face_, HB_TAG('h', 'e', 'a', 'd'));
    hb_font_extents_t extents {};
    hb_font_get_h_extents(font_, &extents);
    hb_position_t capHeight = 0;
    // When the face reports no cap height, the ascender is used.
    if (!hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight))
        capHeight = extents.ascender;
    // Any nonzero slant angle counts as italic. Flags 68 is nonsymbolic (4) plus italic (64).
    const bool italic = hb_style_get_value(font_, HB_STYLE_TAG_SLANT_ANGLE) != 0.0f;
    std::string& fd = objects.begin(descriptor);
    fd += "<</Type/FontDescriptor/FontName/" + name;
    fd += italic ? "/Flags 68/FontBBox[" : "/Flags 4/FontBBox[";
    // head holds xMin, yMin, xMax and yMax at offsets 36 to 42 as signed 16-bit font units, hence
    // the qint16 cast.
    for (const unsigned offset : { 36u, 38u, 40u, 42u }) {
        appendNumber(fd, qint16(tableWord(head, offset)) * scale);
        fd += offset == 42 ? "]" : " ";
    }
    hb_blob_destroy(head);
    fd += "/ItalicAngle ";
    appendNumber(fd, hb_style_get_value(font_, HB_STYLE_TAG_SLANT_ANGLE));
    fd += "/Ascent ";
    appendNumber(fd, extents.ascender * scale);
    fd += "/Descent ";
    appendNumber(fd, extents.descender * scale);
    fd += "/CapHeight ";
    appendNumber(fd, capHeight * scale);
    // StemV is always 80, whatever the face.
    fd += cff ? "/StemV 80/FontFile3 " : "/StemV 80/FontFile2 ";
    appendRef(fd, fontFile);
    fd += ">>";
    objects.end();

    // A TrueType program carries its uncompressed length as Length1. CFF outlines go as FontFile3
    // with subtype OpenType.
    std::string dictionary = cff ? "/Subtype/OpenType" : "/Length1 ";
    if (!cff)
        appendInt(dictionary, subsetLength);
    objects.stream(fontFile, dictionary, compressed, true);

    // ToUnicode: glyph id -> UTF-16, in blocks of at most 100 entries. The missing-glyph box maps
    // to nothing: the texts it stands for carry their own.
    std::vector<unsigned> mapped;
    // Glyphs with an empty text get no ToUnicode entry. Glyph 0 is one of them.
    for (const unsigned id : ids) {
        if (!used_.at(id).isEmpty())
            mapped.push_back(id);
    }
    std::string cmap = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                       "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // Entries are written in blocks of at most 100 bfchar lines: 250 mapped glyphs give blocks of
    // 100, 100 and 50.
    for (size_t i = 0; i < mapped.size(); i += 100) {
        const size_t n = std::min<size_t>(100, mapped.size() - i);
        appendInt(cmap, (long long)n);
        cmap += " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            cmap += '<';
            appendHex4(cmap, mapped[k]);
            cmap += "><";
            // Each UTF-16 code unit becomes four hex digits, so a character outside the BMP writes
            // eight.
            for (const QChar c : used_.at(mapped[k]))
                appendHex4(cmap, c.unicode());
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    // compress replaces the font program left in `compressed`, which has already been handed to
    // its stream.
    deflate.compress(cmap, compressed);
    objects.stream(toUnicode, {}, compressed, true);
}

} // namespace report::pdf
