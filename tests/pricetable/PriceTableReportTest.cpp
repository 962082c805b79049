/*
 * Tests the price table report over the demo data: its statement text and bound parameters, the
 * column layout after AjustarColunas, the break regions, the pages of each price table, the
 * validity text, the logo and the stock filter. The fixture saves the statement once in its
 * constructor. Each open then rebuilds the query text from that saved text plus an ordering
 * clause, and binds the filters. pages() opens the report and generates it into a list of texts
 * per page. The other helpers read a component's place, width and visibility by name in
 * millimetres, as laid out by the last open or AjustarColunas.
 */
#include "pricetable/PriceTableReport.h"
#include "DemoHost.h"
#include "ReportPages.h"
#include "report/model/ImageComponent.h"
#include "report/model/Region.h"
#include "pricetable/PriceTableStatements.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Only the company is set; every other filter keeps its default, and each test changes just the
// fields it exercises.
PriceTableFilters empresa1()
{
    PriceTableFilters f;
    f.codigoEmpresa = 1;
    return f;
}

// A report over the demo data with a logo source that counts its calls.
struct Fixture : ::testing::Test {
    DemoHost host;
    // Counts each call the report makes for its logo, so a test can check how often the logo is
    // fetched across runs.
    int logoCalls = 0;
    std::function<std::optional<QImage>()> logoSource = [this]() -> std::optional<QImage> {
        ++logoCalls;
        QImage image(40, 16, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image;
    };
    // Declared after logoSource, so the member this lambda forwards to is built first; forwarding
    // through this lets the counter see every call.
    PriceTableReport report { [this] { return logoSource(); } };

    // open rebuilds the statement from the text saved here, so this runs before any test opens the
    // report.
    Fixture() { report.saveStatement(); }

    std::vector<QStringList> pages(const PriceTableFilters& filters)
    {
        // The query is left open after generation, so tests can walk its rows again with First()
        // and Next().
        report.open(filters);
        return generatePages(report.RListaPreco);
    }
    double leftMm(const char* name)
    {
        return report.RListaPreco.findComponent(QString::fromLatin1(name))->rectMm().left();
    }
    double widthMm(const char* name)
    {
        return report.RListaPreco.findComponent(QString::fromLatin1(name))->rectMm().width();
    }
    bool visible(const char* name)
    {
        return report.RListaPreco.findComponent(QString::fromLatin1(name))->isVisible();
    }
};

using PriceTableReportTest = Fixture;

} // namespace

TEST(PriceTableStatements, ReportQueryHasItsElevenParameters)
{
    EXPECT_EQ(relatorioSql().size(), 107);
    db::TQuery query;
    query.setSQL(relatorioSql());
    // Names are lowercased and sorted, so the check ignores their case and the order they appear
    // in the statement.
    QStringList names;
    for (int i = 0; i < query.Params().Count(); ++i)
        names << query.Params().Items(i).Name().toLower();
    names.sort();
    EXPECT_EQ(names,
        (QStringList { "codigo_almoxarifado", "codigo_empresa", "codigo_familia", "codigo_grupo",
            "codigo_linha", "data", "exibir_estoque", "imprime_tabela_base", "numero_tabela",
            "sequencial_regiao", "tipo_quebra" }));
    // The detail statement has a single parameter, and its name is compared with its case.
    query.setSQL(relatorioDetalheSql());
    ASSERT_EQ(query.Params().Count(), 1);
    EXPECT_EQ(query.Params().Items(0).Name(), QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
}

TEST(PriceTableStatements, OrderingsSortByBreakThenChoice)
{
    // Strips the "tmp." prefixes and the "order by " words, so only the column list is compared;
    // ordering 1 drops codigo_produto, and break 1 puts codigo_familia, codigo_grupo where
    // codigo_linha was.
    const auto columns = [](int ordenacao, int quebra) {
        QString text = ordenacaoSql(ordenacao, quebra).simplified();
        return text.remove(QStringLiteral("tmp.")).remove(QStringLiteral("order by "));
    };
    EXPECT_EQ(columns(0, 0),
        QStringLiteral("numero_tabela, descricao, codigo_linha, codigo_produto, descricao_produto"));
    EXPECT_EQ(columns(1, 0), QStringLiteral("numero_tabela, descricao, codigo_linha, descricao_produto"));
    EXPECT_EQ(columns(0, 1),
        QStringLiteral(
            "numero_tabela, descricao, codigo_familia, codigo_grupo, codigo_produto, descricao_produto"));
    EXPECT_EQ(columns(1, 1),
        QStringLiteral("numero_tabela, descricao, codigo_familia, codigo_grupo, descricao_produto"));
    // An ordering or break index outside the table gives no clause at all.
    EXPECT_TRUE(ordenacaoSql(2, 0).isEmpty());
    EXPECT_TRUE(ordenacaoSql(0, -1).isEmpty());
}

TEST_F(PriceTableReportTest, BindsTheElevenParametersWithTheirTypes)
{
    PriceTableFilters f = empresa1();
    f.sequencialRegiao = 0;
    f.numeroTabela = QStringLiteral("  5 ");
    f.codigoLinha = QStringLiteral(" 2");
    f.dataBase = 45000.0;
    f.codigoFamilia = QStringLiteral(" 3 ");
    f.codigoGrupo = QStringLiteral("");
    // Break 1 binds tipo_quebra as "F".
    f.quebra = 1;
    f.exibirEstoque = false;
    // Stock display is off, but listing only items with stock still sets exibir_estoque to 1.
    f.listarItensComEstoque = true;
    f.codigoAlmoxarifado = 11;
    f.imprimePrecoBase = true;
    report.open(f);

    const auto param = [this](const char* name) -> db::TParam& {
        return report.Q_Relatorio.ParamByName(QString::fromLatin1(name));
    };
    EXPECT_EQ(param("codigo_empresa").DataType(), db::FieldType::Float);
    EXPECT_EQ(param("codigo_empresa").AsFloat(), 1.0);
    EXPECT_EQ(param("sequencial_regiao").DataType(), db::FieldType::Float);
    EXPECT_EQ(param("numero_tabela").AsString(), QStringLiteral("5")); // trimmed
    EXPECT_EQ(param("codigo_linha").AsString(), QStringLiteral("2"));
    EXPECT_EQ(param("data").DataType(), db::FieldType::DateTime);
    EXPECT_EQ(param("data").AsDateTime(), 45000.0);
    EXPECT_EQ(param("codigo_familia").AsString(), QStringLiteral("3"));
    EXPECT_TRUE(param("codigo_grupo").IsNull()); // empty text binds as null
    EXPECT_EQ(param("tipo_quebra").AsString(), QStringLiteral("F"));
    EXPECT_EQ(param("exibir_estoque").DataType(), db::FieldType::Float);
    EXPECT_EQ(param("exibir_estoque").AsFloat(), 1.0); // either stock option
    EXPECT_EQ(param("codigo_almoxarifado").AsFloat(), 11.0);
    EXPECT_EQ(param("imprime_tabela_base").DataType(), db::FieldType::Integer);
    EXPECT_EQ(param("imprime_tabela_base").AsInteger(), 1);

    // With no base date the next open binds data as null instead of keeping the previous value.
    f.dataBase.reset();
    report.open(f);
    EXPECT_TRUE(param("data").IsNull());
}

TEST_F(PriceTableReportTest, StatementIsRebuiltFromTheSavedTextEveryRun)
{
    // The trailing newline makes the appended order by clause start on its own line.
    EXPECT_TRUE(report.Q_RelatorioBackup.endsWith(QLatin1Char('\n')));
    PriceTableFilters f = empresa1();
    // The combinations are opened out of order, so each open has to replace the previous clause
    // rather than add to it; exactly one order by proves that.
    for (auto [ordenacao, quebra] : { std::pair { 0, 0 }, { 1, 1 }, { 1, 0 }, { 0, 1 } }) {
        f.ordenacao = ordenacao;
        f.quebra = quebra;
        report.open(f);
        EXPECT_EQ(report.Q_Relatorio.Text(), report.Q_RelatorioBackup + ordenacaoSql(ordenacao, quebra));
        EXPECT_EQ(report.Q_Relatorio.Text().count(QStringLiteral("order by")), 1);
    }
    // Indexes outside the table keep the last statement.
    f.ordenacao = 5;
    // Ordering 5 gives an empty clause, so the text stays that of the last run, ordering 0 with
    // break 1 left over from the loop.
    report.open(f);
    EXPECT_EQ(report.Q_Relatorio.Text(), report.Q_RelatorioBackup + ordenacaoSql(0, 1));
}

// Expected positions in millimetres, worked out from the designed column widths: average weight
// begins at 161.364; stock 25.664 wide; base price box 17.199 (cell 17.724); unit 15.875;
// description 82.02 (3.2292 in).
TEST_F(PriceTableReportTest, HiddenColumnsLeaveNoGap)
{
    // The last case lists only items with stock but hides the stock column.
    struct Case {
        bool base, estoque, listar;
    } cases[] = { { true, true, false }, { false, true, false }, { true, false, false },
        { false, false, false }, { false, false, true } };
    constexpr double X = 161.364, stock = 25.664, baseBox = 17.199, baseCell = 17.724, unit = 15.875,
                     desc = 3.2292 * 25.4, tol = 1e-3;
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "base " << c.base << " estoque " << c.estoque << " listar " << c.listar);
        PriceTableFilters f = empresa1();
        f.imprimePrecoBase = c.base;
        f.exibirEstoque = c.estoque;
        f.listarItensComEstoque = c.listar;
        f.codigoAlmoxarifado = 11;
        report.open(f);
        // Called after open, so the positions checked below come from the adjusted layout.
        report.AjustarColunas();

        EXPECT_EQ(visible("ppRetLblPrecoBase"), c.base);
        EXPECT_EQ(visible("ppDBText17"), c.base);
        EXPECT_EQ(visible("ppShape2"), c.base);
        EXPECT_EQ(visible("ppRetLblEstoque"), c.estoque); // the stock-only filter shows no column
        EXPECT_EQ(visible("ppLblDisponivel"), c.estoque);
        EXPECT_EQ(visible("ppShape7"), c.estoque);

        // The stock box keeps its place whether shown or not: 161.364 - 25.664 = 135.7.
        const double S = X - stock;
        EXPECT_NEAR(leftMm("ppRetLblEstoque"), S, tol);
        EXPECT_NEAR(leftMm("ppShape7"), S, tol);
        // A hidden stock column gives its width back: with base price shown and stock hidden, the
        // base box starts at 135.7 - 17.199 + 25.664 = 144.165.
        const double E = c.estoque ? 0 : stock;
        const double P = S - baseBox + E;
        EXPECT_NEAR(leftMm("ppRetLblPrecoBase"), P, tol);
        EXPECT_NEAR(leftMm("ppShape2"), S - baseCell + E, tol);
        EXPECT_NEAR(leftMm("ppDBText17"), P, tol);
        // The same holds for the base price: in that case the unit column starts at 144.165 -
        // 15.875 = 128.29.
        const double B = c.base ? 0 : baseBox;
        EXPECT_NEAR(leftMm("ppRetLblUnidade"), P - unit + B, tol);
        EXPECT_NEAR(leftMm("ppShape4"), P - unit + B, tol);
        EXPECT_NEAR(leftMm("ppDBText6"), P - unit + B, tol);
        // The description widens by every freed width; with both hidden it is about 82.02 + 17.199
        // + 25.664 = 124.885.
        EXPECT_NEAR(widthMm("ppShape6"), desc + B + E, tol);
        EXPECT_NEAR(widthMm("ppShape3"), desc + B + E, tol);
        // Each caption moves with its box: centred in it, whatever the column's place.
        for (auto [box, caption] : { std::pair { "ppRetLblPrecoBase", "ppLblPrecoBase" },
                 { "ppRetLblPrecoBase", "ppLblBaseBase" }, { "ppRetLblEstoque", "pplblEstoque" },
                 { "ppRetLblEstoque", "ppLblDisponivel" }, { "ppRetLblUnidade", "ppLblUnidade" } }) {
            EXPECT_EQ(visible(caption), visible(box)) << caption;
            // Centres are compared, so a caption follows its box, whatever its width.
            EXPECT_NEAR(leftMm(caption) + widthMm(caption) / 2, leftMm(box) + widthMm(box) / 2, tol) << caption;
        }
        if (!c.base && !c.estoque) // the unit column ends where the average weight begins
            EXPECT_NEAR(leftMm("ppRetLblUnidade") + widthMm("ppRetLblUnidade"), X, tol);
    }
}

TEST_F(PriceTableReportTest, BreakRegionIsFamilyGroupOrLineNeverBoth)
{
    for (int quebra : { 0, 1 }) {
        PriceTableFilters f = empresa1();
        f.quebra = quebra;
        const auto p = pages(f);
        ASSERT_FALSE(p.empty());
        // Family and group captions appear together, and only with break 1; line captions appear
        // only with break 0.
        EXPECT_EQ(countText(p, QStringLiteral("Família:")) > 0, quebra == 1);
        EXPECT_EQ(countText(p, QStringLiteral("Grupo:")), countText(p, QStringLiteral("Família:")));
        EXPECT_EQ(countText(p, QStringLiteral("Linha:")) > 0, quebra == 0);
        const auto& region = report.RListaPreco.component<report::Region>(
            quebra == 1 ? QStringLiteral("ppQuebraFamiliaGrupo") : QStringLiteral("ppQuebraLinhaProduto"));
        // Whichever region serves the chosen break starts at 0 mm.
        EXPECT_EQ(region.rectMm().top(), 0.0);
    }
}

TEST_F(PriceTableReportTest, EachPriceTableStartsAPageAndEndsWithItsPaymentTerms)
{
    const auto p = pages(empresa1());
    // The report's own rows give the tables in print order.
    QStringList order;
    QList<qint64> sequences;
    // Consecutive rows of one table collapse to one entry, keeping the sequence from its first row
    // for the conditions count below.
    for (report.Q_Relatorio.First(); !report.Q_Relatorio.Eof(); report.Q_Relatorio.Next()) {
        const QString name = report.Q_Relatorio.FieldByName(QStringLiteral("DESCRICAO_TABELA")).AsString();
        if (order.isEmpty() || order.last() != name) {
            order << name;
            sequences
                << report.Q_Relatorio.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).AsInteger();
        }
    }
    // At least two tables are needed for the page-sharing check to run.
    ASSERT_GE(order.size(), 2);

    int page = 0;
    bool sawTableWithoutTerms = false;
    for (int t = 0; t < order.size(); ++t) {
        // The table's header is on a page no earlier table used.
        while (page < int(p.size()) && !p[size_t(page)].contains(order[t]))
            ++page;
        ASSERT_LT(page, int(p.size())) << order[t].toStdString();
        if (t > 0)
            EXPECT_FALSE(p[size_t(page)].contains(order[t - 1]))
                << "table shares a page: " << order[t].toStdString();
        // Its payment terms close it, before the next table's page.
        int last = page;
        // The table's pages run until the next table's name appears; the last table runs to the
        // final page.
        while (last + 1 < int(p.size())
            && (t + 1 == order.size() || !p[size_t(last + 1)].contains(order[t + 1])))
            ++last;
        const QStringList& end = p[size_t(last)];
        const qsizetype title = end.indexOf(QStringLiteral("Prazo de Pagamento"));
        ASSERT_GE(title, 0) << order[t].toStdString();
        EXPECT_EQ(end.mid(title + 1, 3),
            (QStringList {
                QStringLiteral("Descrição"), QStringLiteral("Acréscimo %"), QStringLiteral("Desconto %") }));
        const int terms = DemoHost::scalar(
            QStringLiteral(
                "select count(*) from korva_ven.tabela_preco_condicao where sequencial_tabela_preco = %1")
                .arg(sequences[t]))
                              .toInt();
        // Three texts per condition follow the titles, then the page footer.
        const QStringList after = end.mid(title + 4);
        const qsizetype footer = after.indexOf(QStringLiteral("VELTRANO Software"));
        ASSERT_GE(footer, 0);
        EXPECT_EQ(footer, 3 * terms) << order[t].toStdString();
        // Records that a table with no conditions was covered, where the titles go straight to the
        // footer.
        sawTableWithoutTerms |= terms == 0;
        page = last + 1;
    }
    EXPECT_TRUE(sawTableWithoutTerms) << "the demo data should hold a table without payment conditions";
}

TEST_F(PriceTableReportTest, TableWithoutStartDatePrintsEmptyValidity)
{
    // The lowest table number with no start date, and below the lowest one with a start date.
    const QString semData = DemoHost::scalar(QStringLiteral(
        "select min(numero_tabela) from korva_ven.tabela_preco where codigo_empresa = 1 and cancelado = 0 "
        "and validade_inicial is null"));
    const QString comData = DemoHost::scalar(QStringLiteral(
        "select min(numero_tabela) from korva_ven.tabela_preco where codigo_empresa = 1 and cancelado = 0 "
        "and validade_inicial is not null"));
    ASSERT_FALSE(semData.isEmpty());
    // Only a table with a start date prints a full "from Até to" period; the other still shows the
    // Validade caption.
    const QRegularExpression period(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} Até \\d\\d/\\d\\d/\\d{4}$"));
    for (const QString& numero : { semData, comData }) {
        PriceTableFilters f = empresa1();
        f.numeroTabela = numero;
        const auto p = pages(f);
        ASSERT_FALSE(p.empty());
        const QStringList& first = p.front();
        EXPECT_TRUE(first.contains(QStringLiteral("Validade:")));
        EXPECT_EQ(first.indexOf(period) >= 0, numero == comData) << numero.toStdString();
    }
}

TEST_F(PriceTableReportTest, LogoIsAskedForOnceAndAFailureIsSwallowed)
{
    pages(empresa1());
    pages(empresa1());
    // Two runs make one call, so the logo is kept across opens.
    EXPECT_EQ(logoCalls, 1);
    EXPECT_FALSE(report.RListaPreco.component<report::ImageComponent>(QStringLiteral("ppImageLogo"))
                     .picture()
                     .isNull());

    // A source that throws still lets the report generate, with no picture in the logo.
    PriceTableReport failing([]() -> std::optional<QImage> { throw std::runtime_error("no logo"); });
    failing.saveStatement();
    failing.open(empresa1());
    EXPECT_NO_THROW(generatePages(failing.RListaPreco));
    EXPECT_TRUE(failing.RListaPreco.component<report::ImageComponent>(QStringLiteral("ppImageLogo"))
                    .picture()
                    .isNull());
}

TEST_F(PriceTableReportTest, StockOnlyFilterKeepsItemsWithStockWithoutTheColumn)
{
    PriceTableFilters f = empresa1();
    f.listarItensComEstoque = true;
    f.codigoAlmoxarifado = 11;
    const auto p = pages(f);
    int rows = 0;
    // Every row this filter lets through has commercial stock above zero.
    for (report.Q_Relatorio.First(); !report.Q_Relatorio.Eof(); report.Q_Relatorio.Next(), ++rows)
        EXPECT_GT(report.Q_Relatorio.FieldByName(QStringLiteral("ESTOQUE_COMERCIAL")).AsFloat(), 0.0);
    EXPECT_GT(rows, 0);
    EXPECT_EQ(countText(p, QStringLiteral("Estoque")), 0);
    EXPECT_EQ(countText(p, QStringLiteral("Disponível")), 0);

    // The same filter with stock display on brings the column's captions back.
    f.exibirEstoque = true;
    const auto shown = pages(f);
    EXPECT_GT(countText(shown, QStringLiteral("Disponível")), 0);
}
