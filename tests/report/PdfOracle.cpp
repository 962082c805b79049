/*
 * Checks PDF output by running external tools (qpdf, pdfinfo, pdftotext, pdftoppm, pdffonts) and
 * parsing what they print. writeWithQPdfWriter paints a document through Qt's QPdfWriter to give a
 * reference file, and writeWithPdfWriter writes the same pages with the report's own PdfDocument.
 * expectSamePdf compares two files by page count, by the laid-out text of each page and by 100 dpi
 * renderings with a per-pixel tolerance. expectValidPdfWithSubsets checks a single file: qpdf's
 * structural check, silence from Poppler's readers, embedded font subsets with a Unicode map, the
 * page tree and the font program kinds.
 */
#include "PdfOracle.h"

#include "report/outputs/PagePainter.h"
#include "report/outputs/pdf/PdfDocument.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_report {
namespace {
    QString output(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
    {
        QProcess p;
        p.start(program, arguments);
        // Waits up to two minutes. The returned text is standard output followed by standard
        // error.
        p.waitForFinished(120000);
        if (exitCode)
            *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    }

    // What `program` prints on standard error (a reader's warnings).
    QString errors(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(120000);
        // Standard output is read and thrown away, so only the warnings are returned.
        p.readAllStandardOutput();
        return QString::fromUtf8(p.readAllStandardError());
    }

    // The file's objects as `qpdf --json` gives them: "obj:N 0 R" -> the object's value, or its
    // dictionary for a stream; and "trailer".
    QJsonObject pdfObjects(const QString& file)
    {
        // With --json=2 and --json-key=qpdf, the "qpdf" value is an array whose second element
        // maps each object key, along with "trailer", to its entry.
        const QString json = output(QStringLiteral("qpdf"), { QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), file });
        const QJsonArray parts = QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("qpdf")).toArray();
        QJsonObject objects;
        const QJsonObject all = parts.at(1).toObject();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            // A stream keeps only its dictionary; none of the checks read stream data.
            objects.insert(it.key(), entry.contains(QStringLiteral("stream"))
                    ? entry.value(QStringLiteral("stream")).toObject().value(QStringLiteral("dict"))
                    : entry.value(QStringLiteral("value")));
        }
        return objects;
    }

    QJsonObject dereference(const QJsonObject& objects, const QJsonValue& reference)
    {
        // A reference such as "5 0 R" is looked up as "obj:5 0 R"; an unknown reference gives an
        // empty object.
        return objects.value(QStringLiteral("obj:") + reference.toString()).toObject();
    }

    // Every page's /Parent is the page tree the catalog names, which lists it.
    void expectPageTree(const QJsonObject& objects)
    {
        const QJsonObject trailer = objects.value(QStringLiteral("trailer")).toObject();
        // The page tree is kept as its reference string so it can be compared as-is with each
        // page's /Parent value.
        const QJsonValue tree = dereference(objects, trailer.value(QStringLiteral("/Root"))).value(QStringLiteral("/Pages"));
        const QJsonArray kids = dereference(objects, tree).value(QStringLiteral("/Kids")).toArray();
        ASSERT_FALSE(kids.isEmpty());
        for (const QJsonValue& kid : kids) {
            const QJsonObject page = dereference(objects, kid);
            EXPECT_EQ(page.value(QStringLiteral("/Type")).toString(), QStringLiteral("/Page")) << kid.toString().toStdString();
            EXPECT_EQ(page.value(QStringLiteral("/Parent")).toString(), tree.toString())
                << "the parent of page " << kid.toString().toStdString();
        }
    }

    // Each embedded font program is of the kind its font's Subtype says: TrueType (FontFile2)
    // under CIDFontType2, OpenType with CFF outlines (FontFile3 /OpenType) under CIDFontType0.
    void expectFontProgramsOfTheirSubtype(const QJsonObject& objects)
    {
        // Every object is walked; a font with no /FontDescriptor has no program of its own and is
        // skipped.
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            const QJsonObject font = it.value().toObject();
            if (font.value(QStringLiteral("/Type")).toString() != QLatin1String("/Font")
                || !font.contains(QStringLiteral("/FontDescriptor")))
                continue;
            const QString subtype = font.value(QStringLiteral("/Subtype")).toString();
            const QJsonObject descriptor = dereference(objects, font.value(QStringLiteral("/FontDescriptor")));
            QString program;
            if (descriptor.contains(QStringLiteral("/FontFile2")))
                program = QStringLiteral("TrueType");
            else if (descriptor.contains(QStringLiteral("/FontFile3")))
                program = dereference(objects, descriptor.value(QStringLiteral("/FontFile3")))
                              .value(QStringLiteral("/Subtype"))
                              .toString();
            // For any other subtype the expected string cannot match a program kind, so the check
            // fails and prints the subtype.
            const QString expected = subtype == QLatin1String("/CIDFontType2") ? QStringLiteral("TrueType")
                : subtype == QLatin1String("/CIDFontType0")                    ? QStringLiteral("/OpenType")
                                                                               : QStringLiteral("a known subtype");
            EXPECT_EQ(program, expected) << "font " << it.key().toStdString() << " " << subtype.toStdString();
        }
    }

    int pageCount(const QString& file)
    {
        // A file with no "Pages:" line gives -1, which fails the page-count assertions in
        // expectSamePdf.
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(output(QStringLiteral("pdfinfo"), { file }));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QString pageText(const QString& file, int page)
    {
        // -layout keeps each word near its place on the line, so a word that moved shows up as a
        // text difference as well as a changed one.
        return output(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), file, QStringLiteral("-") });
    }

    // Pages rendered at 100 dpi into `folder` as prefix-N.png.
    QStringList render(const QString& file, const QString& folder, const QString& prefix)
    {
        // pdftoppm names its files prefix-N.png; they are collected in name order under the given
        // prefix.
        output(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), file,
                                               QDir(folder).filePath(prefix) });
        QStringList pages;
        for (const QString& name : QDir(folder).entryList({ prefix + QStringLiteral("-*.png") }, QDir::Files, QDir::Name))
            pages << QDir(folder).filePath(name);
        return pages;
    }

    bool near(QRgb a, QRgb b)
    {
        // 85 is a third of a channel's 0–255 range.
        return std::abs(qRed(a) - qRed(b)) <= 85 && std::abs(qGreen(a) - qGreen(b)) <= 85
            && std::abs(qBlue(a) - qBlue(b)) <= 85;
    }

    // Pixels of `a` that differ by more than a third of a channel's range from every pixel around
    // the same place in `b` (a thin rule whose edge falls on a pixel boundary lands on either
    // side of it, depending on the last bit of its position).
    int pixelsWithoutMatch(const QImage& a, const QImage& b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                // A pixel that is near the one at the same place in b matches; otherwise its eight
                // neighbours in b are tried, and b.valid keeps the search inside the image at the
                // edges.
                if (near(p, b.pixel(x, y)))
                    continue;
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy) {
                    for (int dx = -1; dx <= 1 && !matched; ++dx) {
                        const QPoint q(x + dx, y + dy);
                        matched = b.valid(q) && near(p, b.pixel(q));
                    }
                }
                count += matched ? 0 : 1;
            }
        }
        return count;
    }

    int differingPixels(const QImage& a, const QImage& b)
    {
        // Images of different sizes count every pixel of a as differing.
        if (a.size() != b.size())
            return a.width() * a.height();
        // Both directions are counted, so a mark present only in b is caught as well as one
        // present only in a.
        return std::max(pixelsWithoutMatch(a, b), pixelsWithoutMatch(b, a));
    }
} // namespace

void writeWithQPdfWriter(const report::Document& document, const QString& path)
{
    QPdfWriter writer(path);
    // PagePainter gets device dots per millimetre: 1200 dpi divided by millimetres per inch.
    constexpr int kDpi = 1200;
    writer.setResolution(kDpi);
    // The page size comes from the document's setup, and the zero margins put the painting origin
    // at the paper's corner.
    writer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(document.setup.pageWidthMm(), document.setup.pageHeightMm()), QPageSize::Millimeter),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    writer.setTitle(document.name);
    QPainter painter(&writer);
    // Antialiasing is turned off for the reference painting.
    painter.setRenderHint(QPainter::Antialiasing, false);
    report::PagePainter pages(painter, *document.resources, kDpi / report::kMmPerInch);
    pages.setPageCount(document.pageCount());
    for (size_t i = 0; i < size_t(document.pageCount()); ++i) {
        // QPdfWriter starts with one page open, so a new page is begun only before the second and
        // later pages.
        if (i > 0)
            writer.newPage();
        pages.paint(document.page(int(i)));
    }
}

void writeWithPdfWriter(const report::Document& document, const QString& path)
{
    QFile file(path);
    // On failure the assertion returns from this function, and nothing is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    report::pdf::PdfDocument pdf(file, *document.resources, document.setup, document.name, QStringLiteral("test"));
    for (const report::Page& page : document.pages())
        pdf.addPage(page);
    // finish() comes after every page has been added.
    pdf.finish();
}

QStringList pdfPageTexts(const QString& file)
{
    QStringList pages;
    // The page count is read once, before the loop.
    for (int page = 1, count = pageCount(file); page <= count; ++page)
        pages << pageText(file, page);
    return pages;
}

void expectSamePdf(const QString& oracle, const QString& ours, const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    // TP_KEEP_RENDERINGS=folder keeps both files, and the renderings of pages that differ.
    const QString keep = qEnvironmentVariable("TP_KEEP_RENDERINGS");
    if (!keep.isEmpty()) {
        // Old copies are removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(QDir(keep).filePath(QStringLiteral("qt.pdf")));
        QFile::remove(QDir(keep).filePath(QStringLiteral("own.pdf")));
        QFile::copy(oracle, QDir(keep).filePath(QStringLiteral("qt.pdf")));
        QFile::copy(ours, QDir(keep).filePath(QStringLiteral("own.pdf")));
    }
    const int pages = pageCount(oracle);
    ASSERT_GT(pages, 0);
    // The page counts must agree before the pages are compared one by one.
    ASSERT_EQ(pageCount(ours), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(pageText(ours, page), pageText(oracle, page)) << "text of page " << page;
    QTemporaryDir dir;
    const QStringList expected = render(oracle, dir.path(), QStringLiteral("qt"));
    const QStringList actual = render(ours, dir.path(), QStringLiteral("own"));
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QImage a(expected[i]);
        const QImage b(actual[i]);
        // Both images are converted to RGB32 so their pixels are read in the same format.
        const int differing = differingPixels(
            a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
        EXPECT_LE(differing, kPixelsAllowedPerPage) << "rendering of page " << i + 1 << " ("
                                                    << expected[i].toStdString() << ")";
        // Renderings are kept only for the pages that go over the limit, and only when a folder
        // was given.
        if (differing > kPixelsAllowedPerPage && !keep.isEmpty()) {
            QFile::copy(expected[i], QDir(keep).filePath(QStringLiteral("qt-%1.png").arg(i + 1)));
            QFile::copy(actual[i], QDir(keep).filePath(QStringLiteral("own-%1.png").arg(i + 1)));
        }
    }
}

void expectValidPdfWithSubsets(const QString& path)
{
    int exitCode = -1;
    // qpdf must exit with 0 and print no warning.
    const QString check = output(QStringLiteral("qpdf"), { QStringLiteral("--check"), path }, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"))) << check.toStdString();
    // Poppler reads every page without a word.
    QTemporaryDir dir;
    // Both Poppler tools must write nothing on standard error while reading every page.
    EXPECT_EQ(errors(QStringLiteral("pdftotext"), { path, dir.filePath(QStringLiteral("text.txt")) }), QString());
    EXPECT_EQ(errors(QStringLiteral("pdftoppm"),
                  { QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), path, dir.filePath(QStringLiteral("page")) }),
        QString());
    // The first two lines of pdffonts are its header. Each font row must show a six-capital-letter
    // subset prefix, a CID TrueType or Type 0C (OT) font, Identity-H encoding, and yes for
    // embedded, subset and Unicode map.
    const QStringList rows = output(QStringLiteral("pdffonts"), { path }).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows) {
        EXPECT_TRUE(row.contains(QRegularExpression(
            QStringLiteral("^[A-Z]{6}\\+\\S+\\s+CID (TrueType|Type 0C \\(OT\\))\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
            << "an embedded subset with a Unicode map: " << row.toStdString();
    }
    const QJsonObject objects = pdfObjects(path);
    expectPageTree(objects);
    expectFontProgramsOfTheirSubtype(objects);
}

} // namespace testing_report
