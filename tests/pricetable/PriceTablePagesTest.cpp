// The price table over the demo data as it will be painted: no text cut at its box, none on a
// border, no row cut by a page break, no group header alone at a page bottom, the right page
// numbers, and what the columns print.
#include "DemoHost.h"
#include "PageGeometry.h"
#include "ReportPages.h"
#include "core/FormatFloat.h"
#include "data/LanguageDispatcher.h"
#include "engine/TQuery.h"
#include "pricetable/PriceTableReport.h"
#include "report/layout/Generation.h"
#include "report/model/Shapes.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

struct PriceTablePages : ::testing::Test {
    DemoHost host;
    PriceTableReport report { []() -> std::optional<QImage> { return std::nullopt; } };

    PriceTablePages() { report.saveStatement(); }

    std::shared_ptr<report::Document> generate(const PriceTableFilters& filters)
    {
        report.open(filters);
        return report::generate(report.RListaPreco);
    }
};

struct Variant {
    const char* name;
    bool base, estoque;
    int quebra, ordenacao;
};

// Both breaks and orderings, with and without the optional columns.
const Variant kVariants[] = {
    { "plain", false, false, 0, 0 },
    { "both columns", true, true, 0, 1 },
    { "base price, family", true, false, 1, 0 },
    { "stock, family, alphabetical", false, true, 1, 1 },
    { "both columns, family", true, true, 1, 0 },
};

PriceTableFilters filtersOf(const Variant& v)
{
    PriceTableFilters f;
    f.codigoEmpresa = 1;
    f.imprimePrecoBase = v.base;
    f.exibirEstoque = v.estoque;
    f.codigoAlmoxarifado = v.estoque ? 11 : 0;
    f.quebra = v.quebra;
    f.ordenacao = v.ordenacao;
    return f;
}

TEST_F(PriceTablePages, EveryTextFitsItsBoxClearOfBordersAndNoRowIsCut)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const auto doc = generate(filtersOf(v));
        ASSERT_GT(doc->pageCount(), 2);
        EXPECT_EQ(clippedTexts(*doc).join('\n'), QString());
        EXPECT_EQ(textsOnBorders(*doc, 0.3).join('\n'), QString());
        EXPECT_EQ(cutRows(*doc).join('\n'), QString());
    }
}

// The captions of every language fit their boxes too, the payment terms' headings among them.
TEST_F(PriceTablePages, EveryLanguagesCaptionsFitTheirBoxes)
{
    for (const int language : { 1, 2, 3 }) {
        SCOPED_TRACE(language);
        data::LanguageDispatcher::main().setLanguage(language);
        PriceTableReport translated { []() -> std::optional<QImage> { return std::nullopt; } };
        translated.saveStatement();
        translated.open(filtersOf(kVariants[1]));
        const auto doc = report::generate(translated.RListaPreco);
        data::LanguageDispatcher::main().setLanguage(1);
        EXPECT_EQ(clippedTexts(*doc).join('\n'), QString());
    }
}

// The description's text takes the whole width of its cell, which grows by the widths of the
// hidden columns, less the borders of the cells beside it.
TEST_F(PriceTablePages, DescriptionUsesTheWidthOfItsCell)
{
    const auto textAndCell = [this](bool base, bool estoque) {
        PriceTableFilters f = filtersOf(kVariants[0]);
        f.imprimePrecoBase = base;
        f.exibirEstoque = estoque;
        f.codigoAlmoxarifado = 11;
        generate(f);
        return std::pair { report.RListaPreco.findComponent(QStringLiteral("ppDBText5"))->rectMm(),
            report.RListaPreco.findComponent(QStringLiteral("ppShape3"))->rectMm() };
    };
    const auto [narrow, narrowCell] = textAndCell(true, true);
    const auto [wide, wideCell] = textAndCell(false, false);
    EXPECT_NEAR(wide.width() - narrow.width(), 17.199 + 25.664, 0.01);
    EXPECT_NEAR(wideCell.width() - narrowCell.width(), 17.199 + 25.664, 0.01);
    // Between the code cell's right border and the unit cell's left border, with room on each side.
    const QRectF code = report.RListaPreco.findComponent(QStringLiteral("ppShape1"))->rectMm();
    const QRectF unit = report.RListaPreco.findComponent(QStringLiteral("ppShape4"))->rectMm();
    EXPECT_GT(wide.left(), code.right());
    EXPECT_LT(wide.left(), code.right() + 1);
    EXPECT_LT(wide.right(), unit.left());
    EXPECT_GT(wide.right(), unit.left() - 1);
}

TEST_F(PriceTablePages, EveryPagePrintsItsNumberOfTheCount)
{
    const auto doc = generate(filtersOf(kVariants[0]));
    const int count = doc->pageCount();
    ASSERT_GT(count, 2);
    for (const report::Page& page : doc->pages()) {
        const QString expected = QStringLiteral("Página %1 de %2").arg(page.number).arg(count);
        EXPECT_EQ(page.texts(count).count(expected), 1) << expected.toStdString();
    }
}

// Every break heading ("Família:" or "Linha:") has a whole product row below it on its page, not
// just a slice of one, wherever the page breaks fall: the paper is shortened a millimetre at a
// time so that breaks land before every kind of row. A third of the descriptions are made long
// enough to wrap, so that rows of two lines follow headings too.
struct LongDescriptions : ::testing::Test {
    DemoHost host { 601 }; // a database of its own, changed here
    PriceTableReport report { []() -> std::optional<QImage> { return std::nullopt; } };

    LongDescriptions()
    {
        report.saveStatement();
        db::TQuery update;
        update.setDatabaseName(QStringLiteral("Data_Base"));
        update.setText(QStringLiteral("update korva_ven.produto set descricao = descricao || ' - ' || descricao "
                                      "where mod(sequencial_produto, 3) = 0"));
        update.ExecSQL();
    }
};

TEST_F(LongDescriptions, GroupHeaderIsNeverAloneAtThePageBottom)
{
    report::PageSetup& page = report.RListaPreco.pageSetup();
    const double letter = page.paperHeightMm;
    for (const Variant& v : kVariants) {
        for (double shorter = 0; shorter < 20; shorter += 1) {
            SCOPED_TRACE(testing::Message() << v.name << ", paper " << shorter << " mm shorter");
            page.paperHeightMm = letter - shorter;
            report.open(filtersOf(v));
            const auto doc = report::generate(report.RListaPreco);
            const QString heading = QString::fromUtf8(v.quebra == 1 ? "Família:" : "Linha:");
            ASSERT_EQ(headersAloneAtTheBottom(*doc, heading).join('\n'), QString());
            ASSERT_EQ(cutRows(*doc).join('\n'), QString());
        }
    }
}

// A product whose base price differs from its own, with base price and stock shown: each cell
// prints its own field in its own format.
TEST_F(PriceTablePages, ColumnsPrintTheirOwnFields)
{
    // One table with a base table, so each product prints once.
    PriceTableFilters f = filtersOf(kVariants[1]);
    f.numeroTabela = DemoHost::scalar(QStringLiteral(
        "select min(numero_tabela) from korva_ven.tabela_preco where codigo_empresa = 1 and cancelado = 0 "
        "and sequencial_tabela_base is not null"));
    report.open(f);
    QString codigo;
    double preco = 0, base = 0, estoque = 0, peso = 0;
    QString unidade;
    for (report.Q_Relatorio.First(); !report.Q_Relatorio.Eof(); report.Q_Relatorio.Next()) {
        const auto value = [&](const char* f) { return report.Q_Relatorio.FieldByName(QString::fromLatin1(f)); };
        base = value("PRECO_BASE").AsFloat();
        preco = value("PRECO").AsFloat();
        const QString code = value("CODIGO_PRODUTO").AsString();
        if (base != 0 && base != preco) {
            codigo = code;
            estoque = value("ESTOQUE_COMERCIAL").AsFloat();
            peso = value("PESO_LIQUIDO").AsFloat();
            unidade = value("CODIGO_UNIDADE_PESO").AsString();
            break;
        }
    }
    ASSERT_FALSE(codigo.isEmpty()) << "the demo data should hold a base price other than the price";
    const auto doc = report::generate(report.RListaPreco);
    const auto money = [](double v) { return core::formatFloat(QStringLiteral("#,0.00;-#,0.00"), v); };
    const QStringList row = rowTexts(*doc, codigo);
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row.mid(2), (QStringList { unidade, money(base), money(estoque), money(peso), money(preco) }));
}

TEST_F(PriceTablePages, PaymentPercentagesPrintWithFourDecimals)
{
    db::TQuery term;
    term.setDatabaseName(QStringLiteral("Data_Base"));
    term.setText(QStringLiteral(
        "select c.descricao, tc.acrescimo, tc.limite_desconto from korva_ven.tabela_preco_condicao tc, "
        "korva_ven.condicao_pagamento c, korva_ven.tabela_preco tp "
        "where tc.sequencial_condicao_pagamento = c.sequencial_condicao_pagamento "
        "and tc.sequencial_tabela_preco = tp.sequencial_tabela_preco and tp.codigo_empresa = 1 "
        "and tp.cancelado = 0 and tc.acrescimo <> 0 and tc.limite_desconto <> 0"));
    term.Open();
    ASSERT_FALSE(term.IsEmpty()) << "the demo data should hold a term with both percentages";
    const auto percent = [](double v) { return core::formatFloat(QStringLiteral("#,0.0000;-#,0.0000"), v); };
    const QStringList expected { term.Fields(0).AsString(), percent(term.Fields(1).AsFloat()),
        percent(term.Fields(2).AsFloat()) };
    ASSERT_EQ(expected[1].section(QLatin1Char(','), 1).size(), 4);
    const auto doc = generate(filtersOf(kVariants[0]));
    bool found = false;
    for (const report::Page& page : doc->pages()) {
        const QStringList texts = page.texts(doc->pageCount());
        for (qsizetype i = 0; i + 2 < texts.size() && !found; ++i)
            found = texts.mid(i, 3) == expected;
    }
    EXPECT_TRUE(found) << expected.join(QStringLiteral(" | ")).toStdString();
}

// No matching row: one page with the page header and footer and no price table, and the query
// tells the caller (the command line says so).
TEST_F(PriceTablePages, NoMatchingRowPrintsOnePageWithoutTables)
{
    PriceTableFilters f = filtersOf(kVariants[0]);
    f.numeroTabela = QStringLiteral("987654");
    const auto doc = generate(f);
    EXPECT_TRUE(report.Q_Relatorio.IsEmpty());
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList texts = doc->page(0).texts(1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Relatório de Tabela de Preço")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Tabela Preços:")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Prazo de Pagamento")));
}

} // namespace
