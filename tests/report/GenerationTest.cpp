// Generated pages of small reports: group breaks, new pages, regions, subreports, stretching text,
// page numbers, formats and alignment. Checks display lists, not pixels.
#include "Fixtures.h"

#include "report/layout/Generation.h"
#include "report/model/ImageComponent.h"
#include "report/model/Region.h"
#include "report/model/Shapes.h"
#include "report/model/SubReport.h"

using namespace report;
using namespace testing_report;

namespace {

// Price tables (outer group, new page each), break groups (inner) and products.
class GroupedReport : public BrazilianSettings {
protected:
    // Four rows: table A has break X (p1, p2) and break Y (p3), and table B has break X (p4). The
    // tables group starts a new page, so B begins page 2.
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        const auto row = [&](const char* t, const char* q, const char* p, double price) {
            data.addRow({ QString::fromLatin1(t), QString::fromLatin1(q), QString::fromLatin1(p), price });
        };
        // The three prices exercise the thousands separator (1.234,50), the negative format
        // section (-3,00) and rounding to two places (0.004 gives 0,00).
        row("A", "X", "p1", 1234.5);
        row("A", "X", "p2", -3);
        row("A", "Y", "p3", 0.004);
        row("B", "X", "p4", 7);
        rep.setPipeline(&data);
        rep.pageHeader().setHeightMm(10);
        addLabel(rep.pageHeader(), QStringLiteral("Cabeçalho"), 0, 0);
        rep.pageFooter().setHeightMm(8);
        auto& pages = rep.pageFooter().add<SystemVariable>(QStringLiteral("pages"), SystemVariable::PageNofM);
        pages.setRectMm(150, 2, 45, 4);
        Group& tables = rep.addGroup(QStringLiteral("tables"), QStringLiteral("TABELA"));
        tables.setNewPage(true);
        tables.header().setHeightMm(6);
        addField(tables.header(), QStringLiteral("TABELA"), 0, 0);
        tables.footer().setHeightMm(6);
        addLabel(tables.footer(), QStringLiteral("Fim"), 0, 0);
        // Field names are matched without regard to case, so "tabela" reads TABELA and the footer
        // prints the table value.
        addField(tables.footer(), QStringLiteral("tabela"), 40, 0); // names are case-insensitive
        Group& breaks = rep.addGroup(QStringLiteral("breaks"), QStringLiteral("QUEBRA"));
        breaks.header().setHeightMm(5);
        addField(breaks.header(), QStringLiteral("QUEBRA"), 5, 0);
        breaks.footer().setHeightMm(5);
        addLabel(breaks.footer(), QStringLiteral("Total"), 5, 0);
        rep.detail().setHeightMm(5);
        addField(rep.detail(), QStringLiteral("PRODUTO"), 10, 0);
        auto& price = addField(rep.detail(), QStringLiteral("PRECO"), 100, 0, 25);
        // The text before ';' formats positive values and the text after it formats negative ones,
        // so -3 prints as -3,00 and not as --3,00.
        price.setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        price.setAlignment(TextAlign::Right);
    }

    // Errors name this pipeline, as UnknownFieldIsAClearError checks.
    MemoryPipeline data { QStringLiteral("Q_Relatorio"), { "TABELA", "QUEBRA", "PRODUTO", "PRECO" } };
    Report rep;
};

TEST_F(GroupedReport, HeadersAndFootersAtBreaksAndANewPagePerOuterGroup)
{
    const auto doc = report::generate(rep);
    ASSERT_EQ(doc->pageCount(), 2);
    const auto texts = pageTexts(*doc);
    // The order is: page header, table header, break header, the details, break footer "Total" for
    // X and for Y, the table footer "Fim A", and the page footer.
    EXPECT_EQ(texts[0],
        QStringList({ "Cabeçalho", "A", "X", "p1", "1.234,50", "p2", "-3,00", "Total", "Y", "p3", "0,00",
            "Total", "Fim", "A", "Página 1 de 2" }))
        << "the table footer reads the last row of its own table, not the next one";
    EXPECT_EQ(
        texts[1], QStringList({ "Cabeçalho", "B", "X", "p4", "7,00", "Total", "Fim", "B", "Página 2 de 2" }));
}

TEST_F(GroupedReport, PageFooterSitsAtTheBottomMargin)
{
    const auto doc = report::generate(rep);
    const Page first = doc->page(0);
    // The arg fills only %1. The page item still holds %2 for the total, which texts() fills from
    // the page count it is given, so the raw item text is "Página 1 de %2".
    const PageItem* footer = findText(first, QStringLiteral("Página %1 de %2").arg(1));
    ASSERT_TRUE(footer);
    // Bottom margin 6.35 on 297 mm paper, footer 8 mm high, variable 2 mm into it.
    EXPECT_NEAR(footer->yMm, 297 - 6.35 - 8 + 2, 0.001);
}

TEST_F(GroupedReport, NumbersRightAlignedInsideTheirCell)
{
    const auto doc = report::generate(rep);
    const Page first = doc->page(0);
    const PageItem* price = findText(first, QStringLiteral("1.234,50"));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->align, TextAlign::Right);
    // The left margin 6.35 plus the designed left 100 gives 106.35 mm, and the item keeps its
    // whole 25 mm cell so the right alignment has room to act.
    EXPECT_NEAR(price->xMm, 6.35 + 100, 0.001);
    EXPECT_NEAR(price->widthMm, 25, 0.001);
}

TEST_F(GroupedReport, GroupHeadersRepeatOnPagesTheGroupContinuesOn)
{
    // 120 rows in a single table and break overflow at least three pages, so the group never
    // really breaks and only its headers repeat.
    data.clear();
    for (int i = 0; i < 120; ++i)
        data.addRow({ QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("p%1").arg(i), double(i) });
    const auto doc = report::generate(rep);
    ASSERT_GE(doc->pageCount(), 3);
    const auto texts = pageTexts(*doc);
    // The loop starts at the second page. Every later page must reopen with the page header and
    // then the table and break headers.
    for (size_t p = 1; p < texts.size(); ++p) {
        ASSERT_GE(texts[p].size(), 3);
        EXPECT_EQ(texts[p].mid(0, 3), QStringList({ "Cabeçalho", "A", "X" })) << "page " << p + 1;
    }
    // Every row printed exactly once.
    int rows = 0;
    for (const QStringList& t : texts)
        rows += int(std::count_if(t.begin(), t.end(), [](const QString& s) { return s.startsWith('p'); }));
    EXPECT_EQ(rows, 120);
}

TEST_F(GroupedReport, EmptyPipelinePrintsOnePageWithoutGroups)
{
    data.clear();
    const auto doc = report::generate(rep);
    ASSERT_EQ(doc->pageCount(), 1);
    // With no rows, no group band or detail prints, yet the page header and page footer still make
    // one page.
    EXPECT_EQ(pageTexts(*doc)[0], QStringList({ "Cabeçalho", "Página 1 de 1" }));
}

TEST_F(GroupedReport, UnknownFieldIsAClearError)
{
    addField(rep.detail(), QStringLiteral("NAO_EXISTE"), 0, 0);
    try {
        report::generate(rep);
        FAIL() << "expected an error";
    } catch (const ReportError& e) {
        // The message must name both the missing field and the pipeline that lacks it.
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Q_Relatorio"))) << e.what();
    }
    // group(1) is the inner breaks group. A break field missing from the pipeline must also throw.
    rep.group(1).setBreakField(QStringLiteral("SEM_CAMPO"));
    EXPECT_THROW(report::generate(rep), ReportError);
}

TEST_F(GroupedReport, BeforePrintHandlersRunInOrder)
{
    QStringList calls;
    rep.beforePrint = [&] { calls << "report"; };
    rep.group(0).beforePrint = [&] { calls << "group"; };
    rep.group(0).footer().beforePrint = [&] { calls << "footer:" + data.value(0).toString(); };
    report::generate(rep);
    // The report handler runs once and the table group's handler runs at each table. The footer
    // handler still sees the table's own last row, so it reads A and then B, never the next
    // table's value.
    EXPECT_EQ(calls, QStringList({ "report", "group", "footer:A", "group", "footer:B" }));
}

// A group header with two regions, moved to the top and one hidden, as a break choice does.
class RegionReport : public BrazilianSettings {
protected:
    // One row only. The header's designed height 14.817 mm holds both regions, but dynamic height
    // lets the band shrink to what stays visible.
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        data.addRow({ QStringLiteral("F1"), QStringLiteral("L1"), QStringLiteral("p1") });
        rep.setPipeline(&data);
        Group& g = rep.addGroup(QStringLiteral("breaks"), QStringLiteral("FAMILIA"));
        g.header().setHeightMm(14.817);
        g.header().setDynamicHeight(true);
        auto& family = g.header().add<Region>(QStringLiteral("ppQuebraFamiliaGrupo"));
        family.setRectMm(0, 0, 200, 6.877);
        family.add<Label>(QStringLiteral("lblFamilia"), QStringLiteral("Família:")).setRectMm(5, 1, 20, 4);
        family.add<DBText>(QStringLiteral("txtFamilia"), QStringLiteral("FAMILIA")).setRectMm(30, 1, 50, 4);
        auto& line = g.header().add<Region>(QStringLiteral("ppQuebraLinhaProduto"));
        // The line region starts at 6.615 mm, inside the family region's 6.877 mm height.
        // setTop(0) in beforePrint moves both regions to the top anyway.
        line.setRectMm(0, 6.615, 200, 6.876);
        line.add<Label>(QStringLiteral("lblLinha"), QStringLiteral("Linha:")).setRectMm(5, 1, 20, 4);
        line.add<DBText>(QStringLiteral("txtLinha"), QStringLiteral("LINHA")).setRectMm(30, 1, 50, 4);
        // The handler reads byFamily at generation time, so the test can flip it between two
        // generate calls on the same report.
        rep.beforePrint = [this] {
            for (const char* name : { "ppQuebraFamiliaGrupo", "ppQuebraLinhaProduto" })
                rep.component<Region>(QString::fromLatin1(name)).setTop(0);
            rep.component<Region>(QStringLiteral("ppQuebraFamiliaGrupo")).setVisible(byFamily);
            rep.component<Region>(QStringLiteral("ppQuebraLinhaProduto")).setVisible(!byFamily);
        };
        rep.detail().setHeightMm(5);
        addField(rep.detail(), QStringLiteral("PRODUTO"), 0, 0);
    }

    MemoryPipeline data { QStringLiteral("Q"), { "FAMILIA", "LINHA", "PRODUTO" } };
    Report rep;
    bool byFamily = true;
};

TEST_F(RegionReport, OnlyTheChosenRegionPrintsAtTheTopAndTheBandShrinks)
{
    for (bool family : { true, false }) {
        byFamily = family;
        const auto doc = report::generate(rep);
        const Page page = doc->page(0);
        const QString shown = family ? QStringLiteral("Família:") : QStringLiteral("Linha:");
        const QString hidden = family ? QStringLiteral("Linha:") : QStringLiteral("Família:");
        const PageItem* label = findText(page, shown);
        ASSERT_TRUE(label) << shown.toStdString();
        EXPECT_FALSE(findText(page, hidden));
        // There is no page header, so the 6.35 mm top margin plus the label's 1 mm offset places
        // it, whichever region is shown.
        EXPECT_NEAR(label->yMm, 6.35 + 1, 0.001) << "moved to the top of the header";
        const PageItem* detail = findText(page, QStringLiteral("p1"));
        ASSERT_TRUE(detail);
        // The detail starts right after the visible region: 6.35 + 6.877 for family and 6.35 +
        // 6.876 for line, not after the designed 14.817 mm.
        const double regionHeight = family ? 6.877 : 6.876;
        EXPECT_NEAR(detail->yMm, 6.35 + regionHeight, 0.001) << "the header holds only the visible region";
    }
}

TEST_F(RegionReport, ComponentsReadAndWriteInTheReportUnits)
{
    rep.setUnits(Units::Inches);
    auto& region = rep.component<Region>(QStringLiteral("ppQuebraLinhaProduto"));
    // In inches the region's top reads 6.615 / 25.4, about 0.2604.
    EXPECT_NEAR(region.top(), 6.615 / 25.4, 1e-9);
    region.setLeft(1.0);
    EXPECT_NEAR(region.rectMm().left(), 25.4, 1e-9);
    region.setWidth(region.width() + 0.5);
    // Widening by 0.5 inch adds 12.7 mm to the 200 mm width stored underneath.
    EXPECT_NEAR(region.rectMm().width(), 200 + 12.7, 1e-9);
    // An unknown component name throws instead of returning anything.
    EXPECT_THROW(rep.component<Region>(QStringLiteral("nada")), ReportError);
}

// Payment conditions of each table printed by a subreport in the table's footer.
class SubReportInFooter : public BrazilianSettings {
protected:
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        // Rows for SEQ 1 (two products), 2 and 3. Each SEQ value is its own group.
        data.addRow({ 1, QStringLiteral("T1"), QStringLiteral("p1") });
        data.addRow({ 1, QStringLiteral("T1"), QStringLiteral("p2") });
        data.addRow({ 2, QStringLiteral("T2"), QStringLiteral("p3") });
        data.addRow({ 3, QStringLiteral("T3"), QStringLiteral("p4") });
        rep.setPipeline(&data);
        Group& g = rep.addGroup(QStringLiteral("tables"), QStringLiteral("SEQ"));
        g.header().setHeightMm(5);
        addField(g.header(), QStringLiteral("TABELA"), 0, 0);
        // The footer is 5 mm by design, the size of the subreport box, and dynamic height lets it
        // grow to the rows the subreport prints.
        g.footer().setDynamicHeight(true);
        auto& sub = g.footer().add<SubReport>(QStringLiteral("ppSubReport1"));
        sub.setRectMm(0, 0, 203.2, 5);
        Report& child = sub.childReport();
        child.setPipeline(&conditions);
        child.title().setHeightMm(6);
        addLabel(child.title(), QStringLiteral("Prazo de Pagamento"), 0, 1, 60);
        child.detail().setHeightMm(4);
        addField(child.detail(), QStringLiteral("DESCRICAO"), 0, 0);
        addField(child.detail(), QStringLiteral("ACRESCIMO"), 70, 0, 22)
            .setDisplayFormat(QStringLiteral("#,0.0000;-#,0.0000"));
        // The footer refills the child pipeline from the current SEQ before it prints, so table n
        // gets n - 1 condition rows.
        g.footer().beforePrint = [this] {
            conditions.clear();
            const int seq = data.value(data.fieldIndex(QStringLiteral("SEQ"))).toInt();
            for (int i = 1; i < seq; ++i) // table 1 has none, table 2 one, table 3 two
                conditions.addRow({ QStringLiteral("c%1.%2").arg(seq).arg(i), 1.5 * i });
        };
        rep.detail().setHeightMm(5);
        addField(rep.detail(), QStringLiteral("PRODUTO"), 0, 0);
    }

    MemoryPipeline data { QStringLiteral("Q_Relatorio"), { "SEQ", "TABELA", "PRODUTO" } };
    MemoryPipeline conditions { QStringLiteral("ListaPrecoDetalhe"), { "DESCRICAO", "ACRESCIMO" } };
    Report rep;
};

TEST_F(SubReportInFooter, EachGroupEndsWithItsOwnRows)
{
    const auto doc = report::generate(rep);
    ASSERT_EQ(doc->pageCount(), 1);
    // Table 1 gets only the subreport title because its condition list is empty. Tables 2 and 3
    // get one and two rows, with values 1.5 * i in four decimals.
    EXPECT_EQ(pageTexts(*doc)[0],
        QStringList({ "T1", "p1", "p2", "Prazo de Pagamento", "T2", "p3", "Prazo de Pagamento", "c2.1",
            "1,5000", "T3", "p4", "Prazo de Pagamento", "c3.1", "1,5000", "c3.2", "3,0000" }));
    // The footer grows to hold the title and rows: the next table's header follows the last row.
    const Page page = doc->page(0);
    // Each condition row is 4 mm high, and the next table's header starts right after the last
    // one: T3 sits 4 mm below c2.1.
    EXPECT_NEAR(
        findText(page, QStringLiteral("T3"))->yMm - findText(page, QStringLiteral("c2.1"))->yMm, 4, 0.001);
}

TEST_F(SubReportInFooter, SubReportRowsContinueOnTheNextPage)
{
    // 60 - 2 × 6.35 leaves 47.3 mm. A 5 mm header, a 5 mm detail, a 6 mm title and 12 rows of 4 mm
    // need 64 mm, so the footer must break.
    rep.pageSetup().paperHeightMm = 60; // 47.3 mm of body
    const int footerRows = 12;
    rep.group(0).footer().beforePrint = [this, footerRows] {
        conditions.clear();
        for (int i = 0; i < footerRows; ++i)
            conditions.addRow({ QStringLiteral("c%1").arg(i), double(i) });
    };
    data.clear();
    data.addRow({ 1, QStringLiteral("T1"), QStringLiteral("p1") });
    const auto doc = report::generate(rep);
    ASSERT_EQ(doc->pageCount(), 2);
    const auto texts = pageTexts(*doc);
    QStringList all = texts[0] + texts[1];
    // Each condition row must appear exactly once across both pages, none lost and none repeated
    // at the break.
    for (int i = 0; i < footerRows; ++i)
        EXPECT_EQ(all.count(QStringLiteral("c%1").arg(i)), 1);
    // Rows on the second page start below the title repeated at the top margin, each whole.
    const Page second = doc->page(1);
    const PageItem* firstOnTwo = nullptr;
    for (const PageItem& item : second.items)
        if (item.text.startsWith('c') && (!firstOnTwo || item.yMm < firstOnTwo->yMm))
            firstOnTwo = &item;
    ASSERT_TRUE(firstOnTwo);
    // The title repeats at the top margin, so the rows start 6.35 + 6 mm down, below the title's 6
    // mm band.
    EXPECT_NEAR(firstOnTwo->yMm, 6.35 + 6, 0.001);
    const PageItem* title = findText(second, QStringLiteral("Prazo de Pagamento"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->yMm, 6.35 + 1, 0.001);
}

// A detail with a long memo above a note, framed by a cell that grows with the band.
class StretchingMemo : public BrazilianSettings {
protected:
    // The memo sits at 1 to 5 mm and the note starts at 5 mm, so the designed gap between them is
    // zero. The cell stretches with the band that holds them.
    void SetUp() override
    {
        BrazilianSettings::SetUp();
        rep.setPipeline(&data);
        rep.pageHeader().setHeightMm(8);
        addLabel(rep.pageHeader(), QStringLiteral("Topo"), 0, 0);
        rep.pageFooter().setHeightMm(6);
        addLabel(rep.pageFooter(), QStringLiteral("Rodapé"), 0, 0);
        rep.detail().setHeightMm(10);
        rep.detail().setDynamicHeight(true);
        auto& cell = rep.detail().add<Shape>(QStringLiteral("cell"));
        cell.setRectMm(0, 0, 60, 10);
        cell.setStretchWithParent(true);
        auto& memo = rep.detail().add<DBMemo>(QStringLiteral("memo"), QStringLiteral("TEXTO"));
        memo.setRectMm(1, 1, 40, 4);
        memo.setFont({ QStringLiteral("Arial"), 8 });
        addLabel(rep.detail(), QStringLiteral("nota"), 1, 5).setFont({ QStringLiteral("Arial"), 8 });
        addField(rep.detail(), QStringLiteral("CODIGO"), 45, 1, 14);
    }

    // words(3) gives "palavra0 palavra1 palavra2". Each word is distinct, so order and duplicates
    // can be checked.
    QString words(int count) const
    {
        QStringList w;
        for (int i = 0; i < count; ++i)
            w << QStringLiteral("palavra%1").arg(i);
        return w.join(' ');
    }

    MemoryPipeline data { QStringLiteral("Q"), { "CODIGO", "TEXTO" } };
    Report rep;
};

TEST_F(StretchingMemo, PushesContentBelowDownAndTheCellGrows)
{
    data.addRow({ QStringLiteral("r1"), words(30) });
    data.addRow({ QStringLiteral("r2"), QStringLiteral("curto") });
    const auto doc = report::generate(rep);
    const Page page = doc->page(0);
    std::vector<const PageItem*> lines;
    for (const PageItem& item : page.items)
        if (item.text.startsWith(QStringLiteral("palavra")))
            lines.push_back(&item);
    ASSERT_GT(lines.size(), 3u) << "30 words do not fit on one 40 mm line";
    const PageItem* note = findText(page, QStringLiteral("nota"));
    const PageItem* lastLine = lines.back();
    ASSERT_TRUE(note);
    EXPECT_GE(note->yMm, lastLine->yMm + lastLine->heightMm - 0.01) << "the note moved below the memo";
    // The note keeps its designed distance below the memo, zero here, instead of moving by the
    // full growth plus a margin.
    EXPECT_NEAR(note->yMm - (lastLine->yMm + lastLine->heightMm), 0, 0.01)
        << "keeping its designed gap (none)";
    // The first row's cell spans the whole grown band: the second row starts where it ends.
    const PageItem* cell = nullptr;
    // The page header and footer hold only labels, so the first Rect item on the page is the first
    // row's cell.
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Rect && !cell)
            cell = &item;
    ASSERT_TRUE(cell);
    const PageItem* second = findText(page, QStringLiteral("r2"));
    ASSERT_TRUE(second);
    // The second row's code field sits 1 mm into its band, so its band, and the end of the first
    // cell, begin 1 mm above it.
    EXPECT_NEAR(cell->yMm + cell->heightMm, second->yMm - 1, 0.01);
    EXPECT_GT(cell->heightMm, 10);
}

TEST_F(StretchingMemo, ContinuesAcrossAPageBreak)
{
    // 900 words on a 40 mm wide memo fill more than one page body.
    data.addRow({ QStringLiteral("r1"), words(900) });
    const auto doc = report::generate(rep);
    ASSERT_GE(doc->pageCount(), 2);
    QStringList memoText;
    for (const Page& page : doc->pages()) {
        const QStringList t = page.texts(doc->pageCount());
        EXPECT_EQ(t.first(), QStringLiteral("Topo"));
        EXPECT_EQ(t.last(), QStringLiteral("Rodapé"));
        double lowest = 0;
        for (const PageItem& item : page.items) {
            if (item.text.startsWith(QStringLiteral("palavra"))) {
                memoText << item.text;
                lowest = std::max(lowest, double(item.yMm + item.heightMm));
            }
        }
        // The lowest line must end by 297 - 6.35 - 6 = 284.65 mm, where the page footer begins.
        EXPECT_LE(lowest, 297 - 6.35 - 6 + 0.01) << "no line runs into the page footer";
    }
    // Joining the lines of all pages must rebuild the exact text, so no word is lost, repeated or
    // reordered at a page break.
    EXPECT_EQ(memoText.join(' '), words(900)) << "every word printed once, in order";
    // The note follows the memo on the last page.
    EXPECT_TRUE(findText(doc->page(doc->pageCount() - 1), QStringLiteral("nota")));
    // The note moves with the end of the memo, so it prints on the last page and not on the first.
    EXPECT_FALSE(findText(doc->page(0), QStringLiteral("nota")));
}

TEST(Pictures, DataThatIsNotAPictureIsRejected)
{
    ImageComponent image(QStringLiteral("ppImageLogo"));
    // Both bytes that are not an image and empty data throw ReportError.
    EXPECT_THROW(image.loadPicture(QByteArray("not a picture")), ReportError);
    EXPECT_THROW(image.loadPicture(QByteArray()), ReportError);
}

} // namespace
