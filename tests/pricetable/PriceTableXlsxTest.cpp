// The price table as a workbook: the report's columns under its captions, one row per price
// item in the report's order, numbers as numbers, against rows worked out from the demo data.
#include "DemoHost.h"
#include "ReportExpectation.h"
#include "XlsxReader.h"
#include "core/FormatSettings.h"
#include "pricetable/PriceTablePdf.h"
#include "pricetable/PriceTableReport.h"
#include "pricetable/PriceTableXlsx.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A report filter together with the filters used to work out the expected rows independently from
// the demo data, the expected header captions, and a description for the trace.
struct Case {
    reports::PriceTableFilters filters;
    hostdb::test::ReportFilters expected;
    std::vector<QString> header;
    const char* why;
};

Case lineBreak()
{
    Case c { {}, {}, {}, "default filters: the line break, no optional column" };
    c.filters.codigoEmpresa = 1;
    c.expected.user = QStringLiteral("KORVA");
    c.header = { QString::fromUtf8("Tabela Preços"), "Linha", "Codigo", QString::fromUtf8("Descrição do Produto"),
        "Unidade", QString::fromUtf8("Peso Médio"), QString::fromUtf8("Preço") };
    return c;
}

// The expected filters mirror the report's: break 1 as "F", stock display and base price as 1.
Case familyBreakWithOptions()
{
    Case c { {}, {}, {}, "family break with base price and stock, alphabetical" };
    c.filters.codigoEmpresa = 2;
    c.filters.exibirEstoque = true;
    c.filters.codigoAlmoxarifado = 21;
    c.filters.imprimePrecoBase = true;
    c.filters.quebra = 1;
    c.filters.ordenacao = 1;
    c.expected.user = QStringLiteral("KORVA");
    c.expected.empresa = 2;
    c.expected.exibirEstoque = 1;
    c.expected.almoxarifado = 21;
    c.expected.tipoQuebra = QStringLiteral("F");
    c.expected.imprimeTabelaBase = 1;
    c.header = { QString::fromUtf8("Tabela Preços"), QString::fromUtf8("Família"), "Grupo", "Codigo",
        QString::fromUtf8("Descrição do Produto"), "Unidade", QString::fromUtf8("Preço Base"),
        QString::fromUtf8("Estoque Disponível"), QString::fromUtf8("Peso Médio"), QString::fromUtf8("Preço") };
    return c;
}

TEST(PriceTableXlsx, TheReportsColumnsAndRowsWithNumbersAsNumbers)
{
    // Resets number and date formatting to its defaults, so the cell values compare the same on
    // every run.
    core::formatSettings() = core::FormatSettings {};
    DemoHost host;
    QTemporaryDir out;
    for (const Case& c : { lineBreak(), familyBreakWithOptions() }) {
        SCOPED_TRACE(c.why);
        host.setEmpresa(int(c.filters.codigoEmpresa));
        reports::PriceTableReport report([] { return std::optional<QImage>(); });
        // Named by break, so the two cases write different files.
        const QString file = out.filePath(QStringLiteral("tabela%1.xlsx").arg(c.filters.quebra));
        const int written = reports::writePriceTableXlsx(report, c.filters, file);

        auto rows = hostdb::test::expectedReportRows(DemoHost::directory(600), c.expected);
        // A stable sort keeps rows with equal order keys in the data's order, as the report reads
        // them.
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            return a.orderKey(c.filters.ordenacao, c.filters.quebra) < b.orderKey(c.filters.ordenacao, c.filters.quebra);
        });
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(written, int(rows.size()));

        const xlsxtest::Book book = xlsxtest::readBook(file);
        ASSERT_EQ(book.sheets.size(), 2u);
        const xlsxtest::Sheet& sheet = book.sheets[0];
        const int columns = int(c.header.size());
        // One column past the header must be empty, so the sheet has no extra column.
        EXPECT_EQ(sheet.rowValues(1, columns + 1), [&] {
            auto h = c.header;
            h.push_back(QString());
            return h;
        }());
        // The line break puts the code in C; the family break's two columns, family and group,
        // move it to D.
        const QChar codigo = QChar('A' + (c.filters.quebra == 0 ? 2 : 3));
        // The price is the last column: G for seven captions, J for ten.
        const QChar preco = QChar('A' + columns - 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Row 1 holds the header, so item i sits on row i + 2.
            const QString r = QString::number(i + 2);
            SCOPED_TRACE(r.toStdString());
            EXPECT_EQ(sheet.cell("A" + r)->value, rows[i].descricaoTabela);
            EXPECT_EQ(sheet.cell(codigo + r)->value, rows[i].codigoProduto);
            const xlsxtest::Cell* price = sheet.cell(preco + r);
            ASSERT_NE(price, nullptr);
            EXPECT_TRUE(price->isNumber());
            EXPECT_NEAR(price->number(), rows[i].preco, 1e-9);
            if (c.filters.exibirEstoque) {
                // Stock is third from the end: with ten columns, H.
                const xlsxtest::Cell* stock = sheet.cell(QChar('A' + columns - 3) + r);
                ASSERT_NE(stock, nullptr);
                EXPECT_TRUE(stock->isNumber());
                EXPECT_NEAR(stock->number(), rows[i].estoque, 1e-9);
            }
        }
        EXPECT_EQ(sheet.cell("A" + QString::number(rows.size() + 2)), nullptr) << "no row beyond the report's";
    }
}

TEST(PriceTableXlsx, ARefusedFilterWritesNothing)
{
    DemoHost host;
    QTemporaryDir out;
    reports::PriceTableReport report([] { return std::optional<QImage>(); });
    reports::PriceTableFilters filters;
    // Company 99 is refused before anything is written, so the directory stays empty.
    filters.codigoEmpresa = 99;
    EXPECT_THROW(reports::writePriceTableXlsx(report, filters, out.filePath(QStringLiteral("t.xlsx"))),
        reports::FilterRejected);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

} // namespace
