#include "report/outputs/pdf/PdfFonts.h"

#include "report/model/PageSetup.h"
#include "report/model/ReportError.h"
#include "report/outputs/pdf/FontFace.h"
#include "report/outputs/pdf/PdfObjects.h"
#include "report/outputs/pdf/PdfSyntax.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <fontconfig/fontconfig.h>
#include <hb.h>

namespace report::pdf {
namespace {
    // Qt lays out and paints the report at this resolution; fonts are measured there too.
    constexpr double kLayoutDpi = 1200.0;
    constexpr double kMmPerDot = kMmPerInch / kLayoutDpi;
    constexpr qsizetype kShapedPerFont = 4096; // texts kept shaped per font, a few hundred bytes each

    // A fontconfig pattern for the face Qt chose: its family, weight and slant.
    FcPattern* patternFor(const QRawFont& raw)
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(raw.familyName().toUtf8().constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(raw.weight()));
        FcPatternAddInteger(pattern, FC_SLANT, raw.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        return pattern;
    }

    bool fileOf(FcPattern* font, QString& file, int& index)
    {
        FcChar8* path = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
            return false;
        file = QString::fromUtf8(reinterpret_cast<const char*>(path));
        index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return true;
    }

    QRawFont rawFontOf(const FontSpec& spec) { return QRawFont::fromFont(spec.toQFont()); }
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
{
    FcInit();
}

PdfFonts::~PdfFonts() { hb_buffer_destroy(buffer_); }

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
    FcPattern* pattern = patternFor(raw);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString file;
    int faceIndex = 0;
    const bool found = match && fileOf(match, file, faceIndex);
    if (match)
        FcPatternDestroy(match);
    if (!found)
        throw ReportError(QStringLiteral("No font file for the font %1").arg(spec.family));

    auto font = std::make_unique<TextFont>();
    font->spec = spec;
    font->face = &face(file, faceIndex);
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(kLayoutDpi / 0.0254 + 0.5);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF metrics(spec.toQFont(), &device);
    font->pixelSize = qRound(spec.sizePt * kLayoutDpi / 72.0);
    font->sizeMm = font->pixelSize * kMmPerDot;
    font->ascentMm = metrics.ascent() * kMmPerDot;
    font->underlineMm = metrics.underlinePos() * kMmPerDot;
    font->lineWidthMm = metrics.lineWidth() * kMmPerDot;
    font->heightMm = metrics.height() * kMmPerDot;
    font->color = spec.color;
    font->underline = spec.underline;
    fonts_[size_t(index)] = std::move(font);
    return *fonts_[size_t(index)];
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
            if (candidate.hasCharacter(c))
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
    QRawFont raw = &face == font.face ? rawFontOf(font.spec)
                                      : QRawFont(face.file(), font.pixelSize, QFont::PreferNoHinting);
    font.sized.push_back(std::make_unique<SizedFace>(face, font.pixelSize, std::move(raw)));
    return *font.sized.back();
}

void PdfFonts::shapeRun(TextFont& font, FontFace& face, const QString& text, int from, int length, ShapedText& out)
{
    SizedFace& sizedFace = sized(font, face);
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), unsigned(from),
        length);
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
    const int end = from + length;
    // The characters a glyph stands for: from its cluster up to the next higher cluster.
    // Left to right, clusters only grow along the run.
    const bool forward = HB_DIRECTION_IS_FORWARD(hb_buffer_get_direction(buffer_));
    const auto clusterEnd = [&](unsigned i) {
        unsigned next = unsigned(end);
        for (unsigned k = forward ? i + 1 : 0; k < count; ++k) {
            if (forward && info[k].cluster > info[i].cluster)
                return int(info[k].cluster);
            if (info[k].cluster > info[i].cluster && info[k].cluster < next)
                next = info[k].cluster;
        }
        return int(next);
    };
    int advances = 0; // 1/64 pixel
    for (unsigned i = 0; i < count; ++i) {
        const bool firstOfCluster = i == 0 || info[i - 1].cluster != info[i].cluster;
        const unsigned id = info[i].codepoint;
        const int cluster = int(info[i].cluster);
        face.use(id, text.constData() + cluster, firstOfCluster ? clusterEnd(i) - cluster : 0);
        // Qt's advance plus what shaping adds to the glyph's own (kerning).
        const int kerning = pos[i].x_advance - hb_font_get_glyph_h_advance(sizedFace.font(), id);
        const int advance = sizedFace.advance(id) + kerning;
        advances += advance;
        run.glyphs.push_back(quint16(id));
        run.adjustments.push_back(
            float(face.advance(id) * unitsToThousandths - advance * sixtyFourthsToThousandths));
    }
    out.widthMm += advances / 64.0 * kMmPerDot;
    out.runs.push_back(std::move(run));
}

ShapedText PdfFonts::shapeUncached(TextFont& font, const QString& text)
{
    ShapedText shaped;
    FontFace& primary = *font.face;
    // Runs of characters that one face draws: the report's font where it has them.
    int runStart = 0;
    FontFace* runFace = nullptr;
    const int size = int(text.size());
    for (int i = 0; i < size;) {
        char32_t c = text.at(i).unicode();
        int step = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            step = 2;
        }
        FontFace* f = &primary;
        if (c >= 0x20 && !QChar::isMark(c) && !primary.hasCharacter(c)) {
            if (FontFace* fallback = fallbackFor(font.spec, c))
                f = fallback;
        }
        if (runFace && f != runFace) {
            shapeRun(font, *runFace, text, runStart, i - runStart, shaped);
            runStart = i;
        }
        runFace = f;
        i += step;
    }
    if (runFace)
        shapeRun(font, *runFace, text, runStart, size - runStart, shaped);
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
