// Kept pages are packed: what comes back is exactly what was kept, and a report's page packs small.
#include "report/pages/Page.h"
#include "report/pages/PagePack.h"
#include "report/model/ReportError.h"

#include <bit>
#include <gtest/gtest.h>
#include <limits>

using namespace report;

namespace {

// Sets every field of the item, so a round trip can compare each one; the text is moved in and
// defaults to an empty string when not given.
PageItem item(PageItem::Kind kind, TextAlign align, quint8 flags, quint16 style, float x, float y, float w, float h,
    QString text = {})
{
    PageItem i;
    i.kind = kind;
    i.align = align;
    i.flags = flags;
    i.style = style;
    i.xMm = x;
    i.yMm = y;
    i.widthMm = w;
    i.heightMm = h;
    i.text = std::move(text);
    return i;
}

// The index goes into the failure trace so a mismatch names the item it came from. Comparing bit
// patterns also tells 0.0f from -0.0f, which operator== would not.
void expectSame(const PageItem& a, const PageItem& b, size_t index)
{
    SCOPED_TRACE(index);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.align, b.align);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.style, b.style);
    // Bit for bit: a position that moved by a rounding would move a text on paper.
    EXPECT_EQ(std::bit_cast<quint32>(a.xMm), std::bit_cast<quint32>(b.xMm));
    EXPECT_EQ(std::bit_cast<quint32>(a.yMm), std::bit_cast<quint32>(b.yMm));
    EXPECT_EQ(std::bit_cast<quint32>(a.widthMm), std::bit_cast<quint32>(b.widthMm));
    EXPECT_EQ(std::bit_cast<quint32>(a.heightMm), std::bit_cast<quint32>(b.heightMm));
    EXPECT_EQ(a.text, b.text);
}

// A price-table-like page: rows of code, description, unit and two prices in boxes, with rules.
Page reportPage(int rows)
{
    // Each row adds seven items: a box, five texts and a rule at the box's bottom edge, with rows
    // stepping 4.2333 mm down from 30.5 mm. For row 3 the code is "010200003", and the prices are
    // "10,03" (3*3+1, then 3) and "17,21" (3*5+2, then 21).
    Page page;
    page.number = 12;
    for (int r = 0; r < rows; ++r) {
        const float y = 30.5f + float(r) * 4.2333f;
        page.items.push_back(item(PageItem::Rect, TextAlign::Left, 0, 1, 10.f, y, 190.f, 4.2333f));
        page.items.push_back(item(PageItem::Text, TextAlign::Left, 0, 2, 11.f, y + 0.4f, 20.f, 3.5f,
            QStringLiteral("0102%1").arg(r, 5, 10, QLatin1Char('0'))));
        page.items.push_back(item(PageItem::Text, TextAlign::Left, PageItem::FitsWidth, 2, 32.f, y + 0.4f, 90.f,
            3.5f, QStringLiteral("AÇÚCAR CRISTAL ESPECIAL PACOTE %1 KG").arg(r % 7 + 1)));
        page.items.push_back(item(PageItem::Text, TextAlign::Center, 0, 2, 123.f, y + 0.4f, 10.f, 3.5f,
            QStringLiteral("UN")));
        page.items.push_back(item(PageItem::Text, TextAlign::Right, 0, 3, 134.f, y + 0.4f, 30.f, 3.5f,
            QStringLiteral("%1,%2").arg(r * 3 + 1).arg(r % 100, 2, 10, QLatin1Char('0'))));
        page.items.push_back(item(PageItem::Text, TextAlign::Right, 0, 3, 165.f, y + 0.4f, 30.f, 3.5f,
            QStringLiteral("%1,%2").arg(r * 5 + 2).arg((r * 7) % 100, 2, 10, QLatin1Char('0'))));
        page.items.push_back(item(PageItem::Line, TextAlign::Left, 0, 4, 10.f, y + 4.2333f, 190.f, 0.f));
    }
    return page;
}

} // namespace

// The items cover every flag together, the highest style value, negative, tiny and largest float
// coordinates, an empty text, a text with a character outside the BMP and an embedded NUL, a
// 20000-character text, and each non-text kind.
TEST(PagePack, EveryFieldOfEveryItemComesBackExactly)
{
    Page page;
    page.number = 27603;
    page.items = {
        item(PageItem::Text, TextAlign::Left, PageItem::NoFlags, 0, 0.1f, 0.2f, 0.3f, 0.4f, QStringLiteral("Código")),
        item(PageItem::Text, TextAlign::Center, PageItem::PageNumberToken, 1, 105.f, 290.5f, 20.f, 4.f,
            QStringLiteral("Página %1")),
        item(PageItem::Text, TextAlign::Right,
            quint8(PageItem::PageCountToken | PageItem::PageNumberToken | PageItem::FitsWidth), 65535, -3.25f,
            1e-7f, std::numeric_limits<float>::max(), 0.f, QStringLiteral("Página %1 de %2")),
        item(PageItem::Text, TextAlign::Left, 0, 2, 1.f, 2.f, 3.f, 4.f, QString()), // an empty text
        item(PageItem::Text, TextAlign::Left, 0, 2, 1.f, 2.f, 3.f, 4.f, QStringLiteral("𝄞 ação — ½ € \u0000 fim")),
        item(PageItem::Text, TextAlign::Left, 0, 2, 1.f, 2.f, 3.f, 4.f, QString(20000, QChar(u'é'))),
        item(PageItem::Rect, TextAlign::Left, 0, 7, 10.f, 20.f, 30.f, 40.f),
        item(PageItem::Line, TextAlign::Left, 0, 8, 10.f, 20.f, -30.f, 0.f), // a line drawn leftwards
        item(PageItem::Image, TextAlign::Left, 0, 0, 5.f, 6.f, 50.f, 25.f),
    };
    PagePacker packer;
    // The page is packed and then unpacked, so every field below is checked after a full round
    // trip through the byte form.
    const Page back = unpackPage(packer.pack(page));
    EXPECT_EQ(back.number, page.number);
    ASSERT_EQ(back.items.size(), page.items.size());
    for (size_t i = 0; i < page.items.size(); ++i)
        expectSame(back.items[i], page.items[i], i);

    // One packer packs page after page; an empty page too.
    const Page empty = unpackPage(packer.pack(Page { 3, {} }));
    EXPECT_EQ(empty.number, 3);
    EXPECT_TRUE(empty.items.empty());
}

// forEachPackedText hands back each text straight from the packed bytes, along with its flags, and
// the test checks that this matches what unpacking would give.
TEST(PagePack, TheTextsOfAPackedPageReadInPlaceAsUnpacked)
{
    // Odd and even item counts: the texts start at an odd offset unless padded.
    for (int rows : { 1, 2, 7 }) {
        Page page = reportPage(rows);
        page.items.push_back(item(PageItem::Text, TextAlign::Right, PageItem::PageCountToken, 1, 1.f, 2.f, 3.f, 4.f,
            QStringLiteral("Página %1 de %2")));
        PagePacker packer;
        const QByteArray packed = packer.pack(page);
        std::vector<std::pair<quint8, QString>> read;
        forEachPackedText(packed, [&](quint8 flags, QStringView text) {
            // Each view must start at an address aligned for char16_t, or reading it as UTF-16 in
            // place would be a misaligned access.
            EXPECT_EQ(reinterpret_cast<quintptr>(text.utf16()) % alignof(char16_t), 0u);
            read.emplace_back(flags, text.toString());
        });
        // Only Text items carry texts worth reading, and they must come back in page order.
        std::vector<std::pair<quint8, QString>> expected;
        for (const PageItem& i : page.items) {
            if (i.kind == PageItem::Text)
                expected.emplace_back(i.flags, i.text);
        }
        EXPECT_EQ(read, expected) << rows;
    }
}

// Sixty rows make 420 items.
TEST(PagePack, AReportPagePacksIntoAFractionOfItsItems)
{
    const Page page = reportPage(60);
    PagePacker packer;
    const QByteArray packed = packer.pack(page);
    // held estimates the page in memory: the item structs plus two bytes per text character. The
    // packed form must take less than a quarter of that.
    size_t held = page.items.size() * sizeof(PageItem);
    for (const PageItem& i : page.items)
        held += size_t(i.text.size()) * sizeof(QChar);
    EXPECT_LT(size_t(packed.size()) * 4, held) << packed.size() << " bytes packed of " << held;
    const Page back = unpackPage(packed);
    ASSERT_EQ(back.items.size(), page.items.size());
    for (size_t i = 0; i < page.items.size(); ++i)
        expectSame(back.items[i], page.items[i], i);
}

// An empty array, the first three bytes and the first half of a valid pack must each throw
// ReportError and not return a partial page.
TEST(PagePack, ADamagedPackIsRefusedNotRead)
{
    PagePacker packer;
    const QByteArray packed = packer.pack(reportPage(5));
    for (const QByteArray& damaged : { QByteArray(), packed.left(3), packed.left(packed.size() / 2) }) {
        EXPECT_THROW(unpackPage(damaged), ReportError) << damaged.size();
    }
}

TEST(PagePack, ADocumentGivesBackTheKeptPagesInOrder)
{
    Document document;
    for (int n = 1; n <= 3; ++n) {
        Page page = reportPage(n);
        page.number = n;
        document.keep(page);
    }
    // Pages kept before finish() do not count as known yet; the count shows 3 only after
    // finishing.
    EXPECT_EQ(document.knownPageCount(), 0);
    document.finish();
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(document.knownPageCount(), 3);
    const std::vector<Page> pages = document.pages();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(document.page(n - 1).number, n);
        // reportPage(n) gives seven items per row, so page n holds 7*n items.
        EXPECT_EQ(pages[size_t(n - 1)].items.size(), size_t(7 * n));
        EXPECT_EQ(document.page(n - 1).texts(3), reportPage(n).texts(3));
    }
    // With three pages kept, index 3 is out of range and must throw.
    EXPECT_ANY_THROW(document.page(3));
}
