#include "report/outputs/pdf/PdfFonts.h"

#include "report/model/PageSetup.h"
#include "report/model/ReportError.h"
#include "report/outputs/pdf/FontFace.h"
#include "report/outputs/pdf/PdfObjects.h"
#include "report/outputs/pdf/PdfSyntax.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QRawFont>
#include <QSet>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>

namespace report::pdf {
namespace {
    constexpr qsizetype kShapedPerFont = 4096; // texts kept shaped per font, a few hundred bytes each
    // Qt's painter puts a tab's next character on the next multiple of 80 pixels at 96 dpi from
    // the text's start (QTextOption's default tab stop distance), here in 1/64 dot.
    constexpr int kTabStop64 = int(80 * kLayoutDpi / 96) * 64;
    constexpr QChar kSpace = u' ';

    // The family of the face Qt chose, without the " [foundry]" Qt adds where foundries share it.
    QByteArray familyOf(const QRawFont& raw)
    {
        QString family = raw.familyName();
        if (family.endsWith(u']')) {
            const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
            if (bracket > 0)
                family.truncate(bracket);
        }
        return family.toUtf8();
    }

    // A fontconfig pattern for the face Qt chose: its family, weight and slant.
    FcPattern* patternFor(const QRawFont& raw)
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyOf(raw).constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(raw.weight()));
        FcPatternAddInteger(pattern, FC_SLANT, raw.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        return pattern;
    }

    // The file and face index of `font` when it is a file a PDF can carry: TrueType or OpenType,
    // not Type 1 or a bitmap format (which fontconfig also lists, as for ghostscript's fonts).
    bool fileOf(FcPattern* font, QString& file, int& index)
    {
        FcChar8* format = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch
            || (std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0
                && std::strcmp(reinterpret_cast<const char*>(format), "CFF") != 0)
            || FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
            return false;
        file = QString::fromUtf8(reinterpret_cast<const char*>(path));
        index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return true;
    }

    bool hasFamily(FcPattern* font, const QByteArray& family)
    {
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (family.compare(reinterpret_cast<const char*>(name), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    QRawFont rawFontOf(const FontSpec& spec) { return QRawFont::fromFont(spec.toQFont()); }

    // Says once per process, for each font file, that its licence keeps it out of PDF files.
    void warnRestricted(const QString& file, const QString& family)
    {
        static QMutex mutex;
        static QSet<QString> warned;
        const QMutexLocker lock(&mutex);
        if (warned.contains(file))
            return;
        warned.insert(file);
        qWarning().noquote() << QStringLiteral("A licença da fonte %1 (%2) não permite embuti-la em PDF: o texto usa "
                                               "outra fonte. / The licence of the font %1 does not allow embedding "
                                               "it: the PDF uses another font.")
                                    .arg(family, file);
    }

    // Characters drawn as nothing that read back as nothing from Qt's files: controls and
    // default-ignorable ones (joiners, direction marks, soft hyphens).
    bool invisible(char32_t c)
    {
        if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x34F && c != 0xAD))
            return false; // the usual letters, digits and signs, without a look-up
        return c < 0x20 || (c >= 0x7F && c < 0xA0) || u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }

    // `written` without its invisible characters: `written` itself when it has none (the usual
    // case, checked without a look-up below U+034F), else the visible ones collected in `visible`.
    QStringView visiblePart(QStringView written, QString& visible)
    {
        const bool plain = std::all_of(written.begin(), written.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x34F && u != 0xAD);
        });
        if (plain)
            return written;
        for (const char32_t c : written.toUcs4()) {
            if (!invisible(c))
                visible += QStringView(QChar::fromUcs4(c));
        }
        return visible;
    }
} // namespace

// A face at one font's pixel size: HarfBuzz shapes at that size in 1/64 pixel, and Qt's raw font
// gives the advances Qt's engine uses.
class SizedFace {
public:
    SizedFace(FontFace& face, int pixelSize, QRawFont raw)
        : face_(face)
        , font_(hb_font_create_sub_font(face.font()))
        , raw_(std::move(raw))
    {
        hb_font_set_scale(font_, pixelSize * 64, pixelSize * 64);
        raw_.setPixelSize(pixelSize);
    }
    ~SizedFace() { hb_font_destroy(font_); }
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;

    FontFace& face() const { return face_; }
    hb_font_t* font() const { return font_; }
    // Qt's advance of glyph `id`, in 1/64 pixel.
    int advance(unsigned id)
    {
        if (id >= advances_.size())
            advances_.resize(id + 1, -1);
        int& a = advances_[id];
        if (a < 0) {
            const QList<QPointF> advances = raw_.advancesForGlyphIndexes(QList<quint32> { id });
            a = advances.isEmpty() ? 0 : qRound(advances.first().x() * 64);
        }
        return a;
    }

private:
    FontFace& face_;
    hb_font_t* font_;
    QRawFont raw_;
    std::vector<int> advances_;
};

TextFont::TextFont() = default;
TextFont::~TextFont() = default;

PdfFonts::PdfFonts()
    : buffer_(hb_buffer_create())
    , bidi_(ubidi_open())
{
    FcInit();
}

PdfFonts::~PdfFonts()
{
    ubidi_close(bidi_);
    hb_buffer_destroy(buffer_);
}

FontFace& PdfFonts::face(const QString& file, int index)
{
    for (const auto& f : faces_) {
        if (f->file() == file && f->faceIndex() == index)
            return *f;
    }
    faces_.push_back(std::make_unique<FontFace>(file, index, int(faces_.size())));
    return *faces_.back();
}

TextFont& PdfFonts::font(int index, const FontSpec& spec)
{
    if (index < int(fonts_.size()) && fonts_[size_t(index)])
        return *fonts_[size_t(index)];
    if (index >= int(fonts_.size()))
        fonts_.resize(size_t(index) + 1);
    const QRawFont raw = rawFontOf(spec);
    auto font = std::make_unique<TextFont>();
    font->spec = spec;
    font->face = faceDrawing(raw, font->substitute);
    if (!font->face)
        throw ReportError(QStringLiteral("No font file for the font %1").arg(spec.family));
    if (!font->face->embeddable()) {
        if (font->face->restrictedLicence())
            warnRestricted(font->face->file(), raw.familyName());
        font->face = fallbackFor(spec, U'A');
        font->substitute = true;
        if (!font->face)
            throw ReportError(QStringLiteral("No font that a PDF can embed for the font %1").arg(spec.family));
    }
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(kLayoutDpi / 0.0254 + 0.5);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF metrics(spec.toQFont(), &device);
    font->pixelSize = qRound(spec.sizePt * kLayoutDpi / 72.0);
    font->sizeMm = font->pixelSize * kMmPerLayoutDot;
    font->ascentMm = metrics.ascent() * kMmPerLayoutDot;
    font->underlineMm = metrics.underlinePos() * kMmPerLayoutDot;
    font->lineWidthMm = metrics.lineWidth() * kMmPerLayoutDot;
    font->heightMm = metrics.height() * kMmPerLayoutDot;
    font->color = spec.color;
    font->underline = spec.underline;
    fonts_[size_t(index)] = std::move(font);
    return *fonts_[size_t(index)];
}

FontFace* PdfFonts::faceDrawing(const QRawFont& raw, bool& standIn)
{
    FcPattern* pattern = patternFor(raw);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    const QByteArray family = familyOf(raw);
    FontFace* nearest = nullptr;
    FontFace* drawing = nullptr;
    // fontconfig sorts the family's own files first; past the nearest file, only those are tried.
    for (int i = 0; set && i < set->nfont && !drawing; ++i) {
        QString file;
        int index = 0;
        const bool ofFamily = hasFamily(set->fonts[i], family);
        if ((nearest && !ofFamily) || !fileOf(set->fonts[i], file, index))
            continue;
        FontFace& candidate = face(file, index);
        if (!nearest)
            nearest = &candidate;
        if (ofFamily && candidate.drawsAs(raw))
            drawing = &candidate;
    }
    if (set)
        FcFontSetDestroy(set);
    standIn = !drawing;
    return drawing ? drawing : nearest;
}

FontFace* PdfFonts::fallbackFor(const FontSpec& spec, char32_t c)
{
    const quint64 key = (quint64(qHash(spec.family) ^ (spec.bold ? 1 : 0) ^ (spec.italic ? 2 : 0)) << 32) | c;
    const auto known = fallbacks_.constFind(key);
    if (known != fallbacks_.constEnd())
        return *known;
    FontFace* chosen = nullptr;
    FcPattern* pattern = patternFor(rawFontOf(spec));
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    for (int i = 0; set && i < set->nfont && !chosen; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch
            || !FcCharSetHasChar(charset, c))
            continue;
        QString file;
        int index = 0;
        if (fileOf(set->fonts[i], file, index)) {
            FontFace& candidate = face(file, index);
            if (candidate.embeddable() && candidate.hasCharacter(c))
                chosen = &candidate;
        }
    }
    if (set)
        FcFontSetDestroy(set);
    fallbacks_.insert(key, chosen);
    return chosen;
}

SizedFace& PdfFonts::sized(TextFont& font, FontFace& face)
{
    for (const auto& f : font.sized) {
        if (&f->face() == &face)
            return *f;
    }
    QRawFont raw = &face == font.face && !font.substitute ? rawFontOf(font.spec)
                                      : QRawFont(face.file(), font.pixelSize, QFont::PreferNoHinting);
    font.sized.push_back(std::make_unique<SizedFace>(face, font.pixelSize, std::move(raw)));
    return *font.sized.back();
}

FontFace& PdfFonts::faceFor(TextFont& font, char32_t c, FontFace* current)
{
    FontFace& primary = *font.face;
    // Invisible characters go with the text around them, and so do combining marks where that
    // face has them.
    if (invisible(c) || (QChar::isMark(c) && current && current->hasCharacter(c)))
        return current ? *current : primary;
    if (primary.hasCharacter(c))
        return primary;
    FontFace* fallback = fallbackFor(font.spec, c);
    return fallback ? *fallback : primary;
}

void PdfFonts::shapeRun(TextFont& font, FontFace& face, const QString& text, int from, int length, bool rightToLeft,
    ShapedText& out)
{
    SizedFace& sizedFace = sized(font, face);
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), unsigned(from),
        length);
    hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(sizedFace.font(), buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    GlyphRun run;
    run.face = &face;
    run.glyphs.reserve(count);
    run.adjustments.reserve(count);
    const double unitsToThousandths = 1000.0 / face.unitsPerEm();
    const double sixtyFourthsToThousandths = 1000.0 / (64.0 * font.pixelSize);
    // The characters a cluster stands for: from its start up to the next cluster's start in the
    // text. Clusters grow along a left-to-right run and fall along a right-to-left one, so the
    // next cluster is the one after it or before it in the glyphs' (visual) order.
    const auto clusterEnd = [&](unsigned firstGlyph, unsigned pastGlyph) {
        if (!rightToLeft)
            return pastGlyph < count ? int(info[pastGlyph].cluster) : from + length;
        return firstGlyph > 0 ? int(info[firstGlyph - 1].cluster) : from + length;
    };
    // Qt draws a tab as blank space up to the next tab stop (the space glyph here), and a
    // carriage return as nothing.
    hb_codepoint_t space = 0;
    hb_font_get_nominal_glyph(sizedFace.font(), ' ', &space);
    int advances = 0; // 1/64 pixel
    for (unsigned i = 0; i < count;) {
        const unsigned cluster = info[i].cluster;
        bool box = false;
        unsigned past = i;
        for (; past < count && info[past].cluster == cluster; ++past)
            box = box || info[past].codepoint == 0;
        const QStringView written = QStringView(text).sliced(cluster, clusterEnd(i, past) - int(cluster));
        const QChar character = written.front();
        const bool tab = character == u'\t';
        QString shown; // what the cluster reads back as, when not the written text
        const QStringView readBack = box ? QStringView() : tab ? QStringView(&kSpace, 1) : visiblePart(written, shown);
        const auto first = quint32(run.glyphs.size());
        bool readsAsWritten = true; // whether the glyphs' own map gives readBack
        qsizetype matched = 0;
        for (; i < count && info[i].cluster == cluster; ++i) {
            if (character == u'\r')
                continue; // drawn as nothing
            const unsigned id = tab ? space : info[i].codepoint;
            // The cluster's text goes with its first glyph.
            const QString& mapped = face.use(id, readBack.data(), quint32(run.glyphs.size()) == first ? int(readBack.size()) : 0);
            readsAsWritten = readsAsWritten && matched + mapped.size() <= readBack.size()
                && readBack.sliced(matched, mapped.size()) == mapped;
            matched += mapped.size();
            const int x = out.width64 + advances;
            // Qt's advance plus what shaping adds to the glyph's own (kerning).
            const int kerning = pos[i].x_advance - hb_font_get_glyph_h_advance(sizedFace.font(), id);
            const int advance = tab ? (x / kTabStop64 + 1) * kTabStop64 - x : sizedFace.advance(id) + kerning;
            advances += advance;
            run.glyphs.push_back(quint16(id));
            run.adjustments.push_back(
                float(face.advance(id) * unitsToThousandths - advance * sixtyFourthsToThousandths));
        }
        if (!readsAsWritten || matched != readBack.size())
            run.actualTexts.push_back({ first, quint32(run.glyphs.size()) - first, readBack.toString() });
    }
    out.width64 += advances;
    out.widthMm = out.width64 / 64.0 * kMmPerLayoutDot;
    out.runs.push_back(std::move(run));
}

void PdfFonts::shapeDirectionalRun(
    TextFont& font, const QString& text, int from, int length, bool rightToLeft, ShapedText& out)
{
    // Runs of characters that one face draws, in the text's order: the report's font where it
    // has them.
    struct FaceRun {
        FontFace* face;
        int from;
        int length;
    };
    std::vector<FaceRun> runs;
    const int end = from + length;
    for (int i = from; i < end;) {
        char32_t c = text.at(i).unicode();
        int step = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < end && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            step = 2;
        }
        FontFace& f = faceFor(font, c, runs.empty() ? nullptr : runs.back().face);
        if (runs.empty() || runs.back().face != &f)
            runs.push_back({ &f, i, 0 });
        runs.back().length += step;
        i += step;
    }
    // Right to left, the last run is the leftmost.
    if (rightToLeft)
        std::reverse(runs.begin(), runs.end());
    for (const FaceRun& run : runs)
        shapeRun(font, *run.face, text, run.from, run.length, rightToLeft, out);
}

ShapedText PdfFonts::shapeUncached(TextFont& font, const QString& text)
{
    ShapedText shaped;
    const int size = int(text.size());
    UErrorCode error = U_ZERO_ERROR;
    const UBiDiLevel paragraph = QGuiApplication::layoutDirection() == Qt::RightToLeft ? 1 : 0;
    // Below U+0590 no character is written right to left, nor is any directional control.
    if (paragraph == 0 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x0590; })) {
        shapeDirectionalRun(font, text, 0, size, false, shaped);
        return shaped;
    }
    ubidi_setPara(bidi_, reinterpret_cast<const UChar*>(text.utf16()), size, paragraph, nullptr, &error);
    const int directionalRuns = ubidi_countRuns(bidi_, &error);
    if (U_FAILURE(error)) { // out of memory: logical order
        shapeDirectionalRun(font, text, 0, size, false, shaped);
        return shaped;
    }
    for (int i = 0; i < directionalRuns; ++i) {
        int32_t from = 0;
        int32_t length = 0;
        const bool rightToLeft = ubidi_getVisualRun(bidi_, i, &from, &length) == UBIDI_RTL;
        shapeDirectionalRun(font, text, from, length, rightToLeft, shaped);
    }
    return shaped;
}

const ShapedText& PdfFonts::shape(TextFont& font, const QString& text)
{
    const auto found = font.shaped.constFind(text);
    if (found != font.shaped.constEnd())
        return *found;
    if (font.shaped.size() >= kShapedPerFont)
        font.shaped.clear();
    return *font.shaped.insert(text, shapeUncached(font, text));
}

std::string PdfFonts::resourceEntries(PdfObjects& objects)
{
    std::string entries;
    objects_.assign(faces_.size(), 0);
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (!faces_[i]->used())
            continue;
        objects_[i] = objects.reserve();
        entries += "/F";
        appendInt(entries, faces_[i]->resource());
        entries += ' ';
        appendRef(entries, objects_[i]);
    }
    return entries;
}

void PdfFonts::writeAll(PdfObjects& objects, Deflate& deflate)
{
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (objects_[i])
            faces_[i]->write(objects, objects_[i], deflate);
    }
}

} // namespace report::pdf
