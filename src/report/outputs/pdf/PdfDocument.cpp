/*
 * Writes a PDF in one pass. The constructor reserves the catalog, page tree, font dictionary and
 * info objects, and writes the info and catalog at once. addPage draws each page into the shared
 * ContentStream and hands that text to a background compression task. It then writes the page's
 * pictures and its dictionary. finish waits for the last task, draws the page-count captions into
 * their forms, and then writes the fonts, the page tree and the trailer. Calls must run as:
 * constructor, any number of addPage, then one finish.
 */
#include "report/outputs/pdf/PdfDocument.h"

#include "report/outputs/pdf/ContentStream.h"
#include "report/outputs/pdf/Deflate.h"
#include "report/outputs/pdf/PageContent.h"
#include "report/outputs/pdf/PdfFonts.h"
#include "report/outputs/pdf/PdfImages.h"
#include "report/outputs/pdf/PdfObjects.h"
#include "report/outputs/pdf/PdfSyntax.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QPageSize>
#include <QRandomGenerator>
#include <QTimeZone>
#include <cstdio>
#include <future>

namespace report::pdf {
namespace {
    // Points per inch over millimetres per inch gives points per millimetre, the scale of the page
    // matrix.
    constexpr double kPointsPerMm = 72.0 / kMmPerInch;

    // A caption that prints the page count: drawn by form `object` once the count is known.
    struct LateCaption {
        int object;
        PageItem item;
    };

    // The offset is in minutes, so three hours west of UTC gives -180, written as "-03'00'". The
    // zone text also closes the string's parenthesis.
    std::string dateString(const QDateTime& when)
    {
        const int offset = when.offsetFromUtc() / 60;
        std::string s = "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
        char zone[16];
        std::snprintf(zone, sizeof zone, "%c%02d'%02d')", offset < 0 ? '-' : '+', std::abs(offset) / 60,
            std::abs(offset) % 60);
        return s + zone;
    }
} // namespace

// Everything kept between addPage calls and finish.
struct PdfDocument::State {
    State(QIODevice& device, const PageResources& r)
        : objects(device)
        , resources(r)
    {
    }

    PdfObjects objects;
    const PageResources& resources;
    PdfFonts fonts;
    PdfImages images;
    Deflate deflate;
    ContentStream stream;
    std::string compressed;
    int widthPt = 0;
    int heightPt = 0;
    double widthMm = 0;
    double heightMm = 0;
    std::string pageStart; // the mm, y-down coordinate system and the page's fixed entries
    int catalog = 0;
    int pageTree = 0;
    int fontDictionary = 0;
    int info = 0;
    QByteArray fileIdentity; // what the trailer's /ID is made from
    std::vector<int> pages;
    std::vector<LateCaption> captions;

    // The last page's content stream, compressed on another thread while the next page is laid
    // out; written by writePending(). The future is the last member: it waits for the task
    // before the buffers the task uses go away.
    Deflate pendingDeflate;
    std::string pendingContent;
    std::string pendingCompressed;
    int pendingObject = 0;
    std::future<void> pending;

    // Waits for the previous page's compression, then writes its stream under the number reserved
    // for it. get() leaves the future invalid, so a second call, or a call before any page, writes
    // nothing.
    void writePending()
    {
        if (!pending.valid())
            return;
        pending.get();
        objects.stream(pendingObject, {}, pendingCompressed, true);
    }
};

PdfDocument::PdfDocument(QIODevice& device, const PageResources& resources, const PageSetup& setup,
    const QString& title, const QString& creator)
    : d_(std::make_unique<State>(device, resources))
{
    // Whole points, as Qt's page sizes have them (A4 is 595 x 842); the drawing hangs from the top.
    const QSize points = QPageSize(QSizeF(setup.pageWidthMm(), setup.pageHeightMm()), QPageSize::Millimeter).sizePoints();
    d_->widthPt = points.width();
    d_->heightPt = points.height();
    d_->widthMm = setup.pageWidthMm();
    d_->heightMm = setup.pageHeightMm();
    char matrix[96];
    // The matrix scales millimetres to points, negates y, and moves the origin up by the page
    // height in points. For A4, 297 mm is about 841.9 pt against a height of 842, so any rounding
    // gap falls at the bottom.
    std::snprintf(matrix, sizeof matrix, "%.8f 0 0 %.8f 0 %d cm\n", kPointsPerMm, -kPointsPerMm, d_->heightPt);
    d_->pageStart = matrix;
    // Numbers are reserved first so the catalog and pages can refer to objects written only in
    // finish.
    d_->catalog = d_->objects.reserve();
    d_->pageTree = d_->objects.reserve();
    d_->fontDictionary = d_->objects.reserve();
    d_->info = d_->objects.reserve();

    const std::string now = dateString(QDateTime::currentDateTime());
    std::string& info = d_->objects.begin(d_->info);
    info += "<</Title";
    appendTextString(info, title);
    info += "/Creator";
    appendTextString(info, creator);
    info += "/Producer";
    appendTextString(info, QStringLiteral("tabelapreco PDF writer " TP_VERSION));
    info += "/CreationDate" + now + "/ModDate" + now + ">>";
    // Copied before end(), while the info text is still in the buffer that begin() returned.
    d_->fileIdentity = QByteArray::fromStdString(info);
    d_->objects.end();
    std::string& catalog = d_->objects.begin(d_->catalog);
    catalog += "<</Type/Catalog/Pages ";
    appendRef(catalog, d_->pageTree);
    catalog += ">>";
    d_->objects.end();
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::pageCount() const { return int(d_->pages.size()); }

void PdfDocument::addPage(const Page& page)
{
    State& d = *d_;
    // The stream is reused for each page, and the page matrix must come before any drawing.
    d.stream.clear();
    d.stream.raw() += d.pageStart;
    std::vector<const PageItem*> late;
    std::vector<int> pictures;
    PageContent content(d.stream, d.fonts, d.resources);
    content.drawPage(page, late, pictures);
    std::vector<int> forms;
    // Each caption gets a form number now and is copied, because its form is drawn only in finish.
    // Forms are named C0, C1 and so on, counted within this page, to match the names listed below.
    for (const PageItem* item : late) {
        forms.push_back(d.objects.reserve());
        d.captions.push_back({ forms.back(), *item });
        d.stream.drawObject("C", int(forms.size() - 1));
    }

    // The contents number is reserved before the previous page is written. The swap then hands
    // this page's text to the task and takes back the already compressed buffer. The task touches
    // only the pending members, so pictures can use d.deflate on this thread while it runs.
    const int contents = d.objects.reserve();
    d.writePending();
    std::swap(d.pendingContent, d.stream.raw());
    d.pendingObject = contents;
    d.pending = std::async(std::launch::async, [&d] { d.pendingDeflate.compress(d.pendingContent, d.pendingCompressed); });
    // Pictures are written when first shown, before the page that names them.
    std::string xobjects;
    for (const int picture : pictures) {
        xobjects += "/Im";
        appendInt(xobjects, picture);
        xobjects += ' ';
        appendRef(xobjects, d.images.object(picture, d.resources.pictureAt(picture), d.objects, d.deflate));
    }
    for (size_t i = 0; i < forms.size(); ++i) {
        xobjects += "/C";
        appendInt(xobjects, (long long)i);
        xobjects += ' ';
        appendRef(xobjects, forms[i]);
    }

    // The page dictionary is written now and refers to its contents object, which writePending
    // writes later.
    const int pageObject = d.objects.reserve();
    d.pages.push_back(pageObject);
    std::string& out = d.objects.begin(pageObject);
    out += "<</Type/Page/Parent ";
    appendRef(out, d.pageTree);
    out += "/MediaBox[0 0 ";
    appendInt(out, d.widthPt);
    out += ' ';
    appendInt(out, d.heightPt);
    out += "]/Contents ";
    appendRef(out, contents);
    out += "/Resources<</Font ";
    appendRef(out, d.fontDictionary);
    if (!xobjects.empty())
        out += "/XObject<<" + xobjects + ">>";
    out += ">>>>";
    d.objects.end();
}

void PdfDocument::finish()
{
    State& d = *d_;
    // The last page's content is still pending until this call.
    d.writePending();
    const int pageCount = int(d.pages.size());
    // The form is drawn under the page's matrix, so its box is in millimetres.
    std::string dictionary = "/Type/XObject/Subtype/Form/BBox[0 0 ";
    appendNumber(dictionary, d.widthMm);
    dictionary += ' ';
    appendNumber(dictionary, d.heightMm);
    dictionary += "]/Resources<</Font ";
    appendRef(dictionary, d.fontDictionary);
    dictionary += ">>";
    for (const LateCaption& caption : d.captions) {
        d.stream.clear();
        // Every caption is drawn with the final count, reusing the page stream now that no page is
        // pending.
        PageContent content(d.stream, d.fonts, d.resources);
        content.drawText(caption.item, itemText(caption.item, pageCount));
        content.finish();
        d.deflate.compress(d.stream.data(), d.compressed);
        d.objects.stream(caption.object, dictionary, d.compressed, true);
    }

    // This comes after the captions, so their glyphs count as used. resourceEntries reserves the
    // objects that writeAll then fills.
    const std::string fonts = d.fonts.resourceEntries(d.objects);
    d.objects.begin(d.fontDictionary) += "<<" + fonts + ">>";
    d.objects.end();
    d.fonts.writeAll(d.objects, d.deflate);

    std::string& tree = d.objects.begin(d.pageTree);
    tree += "<</Type/Pages/Count ";
    appendInt(tree, pageCount);
    tree += "/Kids[";
    for (const int page : d.pages) {
        appendRef(tree, page);
        tree += ' ';
    }
    tree += "]>>";
    d.objects.end();
    // The file's identifier: its metadata, size and a random part, so no two files share it.
    QCryptographicHash identity(QCryptographicHash::Md5);
    identity.addData(d.fileIdentity);
    // The size and a system random value join the metadata, so equal metadata still yields
    // different identifiers.
    const quint64 sizeAndSalt[] = { quint64(d.objects.size()), QRandomGenerator::system()->generate64() };
    identity.addData(QByteArrayView(reinterpret_cast<const char*>(sizeAndSalt), sizeof sizeAndSalt));
    d.objects.finish(d.catalog, d.info, identity.result().toHex().toStdString());
}

} // namespace report::pdf
