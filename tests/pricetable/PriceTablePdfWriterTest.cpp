// The price table of every demo company through our PDF writer and through Qt's PDF engine (the
// oracle): both breaks and both orderings, with and without stock and base price, with a logo.
// The pages read and render the same, and the file is valid with embedded font subsets. The file
// the report writes in one pass reads as the pages of a whole generation (but for the time of
// issue, a second later).
#include "DemoHost.h"
#include "PdfOracle.h"
#include "hostdb/DemoData.h"
#include "pricetable/PriceTableReport.h"
#include "report/layout/Generation.h"
#include "report/outputs/ReportRun.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

QImage logo()
{
    QImage image(120, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setBrush(QColor(20, 80, 160));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(0, 0, 120, 60, 12, 12);
    return image;
}

TEST(PriceTablePdfWriter, EveryCompanyReadsAndRendersAsWithQtsPdfEngine)
{
    DemoHost host;
    PriceTableReport report([] { return std::optional<QImage>(logo()); });
    report.saveStatement();
    struct Variant {
        bool optional;
        int quebra, ordenacao;
    };
    for (int company = 1; company <= hostdb::demo::companyCount; ++company) {
        for (const Variant v : { Variant { false, 0, 0 }, Variant { true, 1, 1 } }) {
            const QString what = QStringLiteral("company %1, break %2, order %3%4")
                                     .arg(company)
                                     .arg(v.quebra)
                                     .arg(v.ordenacao)
                                     .arg(v.optional ? QStringLiteral(", stock and base price") : QString());
            PriceTableFilters f;
            f.codigoEmpresa = company;
            f.quebra = v.quebra;
            f.ordenacao = v.ordenacao;
            f.imprimePrecoBase = v.optional;
            f.exibirEstoque = v.optional;
            f.codigoAlmoxarifado = v.optional ? 11 : 0;
            report.open(f);
            QTemporaryDir dir;
            const QString own = dir.filePath(QStringLiteral("own.pdf"));
            const int pages = report::writePdf(report.RListaPreco, own, false);
            report.open(f);
            const auto document = report::generate(report.RListaPreco);
            ASSERT_EQ(pages, document->pageCount()) << what.toStdString();
            const QString qt = dir.filePath(QStringLiteral("qt.pdf"));
            const QString same = dir.filePath(QStringLiteral("same-pages.pdf"));
            testing_report::writeWithQPdfWriter(*document, qt);
            testing_report::writeWithPdfWriter(*document, same);
            testing_report::expectSamePdf(qt, same, what);
            testing_report::expectValidPdfWithSubsets(own);
            static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
            QStringList onePass = testing_report::pdfPageTexts(own);
            QStringList whole = testing_report::pdfPageTexts(same);
            onePass.replaceInStrings(time, QStringLiteral("hh:mm:ss"));
            whole.replaceInStrings(time, QStringLiteral("hh:mm:ss"));
            EXPECT_EQ(onePass, whole) << what.toStdString();
        }
    }
}

} // namespace
