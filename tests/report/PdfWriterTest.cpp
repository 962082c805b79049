// Our PDF writer against Qt's PDF engine (the oracle): a report with every item kind, alignment,
// style and colour, pictures with and without transparency, characters the report's font lacks,
// and the page-count caption in every alignment, written both ways and compared page by page.
// Then what must never give a broken file: a missing font family, and a disk that fills.
#include "Fixtures.h"
#include "PdfOracle.h"

#include "report/layout/Generation.h"
#include "report/model/ImageComponent.h"
#include "report/model/Picture.h"
#include "report/model/Shapes.h"
#include "report/outputs/ReportRun.h"
#include "report/outputs/pdf/PdfDocument.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>

using namespace report;
using namespace testing_report;

namespace {

// Fixture report of 110 rows covering headers in three alignments, three font families, three
// pictures, rules, shapes, a stretching memo, a formatted price and page-count captions; each test
// generates or writes it. `data` is declared before `rep`, so it is destroyed after `rep`, and the
// pipeline pointer that `rep` holds stays valid for as long as `rep` lives.
class PdfWriter : public BrazilianSettings {
protected:
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Rows fall into groups of 25 (i / 25 gives groups 0 to 4, the last with only ten rows).
        // Rows 0, 7, 14 and so on get the long description, so the memo stretches on some rows.
        // The price 1234.5 * i - 999 is -999 for row 0 and 235.5 for row 1, so both sections of
        // the display format are drawn.
        for (int i = 0; i < 110; ++i)
            data.addRow({ QStringLiteral("Grupo %1").arg(i / 25),
                QStringLiteral("Produto %1 AVATAR Wave fi—ção ✓ → ½").arg(i),
                i % 7 == 0 ? QStringLiteral("Uma descrição longa que não cabe numa linha e quebra em várias, "
                                            "com acentos: ÁÉÍÓÚ ãõ ç")
                           : QStringLiteral("curta"),
                1234.5 * i - 999 });
        rep.setPipeline(&data);
        rep.setDocumentName(QStringLiteral("Relatório de teste"));

        Band& header = rep.pageHeader();
        header.setHeightMm(30);
        const TextAlign aligns[] = { TextAlign::Left, TextAlign::Center, TextAlign::Right };
        // Label a starts at 2 + 66a mm (2, 68 and 134), so the three alignments sit side by side
        // across the band.
        for (int a = 0; a < 3; ++a) {
            auto& fits = addLabel(header, QStringLiteral("Cabeçalho %1").arg(a), 2 + a * 66, 1, 60, 6);
            fits.setAlignment(aligns[a]);
            // Each of the three labels gets a different size (12, 13, 14), a different one of the
            // three flags set, and a colour whose red part steps 0, 32, 64.
            fits.setFont({ QStringLiteral("Arial"), 12.0 + a, a == 1, a == 2, a == 0, QColor(0x20 * a, 0x40, 0x90) });
            // The text is far wider than its 25 mm box, so both writers must treat the overflow
            // the same way in every alignment.
            auto& cut = addLabel(header, QStringLiteral("Texto largo demais para a sua caixa %1").arg(a), 2 + a * 66, 8, 25, 5);
            cut.setAlignment(aligns[a]);
            cut.setFont({ QStringLiteral("Times New Roman"), 10 });
        }
        auto& verdana = addLabel(header, QStringLiteral("Emissão: Verdana"), 2, 14, 60, 5);
        verdana.setFont({ QStringLiteral("Verdana"), 8 });

        // Three pictures: opaque RGB with a yellow top-left quarter (24 x 12 of 48 x 24), a red
        // disc on a transparent ground so an alpha channel must be carried, and a plain grey one.
        QImage opaque(48, 24, QImage::Format_RGB32);
        opaque.fill(QColor(30, 90, 160));
        // The temporary painter is destroyed at the end of this statement, which ends painting
        // before the image is copied below.
        QPainter(&opaque).fillRect(0, 0, 24, 12, Qt::yellow);
        QImage translucent(32, 32, QImage::Format_ARGB32);
        translucent.fill(Qt::transparent);
        {
            QPainter p(&translucent);
            p.setBrush(Qt::red);
            p.setPen(Qt::NoPen);
            p.drawEllipse(0, 0, 32, 32);
        }
        QImage grey(20, 20, QImage::Format_Grayscale8);
        grey.fill(128);
        // The pictures land at x = 140, 160 and 180 mm, 18 mm wide with 2 mm between; x also makes
        // each component name unique.
        int x = 140;
        for (const QImage& picture : { opaque, translucent, grey }) {
            auto& image = header.add<ImageComponent>(QStringLiteral("picture%1").arg(x));
            image.setRectMm(x, 14, 18, 12);
            image.setStretch(true);
            image.setPicture(picture);
            x += 20;
        }

        rep.pageHeader().add<Line>(QStringLiteral("rule")).setRectMm(0, 28, 198, 1);
        // Vertical rules, thin and thick, frame the pictures.
        for (const auto& [position, weight] : { std::pair { Line::Left, 0.75 }, std::pair { Line::Right, 2.0 } }) {
            // Rules on the left and right edges of a 63 x 14 mm box from x = 137 mm, which
            // encloses the three pictures; the name takes the enum's integer so the two differ.
            auto& side = rep.pageHeader().add<Line>(QStringLiteral("side%1").arg(int(position)), position);
            side.setRectMm(137, 13, 63, 14);
            side.setWeightPt(weight);
        }
        Group& group = rep.addGroup(QStringLiteral("grupos"), QStringLiteral("GRUPO"));
        group.header().setHeightMm(9);
        // One shape with both a brush and a 1.5 pt dark green pen, and one left with its default
        // pen and brush, so filled and stroked-only paths are both compared.
        auto& box = group.header().add<Shape>(QStringLiteral("filled"));
        box.setRectMm(0, 1, 198, 7);
        box.setBrushColor(fromColorNumber(15724527));
        box.setPenWidthPt(1.5);
        box.setPenColor(Qt::darkGreen);
        auto& plain = group.header().add<Shape>(QStringLiteral("stroked"));
        plain.setRectMm(120, 2, 20, 5);
        addField(group.header(), QStringLiteral("GRUPO"), 2, 2, 80).setFont({ QStringLiteral("Arial"), 11, true });

        rep.detail().setHeightMm(5);
        addField(rep.detail(), QStringLiteral("PRODUTO"), 2, 0, 70);
        // Stretching lets the memo grow past its 4 mm on the rows with the long description, so
        // those rows take more than one line.
        auto& memo = rep.detail().add<DBMemo>(QStringLiteral("memo"), QStringLiteral("DESCRICAO"));
        memo.setRectMm(75, 0, 60, 4);
        memo.setStretch(true);
        // Two sections split by ";": positive values, then negative ones written with a leading
        // minus, both with two decimals and grouping.
        addField(rep.detail(), QStringLiteral("PRECO"), 150, 0, 40)
            .setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        auto& thick = rep.detail().add<Line>(QStringLiteral("under"));
        // A 0.5 mm tall line drawn at 0.25 pt under the price column.
        thick.setRectMm(150, 4.5, 40, 0.5);
        thick.setWeightPt(0.25);

        rep.pageFooter().setHeightMm(16);
        for (int a = 0; a < 3; ++a) {
            // Page N of M captions at y = 1, 5 and 9 mm, one per alignment; these, like the
            // PageCount field after them, need the total page count.
            auto& caption = rep.pageFooter().add<SystemVariable>(QStringLiteral("pages%1").arg(a), SystemVariable::PageNofM);
            caption.setRectMm(2 + a * 66, 1 + a * 4, 60, 4);
            caption.setAlignment(aligns[a]);
        }
        rep.pageFooter().add<SystemVariable>(QStringLiteral("count"), SystemVariable::PageCount).setRectMm(150, 1, 20, 4);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MemoryPipeline data { QStringLiteral("Q_Relatorio"), { "GRUPO", "PRODUTO", "DESCRICAO", "PRECO" } };
    Report rep;
};

TEST_F(PdfWriter, DrawsEveryItemKindAsQtsPdfEngineDoes)
{
    const auto document = report::generate(rep);
    // At least three pages, so captions and group headers are compared on more than one page.
    ASSERT_GE(document->pageCount(), 3);
    writeWithQPdfWriter(*document, path(QStringLiteral("qt.pdf")));
    writeWithPdfWriter(*document, path(QStringLiteral("own.pdf")));
    expectSamePdf(path(QStringLiteral("qt.pdf")), path(QStringLiteral("own.pdf")), QStringLiteral("every item kind"));
    expectValidPdfWithSubsets(path(QStringLiteral("own.pdf")));
}

TEST_F(PdfWriter, OnePassFileMatchesTheGeneratedDocument)
{
    // writePdf binds the page count at the end of the file; the pages must read as those of a
    // whole generation.
    const QString file = path(QStringLiteral("one-pass.pdf"));
    // The returned page count must equal what a separate full generation produces.
    const int pages = report::writePdf(rep, file, false);
    const auto document = report::generate(rep);
    EXPECT_EQ(pages, document->pageCount());
    writeWithQPdfWriter(*document, path(QStringLiteral("qt.pdf")));
    expectSamePdf(path(QStringLiteral("qt.pdf")), file, QStringLiteral("one pass"));
    expectValidPdfWithSubsets(file);
    // The file is no larger than Qt's for the same pages.
    EXPECT_LE(QFileInfo(file).size(), QFileInfo(path(QStringLiteral("qt.pdf"))).size());
}

// A file many times the writer's output buffer (pictures of noise that do not compress, and
// enough pages): every object is found where the cross-references say.
TEST_F(PdfWriter, AFileFarPastTheOutputBufferIsValid)
{
    // Rows 110 to 399 are added, 400 in all, so the report runs to many more pages.
    for (int i = 110; i < 400; ++i)
        data.addRow({ QStringLiteral("Grupo %1").arg(i / 25), QStringLiteral("Produto %1").arg(i), QStringLiteral("curta"), i * 1.5 });
    rep.title().setHeightMm(40);
    for (int i = 0; i < 3; ++i) {
        // Random pixels with the alpha byte forced to 0xFF: opaque, so no mask, and with no
        // pattern to compress; three of them are 3 x 300 x 300 x 3 = 810000 bytes of colour.
        QImage noise(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = QRandomGenerator::global()->generate() | 0xFF000000u;
        }
        auto& image = rep.title().add<ImageComponent>(QStringLiteral("noise%1").arg(i));
        image.setRectMm(2 + i * 50, 1, 40, 38);
        image.setPicture(noise);
    }
    const QString own = path(QStringLiteral("own.pdf"));
    report::writePdf(rep, own, false);
    // 3 * 256 * 1024 = 786432 bytes.
    EXPECT_GT(QFileInfo(own).size(), 3 * 256 * 1024);
    expectValidPdfWithSubsets(own);
}

// The file names its maker (the writer and its version), the module that made it, when, and
// carries an identifier of its own.
TEST_F(PdfWriter, TheFileSaysWhoMadeItAndWhen)
{
    // The same report written twice, so any difference between the files comes from the writer
    // itself.
    const QString first = path(QStringLiteral("first.pdf"));
    const QString second = path(QStringLiteral("second.pdf"));
    report::writePdf(rep, first, false);
    report::writePdf(rep, second, false);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { first });
    ASSERT_TRUE(info.waitForFinished());
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // The version part needs digits on both sides of the dot, as in "1.0".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Producer:\\s+tabelapreco PDF writer \\d+\\.\\d+"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Creator:\\s+Tabela de Preço")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("ModDate:\\s+\\S")))) << text.toStdString();
    // Searches from the last "trailer" keyword; the backreference demands two equal 32-digit hex
    // strings. An unreadable file or a missing ID gives an empty capture, which the next check
    // catches.
    const auto identifier = [](const QString& file) {
        QFile pdf(file);
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        return QRegularExpression(QStringLiteral("/ID\\[<([0-9a-f]{32})><\\1>\\]"))
            .match(QString::fromLatin1(bytes.mid(bytes.lastIndexOf("trailer"))))
            .captured(1);
    };
    EXPECT_FALSE(identifier(first).isEmpty());
    EXPECT_NE(identifier(first), identifier(second)) << "two files, two identifiers";
}

TEST_F(PdfWriter, UnknownFontFamilyFallsBackAsQtDoes)
{
    // A family no system has, so both writers must pick the same substitute.
    addLabel(rep.title(), QStringLiteral("Fonte que não existe"), 2, 0, 80, 6)
        .setFont({ QStringLiteral("Família Inexistente"), 10 });
    rep.title().setHeightMm(7);
    const auto document = report::generate(rep);
    writeWithQPdfWriter(*document, path(QStringLiteral("qt.pdf")));
    writeWithPdfWriter(*document, path(QStringLiteral("own.pdf")));
    expectSamePdf(path(QStringLiteral("qt.pdf")), path(QStringLiteral("own.pdf")), QStringLiteral("unknown family"));
    expectValidPdfWithSubsets(path(QStringLiteral("own.pdf")));
}

// A JPEG file encoded from a gradient, in colour or grey.
QByteArray jpegFile(bool grey)
{
    // Red rises as 4x (0 to 252), green as 8y (0 to 248) and blue falls as 255 - 2x (255 to 129);
    // in the grey format the colour is turned into one grey level.
    QImage image(64, 32, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 4, y * 8, 255 - x * 2));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // On a failed save the failure is recorded and empty bytes are returned.
    EXPECT_TRUE(image.save(&buffer, "JPG", 90));
    return bytes;
}

TEST(Picture, KeepsTheJpegFileOnlyWhereAPdfCanCarryIt)
{
    QImage png(10, 10, QImage::Format_ARGB32);
    // Alpha 100 makes the PNG translucent.
    png.fill(QColor(10, 20, 30, 100));
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.save(&buffer, "PNG"));
    struct Case {
        const char* what;
        QByteArray data;
        bool decodes;
        int jpegComponents;
    } cases[] = {
        { "colour JPEG", jpegFile(false), true, 3 },
        { "grey JPEG", jpegFile(true), true, 1 },
        { "PNG", pngBytes, true, 0 },
        { "no picture", QByteArray("\xff\xd8 not really a JPEG"), false, 0 },
        { "nothing", QByteArray(), false, 0 },
    };
    for (const Case& c : cases) {
        const Picture picture = Picture::decode(c.data);
        EXPECT_EQ(!picture.isNull(), c.decodes) << c.what;
        EXPECT_EQ(picture.jpegComponents, c.jpegComponents) << c.what;
        // The kept bytes must equal the input exactly whenever components are non-zero, and be
        // empty otherwise.
        EXPECT_EQ(picture.jpeg, c.jpegComponents ? c.data : QByteArray()) << c.what;
    }
}

// `jpeg` cut short, as a logo column filled by a failed upload holds it.
QByteArray truncated(const QByteArray& jpeg) { return jpeg.left(jpeg.size() * 7 / 10); }

// `jpeg` with an EXIF block saying the camera was turned: the picture is to be turned a quarter
// clockwise to stand upright.
QByteArray turned(const QByteArray& jpeg)
{
    // The directory entry is tag 0x0112 of type 3 (short) with count 1 and value 6 in the first
    // two bytes of its four-byte value field; the whole TIFF block is 8 + 2 + 12 + 4 = 26 bytes.
    const QByteArray tiff = QByteArray("MM\0\x2a\0\0\0\x08", 8) // big-endian, first directory at 8
        + QByteArray("\0\x01", 2) // one entry:
        + QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) // orientation (a short) = 6
        + QByteArray("\0\0\0\0", 4); // no next directory
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The APP1 length counts its own two bytes but not the marker: 6 + 26 + 2 = 34.
    const int length = int(body.size()) + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    // The segment goes straight after the two-byte start-of-image marker, where the EXIF block is
    // read.
    return jpeg.left(2) + app1 + body + jpeg.mid(2);
}

TEST(Picture, ADamagedOrTurnedJpegIsKeptAsUprightPixels)
{
    const QByteArray whole = jpegFile(false);
    const Picture cut = Picture::decode(truncated(whole));
    ASSERT_FALSE(cut.isNull()) << "a truncated JPEG still decodes";
    // Still 64 x 32: the lost tail of the data does not change the size the header gives.
    EXPECT_EQ(cut.image.size(), QSize(64, 32));
    EXPECT_TRUE(cut.jpeg.isEmpty()) << "a damaged file is not carried into a PDF";

    const Picture upright = Picture::decode(turned(whole));
    ASSERT_FALSE(upright.isNull());
    EXPECT_EQ(upright.image.size(), QSize(32, 64)) << "the EXIF orientation is applied";
    EXPECT_TRUE(upright.jpeg.isEmpty()) << "a PDF cannot turn a JPEG file it carries";
    // The gradient's corner that was top left is now top right.
    EXPECT_LT(qRed(upright.image.pixel(31, 0)), 40);
    // The original top-left pixel had red 0 and blue 255; turning 64 x 32 a quarter clockwise
    // moves it to (31, 0) of the 32 x 64 image. The margins of 40 and 200 leave room for JPEG
    // loss.
    EXPECT_GT(qBlue(upright.image.pixel(31, 0)), 200);
}

TEST_F(PdfWriter, ADamagedJpegLogoLeavesAValidFile)
{
    rep.title().setHeightMm(20);
    auto& image = rep.title().add<ImageComponent>(QStringLiteral("logo"));
    image.setRectMm(2, 1, 40, 18);
    image.setStretch(true);
    // Since decoding drops the bytes of a damaged file, this logo can only be written from its
    // decoded pixels.
    image.loadPicture(truncated(jpegFile(false)));
    const QString own = path(QStringLiteral("own.pdf"));
    report::writePdf(rep, own, false);
    expectValidPdfWithSubsets(own);
    const auto document = report::generate(rep);
    writeWithQPdfWriter(*document, path(QStringLiteral("qt.pdf")));
    expectSamePdf(path(QStringLiteral("qt.pdf")), own, QStringLiteral("truncated JPEG"));
}

TEST_F(PdfWriter, AJpegPictureIsEmbeddedAsItsOwnFile)
{
    rep.title().setHeightMm(20);
    const QByteArray colour = jpegFile(false);
    const QByteArray grey = jpegFile(true);
    // Colour at x = 2 mm, grey at x = 52 mm.
    int x = 2;
    for (const QByteArray& file : { colour, grey }) {
        auto& image = rep.title().add<ImageComponent>(QStringLiteral("jpeg%1").arg(x));
        image.setRectMm(x, 1, 40, 18);
        image.setStretch(true);
        image.loadPicture(file);
        x += 50;
    }
    const QString own = path(QStringLiteral("own.pdf"));
    report::writePdf(rep, own, false);
    const auto document = report::generate(rep);
    writeWithQPdfWriter(*document, path(QStringLiteral("qt.pdf")));
    expectSamePdf(path(QStringLiteral("qt.pdf")), own, QStringLiteral("JPEG pictures"));
    expectValidPdfWithSubsets(own);
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains(colour)) << "the colour JPEG is not carried as it is";
    EXPECT_TRUE(written.contains(grey)) << "the grey JPEG is not carried as it is";
    // Exactly two DCT streams: each JPEG is carried once, as it is, and no other picture is
    // written as JPEG.
    EXPECT_EQ(written.count("/DCTDecode"), 2);
}

// A character that no font has (an unassigned code point) is drawn as the font's missing-glyph
// box; the file stays whole and every other text of the line still reads.
TEST_F(PdfWriter, ACharacterNoFontHasLeavesAWholeFile)
{
    // U+0378 and U+0379 are unassigned in Unicode.
    addLabel(rep.title(), QStringLiteral("antes \u0378\u0379 depois"), 2, 0, 120, 6);
    rep.title().setHeightMm(7);
    const QString own = path(QStringLiteral("own.pdf"));
    report::writePdf(rep, own, false);
    expectValidPdfWithSubsets(own);
    const auto document = report::generate(rep);
    writeWithQPdfWriter(*document, path(QStringLiteral("qt.pdf")));
    expectSamePdf(path(QStringLiteral("qt.pdf")), own, QStringLiteral("character no font has"));
}

TEST_F(PdfWriter, FullDiskLeavesTheTargetUntouched)
{
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        GTEST_SKIP() << "no /dev/full";
    const auto document = report::generate(rep);
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered, so each write the writer makes reaches the device and its failure shows on that
    // write rather than later, at close.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    report::pdf::PdfDocument pdf(full, *document->resources, document->setup, document->name, QStringLiteral("t"));
    // The failure may come from any page or from finish(); the test only requires that it surfaces
    // as ReportError and not as a silent success.
    EXPECT_THROW(
        {
            for (const Page& page : document->pages())
                pdf.addPage(page);
            pdf.finish();
        },
        ReportError);
}

} // namespace
