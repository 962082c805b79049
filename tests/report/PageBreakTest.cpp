// Page breaks at the boundary: a row that fits on a page is never cut, a row that does not fit moves
// whole, group headers stay with their first row, and a subreport's title stays with its first row
// and repeats above the rows that continue on a new page.
#include "Fixtures.h"
#include "PdfOracle.h"

#include "report/layout/Generation.h"
#include "report/model/Shapes.h"
#include "report/model/SubReport.h"

#include <QRegularExpression>
#include <tuple>

using namespace report;
using namespace testing_report;

namespace {

constexpr double kMargin = 6.35, kHeader = 8, kFooter = 6;

// Rows framed by a cell that grows with the band, their text a memo of one or more lines under a
// title band whose height places the rows against the page bottom.
class BoundaryReport : public BrazilianSettings {
protected:
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        rep.setPipeline(&data);
        rep.pageSetup().paperHeightMm = 120;
        rep.pageHeader().setHeightMm(kHeader);
        addLabel(rep.pageHeader(), QStringLiteral("Topo"), 0, 0);
        rep.pageFooter().setHeightMm(kFooter);
        addLabel(rep.pageFooter(), QStringLiteral("Rodapé"), 0, 0);
        rep.detail().setHeightMm(5.821);
        rep.detail().setDynamicHeight(true);
        auto& cell = rep.detail().add<Shape>(QStringLiteral("cell"));
        cell.setRectMm(0, 0, 60, 5.821);
        cell.setStretchWithParent(true);
        auto& memo = rep.detail().add<DBMemo>(QStringLiteral("memo"), QStringLiteral("TEXTO"));
        memo.setRectMm(1, 1, 40, 3.6);
        memo.setFont({ QStringLiteral("Arial"), 8 });
    }

    double bodyMm() const { return rep.pageSetup().paperHeightMm - 2 * kMargin - kHeader - kFooter; }

    // Text of `lines` memo lines: one word per line, two too wide to share a line.
    static QString lines(int row, int lines)
    {
        QStringList words;
        for (int i = 0; i < lines; ++i)
            words << QStringLiteral("linha%1.%2-xxxxxxxxxxxxxxx").arg(row).arg(i);
        return words.join(QLatin1Char(' '));
    }

    // Height of one row of `lineCount` lines, as laid out.
    double rowHeightMm(int lineCount)
    {
        const double title = rep.title().heightMm();
        rep.title().setHeightMm(0);
        data.clear();
        data.addRow({ QStringLiteral("G"), lines(0, lineCount) });
        const auto doc = report::generate(rep);
        rep.title().setHeightMm(title);
        for (const PageItem& item : doc->page(0).items)
            if (item.kind == PageItem::Rect)
                return item.heightMm;
        ADD_FAILURE() << "no cell";
        return 0;
    }

    MemoryPipeline data { QStringLiteral("Q"), { "GRUPO", "TEXTO" } };
    Report rep;
};

struct Cell {
    int page;
    PageItem item;
};

std::vector<Cell> cells(const Document& doc)
{
    std::vector<Cell> out;
    for (const Page& page : doc.pages())
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Rect)
                out.push_back({ page.number, item });
    return out;
}

TEST_F(BoundaryReport, RowsLandingAtThePageBottomMoveWholeOrStay)
{
    struct Case {
        int lineCount;
        double overMm; // how far the third row's bottom lies beyond the page bottom
        bool fits;
    } cases[] = {
        { 1, -0.5, true }, // just before the bottom
        { 1, 0.0, true }, // exactly at it
        { 1, 0.5, false }, // just after: the whole row moves
        { 1, 5.0, false }, // only the top border and part of the line would fit
        { 3, -0.5, true },
        { 3, 0.0, true },
        { 3, 0.5, false }, // two of its three lines would fit: still moves whole
        { 3, 4.0, false }, // one line would fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineCount << " line(s), " << c.overMm << " mm over");
        const double row = rowHeightMm(c.lineCount);
        ASSERT_GT(row, 3.5 * c.lineCount);
        rep.title().setHeightMm(bodyMm() - 3 * row + c.overMm);
        data.clear();
        for (int r = 0; r < 4; ++r)
            data.addRow({ QStringLiteral("G"), lines(r, c.lineCount) });
        const auto doc = report::generate(rep);
        ASSERT_EQ(doc->pageCount(), 2);

        const std::vector<Cell> all = cells(*doc);
        ASSERT_EQ(all.size(), 4u) << "one cell per row, none cut in two";
        for (const Cell& cell : all)
            EXPECT_NEAR(cell.item.heightMm, row, 0.001) << "every cell whole";
        EXPECT_EQ(all[2].page, c.fits ? 1 : 2);
        EXPECT_EQ(all[3].page, 2);
        // The first row of page 2 starts right below the page header.
        const Cell& first = c.fits ? all[3] : all[2];
        EXPECT_NEAR(first.item.yMm, kMargin + kHeader, 0.001);
        // Every line of a row is on the page of its cell, inside it.
        for (const Page& page : doc->pages()) {
            for (const PageItem& item : page.items) {
                if (!item.text.startsWith(QStringLiteral("linha")))
                    continue;
                const int rowNo = item.text.mid(5, 1).toInt();
                EXPECT_EQ(page.number, all[size_t(rowNo)].page) << item.text.toStdString();
                EXPECT_GE(item.yMm, all[size_t(rowNo)].item.yMm);
                EXPECT_LE(item.yMm + item.heightMm, all[size_t(rowNo)].item.yMm + row + 0.001);
            }
        }
    }
}

TEST_F(BoundaryReport, RowTallerThanAPageSplitsBetweenLinesOnly)
{
    rep.title().setHeightMm(bodyMm() - 15); // room for the short row and two lines
    data.addRow({ QStringLiteral("G"), lines(0, 1) });
    data.addRow({ QStringLiteral("G"), lines(1, 60) }); // taller than a page
    const auto doc = report::generate(rep);
    ASSERT_GE(doc->pageCount(), 3);
    // The long row begins on page 1 below the short one: it does not wait for a fresh page.
    const std::vector<Cell> all = cells(*doc);
    EXPECT_EQ(all[1].page, 1);
    const double bottom = rep.pageSetup().paperHeightMm - kMargin - kFooter;
    int printed = 0;
    for (const Page& page : doc->pages()) {
        for (const PageItem& item : page.items) {
            if (item.text.startsWith(QStringLiteral("linha1."))) {
                ++printed;
                EXPECT_LE(item.yMm + item.heightMm, bottom + 0.001) << "no line runs past the page bottom";
            }
            if (item.kind == PageItem::Rect)
                EXPECT_GT(item.heightMm, 3.0) << "no empty slice of a cell on page " << page.number;
        }
    }
    EXPECT_EQ(printed, 60);
}

// Groups under a page header; the title band places the break against the page bottom.
TEST_F(BoundaryReport, GroupHeaderStaysWithItsFirstRow)
{
    Group& g = rep.addGroup(QStringLiteral("grupo"), QStringLiteral("GRUPO"));
    g.header().setHeightMm(5);
    addField(g.header(), QStringLiteral("GRUPO"), 0, 0);
    const double oneLine = rowHeightMm(1);
    const double threeLines = rowHeightMm(3);
    ASSERT_GT(threeLines, 5.821) << "the row is taller than the detail band's design";
    // After G1, room for G2's header with a row of the design height, not with its own row.
    rep.title().setHeightMm(bodyMm() - 5 - oneLine - 5 - (5.821 + threeLines) / 2);
    data.clear();
    data.addRow({ QStringLiteral("G1"), lines(0, 1) });
    data.addRow({ QStringLiteral("G2"), lines(1, 3) });
    const auto doc = report::generate(rep);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_FALSE(findText(doc->page(0), QStringLiteral("G2"))) << "header left alone at the page bottom";
    ASSERT_TRUE(findText(doc->page(1), QStringLiteral("G2")));
    EXPECT_NEAR(findText(doc->page(1), QStringLiteral("G2"))->yMm, kMargin + kHeader, 0.001);
}

// Payment terms in a table's footer, as the price table prints them.
class SubReportAtTheBottom : public BrazilianSettings {
protected:
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        rep.setPipeline(&data);
        rep.pageSetup().paperHeightMm = 100;
        rep.pageHeader().setHeightMm(kHeader);
        rep.pageFooter().setHeightMm(kFooter);
        addLabel(rep.pageFooter(), QStringLiteral("Rodapé"), 0, 0);
        Group& g = rep.addGroup(QStringLiteral("tabela"), QStringLiteral("TABELA"));
        g.footer().setDynamicHeight(true);
        auto& sub = g.footer().add<SubReport>(QStringLiteral("sub"));
        sub.setRectMm(0, 0, 200, 0);
        Report& child = sub.childReport();
        child.setPipeline(&terms);
        child.title().setHeightMm(kTitle);
        addLabel(child.title(), QStringLiteral("Prazo de Pagamento"), 0, 1, 60);
        addLabel(child.title(), QStringLiteral("Descrição"), 0, 6, 60);
        child.detail().setHeightMm(kRow);
        addField(child.detail(), QStringLiteral("DESCRICAO"), 0, 0, 60, kRow);
        rep.detail().setHeightMm(kRow);
        addField(rep.detail(), QStringLiteral("PRODUTO"), 0, 0, 60, kRow);
        data.addRow({ QStringLiteral("T1"), QStringLiteral("p1") });
    }

    double bodyMm() const { return rep.pageSetup().paperHeightMm - 2 * kMargin - kHeader - kFooter; }
    void addTerms(int count)
    {
        for (int i = 0; i < count; ++i)
            terms.addRow({ QStringLiteral("c%1").arg(i) });
    }

    static constexpr double kTitle = 10, kRow = 4;
    MemoryPipeline data { QStringLiteral("Q"), { "TABELA", "PRODUTO" } };
    MemoryPipeline terms { QStringLiteral("ListaPrecoDetalhe"), { "DESCRICAO" } };
    Report rep;
};

TEST_F(SubReportAtTheBottom, TitleMovesWithItsFirstRow)
{
    addTerms(2);
    for (double room : { kTitle, kTitle + kRow - 0.1 }) { // the title fits, its first row does not
        SCOPED_TRACE(room);
        rep.title().setHeightMm(bodyMm() - kRow - room);
        const auto doc = report::generate(rep);
        ASSERT_EQ(doc->pageCount(), 2);
        EXPECT_EQ(pageTexts(*doc)[0], QStringList({ "p1", "Rodapé" }));
        EXPECT_EQ(pageTexts(*doc)[1], QStringList({ "Prazo de Pagamento", "Descrição", "c0", "c1", "Rodapé" }));
    }
    rep.title().setHeightMm(bodyMm() - kRow - kTitle - kRow); // exactly title and first row
    const auto doc = report::generate(rep);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(pageTexts(*doc)[0], QStringList({ "p1", "Prazo de Pagamento", "Descrição", "c0", "Rodapé" }));
    EXPECT_EQ(pageTexts(*doc)[1], QStringList({ "Prazo de Pagamento", "Descrição", "c1", "Rodapé" }));
}

TEST_F(SubReportAtTheBottom, TitleRepeatsOnEveryPageTheRowsContinueOn)
{
    const int perPage = int((bodyMm() - kTitle) / kRow);
    addTerms(2 * perPage + 3);
    const auto doc = report::generate(rep);
    ASSERT_EQ(doc->pageCount(), 3);
    const auto texts = pageTexts(*doc);
    int next = 0;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList& page = texts[size_t(p)];
        const int skip = p == 0 ? 1 : 0; // the product row
        ASSERT_GE(page.size(), skip + 3);
        EXPECT_EQ(page.mid(skip, 2), QStringList({ "Prazo de Pagamento", "Descrição" }));
        EXPECT_EQ(page.mid(skip + 2, 1), QStringList(QStringLiteral("c%1").arg(next)))
            << "rows go on in order below the repeated title";
        next += int(page.size()) - skip - 3;
        const Page kept = doc->page(p);
        const PageItem* title = findText(kept, QStringLiteral("Prazo de Pagamento"));
        ASSERT_TRUE(title);
        if (p > 0)
            EXPECT_NEAR(title->yMm, kMargin + kHeader + 1, 0.001) << "at the top of the page";
    }
    EXPECT_EQ(next, 2 * perPage + 3) << "every row printed once";
}

// Where each word of page `page` of a PDF file lies, as pdftotext reads it: top and bottom in
// points from the top of the paper.
std::vector<std::tuple<QString, double, double>> pdfWords(const QString& file, int page)
{
    const QString bbox = runTool(QStringLiteral("pdftotext"),
        { "-f", QString::number(page), "-l", QString::number(page), "-bbox", file, "-" });
    std::vector<std::tuple<QString, double, double>> words;
    static const QRegularExpression word(
        QStringLiteral("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto m = word.globalMatch(bbox); m.hasNext();) {
        const auto w = m.next();
        words.emplace_back(w.captured(3), w.captured(1).toDouble(), w.captured(2).toDouble());
    }
    return words;
}

TEST_F(SubReportAtTheBottom, ContinuedRowsNeverReachIntoThePageFooter)
{
    // The repeated title takes room on every page the rows continue on: the rows below it must
    // still end above the footer, in the pages and in the files both PDF writers make of them.
    const int perPage = int((bodyMm() - kTitle) / kRow);
    addTerms(3 * perPage + 2);
    const auto doc = report::generate(rep);
    ASSERT_GE(doc->pageCount(), 3);
    const double footerTop = rep.pageSetup().paperHeightMm - kMargin - kFooter;
    for (const Page& page : doc->pages()) {
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Text && item.text != QStringLiteral("Rodapé"))
                EXPECT_LE(item.yMm + item.heightMm, footerTop + 0.001)
                    << item.text.toStdString() << " on page " << page.number;
        }
    }
    QTemporaryDir dir;
    const QString qt = dir.filePath(QStringLiteral("qt.pdf"));
    const QString own = dir.filePath(QStringLiteral("own.pdf"));
    writeWithQPdfWriter(*doc, qt);
    writeWithPdfWriter(*doc, own);
    for (const QString& file : { qt, own }) {
        SCOPED_TRACE(file.toStdString());
        for (int page = 1; page <= doc->pageCount(); ++page) {
            const auto words = pdfWords(file, page);
            double footer = 0;
            for (const auto& [text, top, bottom] : words) {
                if (text == QStringLiteral("Rodapé"))
                    footer = top;
            }
            ASSERT_GT(footer, 0) << "page " << page;
            for (const auto& [text, top, bottom] : words) {
                if (text != QStringLiteral("Rodapé"))
                    EXPECT_LT(bottom, footer) << text.toStdString() << " on page " << page;
            }
        }
    }
}

} // namespace
