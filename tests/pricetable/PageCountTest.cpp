// The page count on the price table's pages when the screen makes them a slice at a time: the
// first page shows before the count is known, and once the last page is made every page (first,
// middle, last) prints "Página N de M" with the same M as a whole generation and the PDF. The
// optional columns change how often descriptions wrap, and so the count.
#include "DemoHost.h"
#include "ReportPages.h"
#include "pricetable/PriceTableReport.h"
#include "report/layout/Generation.h"
#include "report/outputs/ReportRun.h"

#include <QTemporaryDir>
#include <set>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// The "Página N de M" text of a page, as shown with the document's known count.
QString pageText(const report::Document& doc, int page)
{
    for (const QString& text : doc.page(page - 1).texts(doc.knownPageCount())) {
        if (text.startsWith(QStringLiteral("Página ")))
            return text;
    }
    return {};
}

TEST(PriceTablePageCount, EveryPageCountsRightWhenMadeInSlicesWithAndWithoutOptionalColumns)
{
    DemoHost host(3000);
    PriceTableReport report([] { return std::optional<QImage>(); });
    report.saveStatement();
    std::set<int> counts;
    for (const bool optional : { false, true }) {
        SCOPED_TRACE(optional ? "base price and stock shown" : "optional columns hidden");
        PriceTableFilters f;
        f.codigoEmpresa = 1;
        f.imprimePrecoBase = optional;
        f.exibirEstoque = optional;
        f.codigoAlmoxarifado = optional ? 11 : 0;
        report.open(f);
        const int whole = report::generate(report.RListaPreco)->pageCount();

        report::Generation generation(report.RListaPreco);
        while (generation.document()->pageCount() == 0 && generation.step(0)) { }
        const report::Document& doc = *generation.document();
        ASSERT_FALSE(generation.finished()) << "a report of many pages shows its first before the rest";
        EXPECT_EQ(pageText(doc, 1), QStringLiteral("Página 1 de ..."));
        while (generation.step(0)) { }

        ASSERT_EQ(doc.pageCount(), whole);
        ASSERT_GE(whole, 5);
        for (const int page : { 1, whole / 2, whole })
            EXPECT_EQ(pageText(doc, page), QStringLiteral("Página %1 de %2").arg(page).arg(whole));

        QTemporaryDir dir;
        EXPECT_EQ(report::writePdf(report.RListaPreco, dir.filePath(QStringLiteral("t.pdf")), false), whole);
        counts.insert(whole);
    }
    EXPECT_EQ(counts.size(), 2u) << "the optional columns should change the page count";
}

} // namespace
