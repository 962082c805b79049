// Texts a database can hold, through our PDF writer and through Qt's PDF engine (the oracle):
// right-to-left words with digits, decomposed accents, characters only a CFF font has (one is
// installed for the test), an emoji no font has, control and invisible characters. Each file
// reads and renders as Qt's, is valid, and its texts copy as written.
#include "Fixtures.h"
#include "PdfOracle.h"

#include "report/layout/Generation.h"
#include "report/outputs/pdf/FontFace.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QtEndian>
#include <fontconfig/fontconfig.h>
#include <hb-subset.h>

using namespace report;
using namespace testing_report;

namespace {

const QString kCffFont = QStringLiteral(TP_TEST_FONTS "/NimbusSans-Subset.otf");
const QString kType1Font = QStringLiteral(TP_TEST_FONTS "/StandardSymbolsPS.t1");

// Where the directory record of table `tag` is in a font file (16-byte records after a 12-byte
// header), or -1.
int tableRecord(const QByteArray& font, const char* tag)
{
    const int tables = (quint8(font[4]) << 8) | quint8(font[5]);
    for (int i = 0; i < tables; ++i) {
        if (font.mid(12 + 16 * i, 4) == tag)
            return 12 + 16 * i;
    }
    return -1;
}

// The CFF font less its "A": the same family with its other glyphs numbered otherwise.
QByteArray cffFontWithoutA()
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(kCffFont.toLocal8Bit().constData());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_face_collect_unicodes(face, hb_subset_input_unicode_set(input));
    hb_set_del(hb_subset_input_unicode_set(input), U'A');
    hb_face_t* subset = hb_subset_or_fail(face, input);
    hb_blob_t* subsetBlob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(subsetBlob, &length);
    const QByteArray bytes(data, int(length));
    hb_blob_destroy(subsetBlob);
    hb_face_destroy(subset);
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return bytes;
}

// Lets fontconfig, but not Qt, know a newer version of the CFF font whose glyphs are numbered
// otherwise: as where a family is installed twice (an application's copy over the system's, a
// newer one in the user's folder), fontconfig prefers it while Qt draws with the other one. The
// file stays for the whole run, as fontconfig keeps it.
void addNewerCopyForFontconfigOnly()
{
    static QTemporaryDir dir;
    QByteArray copy = cffFontWithoutA();
    ASSERT_FALSE(copy.isEmpty());
    const int head = tableRecord(copy, "head");
    ASSERT_GE(head, 0);
    // head.fontRevision, 16.16 fixed: version 99.
    copy.replace(int(qFromBigEndian<quint32>(copy.constData() + head + 8)) + 4, 4, QByteArray("\0\x63\0\0", 4));
    QFile file(dir.filePath(QStringLiteral("NimbusSans-Newer.otf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(copy);
    file.close();
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.fileName().toUtf8().constData())));
}

// What `pdftotext -raw` reads from the file.
QString rawText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), file, QStringLiteral("-") });
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfTexts : public BrazilianSettings {
protected:
    static void SetUpTestSuite()
    {
        // Nimbus Sans (CFF outlines) stands in for Arial after Liberation Sans, as where
        // ghostscript's fonts are installed.
        ASSERT_GE(QFontDatabase::addApplicationFont(kCffFont), 0) << kCffFont.toStdString();
        ASSERT_GE(QFontDatabase::addApplicationFont(kType1Font), 0) << kType1Font.toStdString();
        QFontDatabase::families(); // Qt makes its list of fonts now, before fontconfig learns of the copy
        addNewerCopyForFontconfigOnly();
    }

    void SetUp() override
    {
        BrazilianSettings::SetUp();
        ASSERT_TRUE(dir.isValid());
        rep.setPipeline(&data);
        data.addRow({ QStringLiteral("x") });
    }

    // One line per text in the title band, in `family`; written both ways and compared.
    void writeAndCompare(const QStringList& texts, const QString& family, const QString& what)
    {
        rep.title().setHeightMm(7.0 * texts.size());
        for (int i = 0; i < texts.size(); ++i)
            addLabel(rep.title(), texts[i], 2, 7.0 * i, 190, 6).setFont({ family, 11 });
        const auto document = report::generate(rep);
        writeWithQPdfWriter(*document, qt());
        writeWithPdfWriter(*document, own());
        expectSamePdf(qt(), own(), what);
        expectValidPdfWithSubsets(own());
    }

    QString qt() const { return dir.filePath(QStringLiteral("qt.pdf")); }
    QString own() const { return dir.filePath(QStringLiteral("own.pdf")); }

    QTemporaryDir dir;
    MemoryPipeline data { QStringLiteral("Q_Relatorio"), { "X" } };
    Report rep;
};

TEST_F(PdfTexts, HardDescriptionsReadAndRenderAsWithQtsPdfEngine)
{
    writeAndCompare(
        {
            QStringLiteral("שלום 123 מחיר 45,60"), // right to left, with numbers
            QStringLiteral("Café שלום 2024 fim"), // a Hebrew word inside Portuguese
            QStringLiteral("abc \u202Edef ghi\u202C jkl"), // a right-to-left override
            QStringLiteral("q\u0303 a\u0301gua"), // decomposed accents
            QStringLiteral("Tubo PVC ∅ 25mm ⇒ ∀ ∈ ⁴⁵ ﬀ Әә Өө"), // only the CFF font has some
            QStringLiteral("caixa \U0001F4E6 ok"), // an emoji no font here has
            QStringLiteral("zero\u200Bwidth\u200Emark"), // invisible characters
            QStringLiteral("Código\t12\tValor\t\t9,90"), // tabs pasted from a spreadsheet
            QStringLiteral("fim de linha\r do Windows"), // a carriage return
            QStringLiteral("controle \u0001 aqui"), // a control character
        },
        QStringLiteral("Arial"), QStringLiteral("hard descriptions"));
}

// Embedded as CFF, and drawn with the very file Qt draws with, though fontconfig prefers the newer
// copy whose glyphs are numbered otherwise.
TEST_F(PdfTexts, ACffFontIsEmbeddedAsCff)
{
    writeAndCompare({ QStringLiteral("Tubo PVC 25mm, Ққ") }, QStringLiteral("Nimbus Sans"), QStringLiteral("CFF font"));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), { own() });
    fonts.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("NimbusSans")));
}

// A face Qt draws from a Type 1 file, which this writer cannot embed, gives way to the nearest face
// fontconfig offers that it can: the file is written, valid, and its text reads as written.
TEST_F(PdfTexts, AType1FontGivesWayToOneAPdfCanCarry)
{
    const QString text = QStringLiteral("α β γ ∑ ∞ 25,90");
    addLabel(rep.title(), text, 2, 0, 190, 6).setFont({ QStringLiteral("Standard Symbols PS"), 11 });
    const auto document = report::generate(rep);
    writeWithPdfWriter(*document, own());
    expectValidPdfWithSubsets(own());
    EXPECT_EQ(rawText(own()).split(QLatin1Char('\n')).value(0), text);
}

// Each text copies out of the file as it was written (invisible characters as nothing, as from
// Qt's files), whatever glyphs drew it and wherever those glyphs were met first.
TEST_F(PdfTexts, TextsCopyAsWritten)
{
    const struct {
        QString text;
        QString reads;
    } cases[] = {
        { QStringLiteral("q"), QStringLiteral("q") }, // the glyph first met alone ...
        { QStringLiteral("q\u0303"), QStringLiteral("q\u0303") }, // ... then under a combining tilde
        { QStringLiteral("um dois"), QStringLiteral("um dois") }, // the space glyph first met as a space ...
        { QStringLiteral("sem\u200Bquebra"), QStringLiteral("semquebra") }, // ... then drawing a zero-width space
    };
    QStringList texts;
    QStringList reads;
    for (const auto& c : cases) {
        texts << c.text;
        reads << c.reads;
    }
    writeAndCompare(texts, QStringLiteral("Arial"), QStringLiteral("texts as written"));
    EXPECT_EQ(rawText(own()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, reads.size()), reads);
}

// A face whose licence forbids embedding (OS/2 fsType 2 or bitmaps only), or that has no
// outlines a PDF can carry (a colour-bitmap emoji face: neither glyf nor CFF), is never put in a
// file.
TEST(FontFace, OnlyFacesWithOutlinesThatMayBeEmbeddedAreUsed)
{
    QFile original(kCffFont);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    EXPECT_TRUE(report::pdf::FontFace(kCffFont, 0, 0).embeddable());
    const int os2 = int(qFromBigEndian<quint32>(bytes.constData() + tableRecord(bytes, "OS/2") + 8));
    const struct {
        const char* what;
        int at;
        QByteArray value;
    } cases[] = {
        { "fsType 2, restricted licence", os2 + 8, QByteArray("\0\x02", 2) },
        { "fsType 0x200, bitmaps only", os2 + 8, QByteArray("\x02\0", 2) },
        { "no outlines", tableRecord(bytes, "CFF "), QByteArray("XXXX") },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QByteArray changed = bytes;
        changed.replace(c.at, c.value.size(), c.value);
        QFile file(dir.filePath(QStringLiteral("face.otf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
        file.close();
        EXPECT_FALSE(report::pdf::FontFace(file.fileName(), 0, 0).embeddable()) << c.what;
    }
}

} // namespace
