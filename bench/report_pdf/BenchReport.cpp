/*
 * Builds a synthetic price-list report and a hand-drawn PDF of the same layout for benchmarking.
 * GeneratedPipeline serves field values computed only from the row number, so no database is
 * involved. buildPriceList connects that pipeline to a report with a page header, a TABELA group
 * that starts each table on a new page, a LINHA group, seven detail columns and a page footer.
 * BaselineFlow repeats those bands and page breaks with plain QPainter calls, reading the same
 * values through GeneratedPipeline::valueAt and the same constants. writeBaseline runs that flow
 * twice: once without a painter to count pages, then once to draw, because each footer needs the
 * total.
 */
#include "BenchReport.h"

#include "core/FormatFloat.h"
#include "report/model/Shapes.h"
#include "report/model/TextComponents.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <map>
#include <memory>

using namespace report;

namespace bench {
namespace {

    // Field order must match the names returned by fields(), since a Field value is used directly
    // as an index into that list and as the fieldIndex given to valueAt; FieldCount is the number
    // of fields, not a field.
    enum Field { Tabela, Linha, Codigo, Descricao, Unidade, PrecoBase, Estoque, Peso, Preco, FieldCount };

    struct Column {
        Field field;
        double leftMm;
        double widthMm;
        TextAlign align;
    };
    // Positions are in mm from the left margin; every column aligned Right gets the money format
    // in both the report and the baseline, so Estoque and Peso also print with two decimals.
    const Column kColumns[] = {
        { Codigo, 1.855, 20.902, TextAlign::Left },
        { Descricao, 21.168, 82.023, TextAlign::Left },
        { Unidade, 102.971, 15.875, TextAlign::Center },
        { PrecoBase, 118.581, 17.724, TextAlign::Right },
        { Estoque, 136.01, 25.664, TextAlign::Right },
        { Peso, 161.357, 18.621, TextAlign::Right },
        { Preco, 179.646, 18.784, TextAlign::Right },
    };
    // Two sections, positive;negative, both with thousands grouping and two decimals.
    const QString kMoney = QStringLiteral("#,0.00;-#,0.00");

    // Letter paper with quarter-inch margins, in mm; the band heights below are shared by the
    // report and the baseline, so changing one moves both.
    constexpr double kPaperW = 215.9, kPaperH = 279.4, kMargin = 6.35;
    constexpr double kHeaderH = 19.844, kFooterH = 13.229, kTableH = 12.0, kLineH = 6.877, kDetailH = 5.821;
    const FontSpec kTitleFont { QStringLiteral("Arial"), 16, true };
    const FontSpec kBoldFont { QStringLiteral("Arial"), 9, true };
    const FontSpec kTextFont { QStringLiteral("Arial"), 8 };
    const QString kTitle = QStringLiteral("Relatório de Tabela de Preço");
    const QString kMaker = QStringLiteral("VELTRANO Software");
    const QString kTableCaption = QStringLiteral("Tabela Preços:");
    const QString kLineCaption = QStringLiteral("Linha:");

    // Sets a component's box in mm, its font and its alignment, then returns it, so a component
    // can be added and placed in one expression.
    template <typename T>
    T& place(Band& band, T& c, double l, double t, double w, double h, const FontSpec& f,
        TextAlign a = TextAlign::Left)
    {
        c.setRectMm(l, t, w, h);
        c.setFont(f);
        c.setAlignment(a);
        return c;
    }

} // namespace

QStringList GeneratedPipeline::fields()
{
    return { "TABELA", "LINHA", "CODIGO", "DESCRICAO", "UNIDADE", "PRECO_BASE", "ESTOQUE", "PESO", "PRECO" };
}

// Matching ignores case because the name is upper-cased first; an unknown name gives -1 from
// indexOf.
int GeneratedPipeline::fieldIndex(const QString& fieldName) const
{
    return int(fields().indexOf(fieldName.toUpper()));
}

// Past the end, the pipeline yields an empty QVariant instead of reading beyond the rows.
QVariant GeneratedPipeline::value(int fieldIndex) const
{
    return eof() ? QVariant() : valueAt(row_, fieldIndex);
}

// Values depend only on row, so the report and the baseline get identical text for a row. Example:
// row 1234 gives Codigo "101234" and PrecoBase 10 + (1234 % 977) × 1.37 = 10 + 257 × 1.37 =
// 362.09.
QVariant GeneratedPipeline::valueAt(int row, int fieldIndex)
{
    switch (Field(fieldIndex)) {
    case Tabela:
        // Integer division groups consecutive rows: rows 0 to kRowsPerTable-1 share table 1, the
        // next block gets table 2, and LINHA works the same way with kRowsPerLine.
        return QStringLiteral("%1 - TABELA DE PRECOS %1").arg(row / kRowsPerTable + 1);
    case Linha:
        return QStringLiteral("%1 - LINHA DE PRODUTOS %1").arg(row / kRowsPerLine + 1);
    case Codigo:
        return QString::number(100000 + row);
    case Descricao:
        return QStringLiteral("PRODUTO DE TESTE NUMERO %1 EMBALAGEM %2 KG").arg(row).arg(row % 25 + 1);
    case Unidade:
        return QStringLiteral("KG");
    case PrecoBase:
        return 10.0 + (row % 977) * 1.37;
    case Estoque:
        return 1000.0 + (row % 313) * 12.5;
    case Peso:
        return 0.5 + (row % 41) * 0.25;
    case Preco:
        return 12.0 + (row % 991) * 1.41;
    case FieldCount:
        break;
    }
    return {};
}

// The report keeps a pointer to pipeline, so pipeline must outlive any run of r.
void buildPriceList(Report& r, GeneratedPipeline& pipeline)
{
    r.setPipeline(&pipeline);
    r.setDocumentName(QStringLiteral("Report"));
    PageSetup& s = r.pageSetup();
    s.paperWidthMm = kPaperW;
    s.paperHeightMm = kPaperH;
    s.marginLeftMm = s.marginTopMm = s.marginRightMm = s.marginBottomMm = kMargin;

    Band& header = r.pageHeader();
    header.setHeightMm(kHeaderH);
    place(header, header.add<Label>(QStringLiteral("title"), kTitle), 121.808, 10.848, 76.623, 7, kTitleFont,
        TextAlign::Right);
    header.add<Line>(QStringLiteral("rule")).setRectMm(0, 17.992, 198.43, 1);

    // Each change of TABELA starts a new page; BaselineFlow::run mirrors this by ending the page
    // at each table start after the first.
    Group& tables = r.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("TABELA"));
    tables.setNewPage(true);
    tables.header().setHeightMm(kTableH);
    place(tables.header(), tables.header().add<Label>(QStringLiteral("cap"), kTableCaption), 0, 2.65, 23.019,
        4, kBoldFont, TextAlign::Right);
    place(tables.header(), tables.header().add<DBText>(QStringLiteral("tab"), QStringLiteral("TABELA")),
        23.813, 2.65, 113.506, 4, kTextFont);

    Group& lines = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("LINHA"));
    lines.header().setHeightMm(kLineH);
    place(lines.header(), lines.header().add<Label>(QStringLiteral("lcap"), kLineCaption), 7.68, 1, 8.732, 4,
        kTextFont, TextAlign::Right);
    place(lines.header(), lines.header().add<DBText>(QStringLiteral("lin"), QStringLiteral("LINHA")), 17.735,
        1, 69.586, 4, kTextFont);

    r.detail().setHeightMm(kDetailH);
    // Component names carry the Field number, for example col2 for CODIGO, and the data field is
    // looked up in fields() by that same number.
    for (const Column& c : kColumns) {
        auto& t = r.detail().add<DBText>(
            QStringLiteral("col%1").arg(int(c.field)), GeneratedPipeline::fields()[c.field]);
        place(r.detail(), t, c.leftMm, 1, c.widthMm, 4, kTextFont, c.align);
        if (c.align == TextAlign::Right)
            t.setDisplayFormat(kMoney);
    }

    Band& footer = r.pageFooter();
    footer.setHeightMm(kFooterH);
    footer.add<Line>(QStringLiteral("frule")).setRectMm(0, 1.323, 203.2, 1);
    place(footer, footer.add<Label>(QStringLiteral("maker"), kMaker), 0, 1.852, 50, 4, kTextFont);
    // Page N of M needs the final page count; the baseline prints the matching "Página N de M"
    // text from a count made in a first pass.
    place(footer, footer.add<SystemVariable>(QStringLiteral("pages"), SystemVariable::PageNofM), 160, 1.852,
        40, 4, kTextFont, TextAlign::Right);
}

namespace {

    // The baseline's own flow: the same bands and breaks, computed without the engine.
    class BaselineFlow {
    public:
        // With a null painter nothing is drawn, but pages are still counted; pxPerMm converts mm
        // to device units, and pageCount supplies the total shown in the footer.
        BaselineFlow(int rows, QPainter* painter, double pxPerMm, int pageCount)
            : rows_(rows)
            , p_(painter)
            , s_(pxPerMm)
            , pageCount_(pageCount)
        {
        }

        // Walks the rows once and places each band at y_, measured in mm from the paper top. It
        // breaks the page wherever content would cross into the footer, and returns the number of
        // pages.
        int run()
        {
            startPage();
            for (int row = 0; row < rows_; ++row) {
                const bool newTable = row % kRowsPerTable == 0;
                // Every table after the first ends the current page, as the group's new-page
                // setting does in the report.
                if (newTable && row > 0) {
                    endPage();
                    startPage();
                }
                if (newTable) {
                    // Room is required for the header plus one detail row, so a header never sits
                    // alone at the bottom of a page. Example: a fresh page starts at 6.35 + 19.844
                    // = 26.194 mm, so the header fits and the first detail row lands at 38.194 mm.
                    fit(kTableH + kDetailH, row);
                    tableHeader(row);
                }
                if (row % kRowsPerLine == 0) {
                    // If the line header plus one row would cross the limit, fit breaks the page
                    // and repeats the table header before the line header is drawn.
                    fit(kLineH + kDetailH, row);
                    text(kTextFont, 7.68, y_ + 1, 8.732, kLineCaption, TextAlign::Right);
                    text(
                        kTextFont, 17.735, y_ + 1, 69.586, GeneratedPipeline::valueAt(row, Linha).toString());
                    y_ += kLineH;
                }
                fit(kDetailH, row);
                for (const Column& c : kColumns) {
                    const QVariant v = GeneratedPipeline::valueAt(row, c.field);
                    text(kTextFont, c.leftMm, y_ + 1, c.widthMm,
                        c.align == TextAlign::Right ? core::formatFloat(kMoney, v.toDouble()) : v.toString(),
                        c.align);
                }
                y_ += kDetailH;
            }
            endPage();
            return page_;
        }

    private:
        // The painter's begin already opened the first page, so newPage is called only from the
        // second page on; the cast assumes the painter draws on a QPdfWriter.
        void startPage()
        {
            if (page_ > 0 && p_)
                static_cast<QPdfWriter*>(p_->device())->newPage();
            ++page_;
            y_ = kMargin;
            text(kTitleFont, 121.808, y_ + 10.848, 76.623, kTitle, TextAlign::Right);
            line(y_ + 17.992, 198.43);
            y_ += kHeaderH;
        }
        void endPage()
        {
            // Footer top is 279.4 - 6.35 - 13.229 = 259.821 mm from the paper top.
            const double top = kPaperH - kMargin - kFooterH;
            line(top + 1.323, 203.2);
            text(kTextFont, 0, top + 1.852, 50, kMaker);
            text(kTextFont, 160, top + 1.852, 40,
                QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount_), TextAlign::Right);
        }
        void fit(double height, int row)
        {
            // The 0.01 mm slack keeps a band that ends exactly at the footer on the page, despite
            // rounding in the summed band heights.
            if (y_ + height <= kPaperH - kMargin - kFooterH + 0.01)
                return;
            endPage();
            startPage();
            tableHeader(row);
        }
        void tableHeader(int row)
        {
            text(kBoldFont, 0, y_ + 2.65, 23.019, kTableCaption, TextAlign::Right);
            text(kTextFont, 23.813, y_ + 2.65, 113.506, GeneratedPipeline::valueAt(row, Tabela).toString());
            y_ += kTableH;
        }
        void text(const FontSpec& f, double leftMm, double topMm, double widthMm, const QString& t,
            TextAlign a = TextAlign::Left)
        {
            if (!p_)
                return;
            // Fonts and metrics are cached by FontSpec address, which holds because only this
            // file's constant specs are passed. Metrics are built against the painter's device, so
            // widths match the PDF resolution.
            auto& slot = fonts_[&f];
            if (!slot.metrics) {
                slot.font = f.toQFont();
                slot.metrics = std::make_unique<QFontMetricsF>(slot.font, p_->device());
            }
            // setFont is skipped when the font has not changed, so most cells cost only the width
            // lookup and drawText.
            if (current_ != &f) {
                p_->setFont(slot.font);
                current_ = &f;
            }
            const QFontMetricsF& fm = *slot.metrics;
            const double w = fm.horizontalAdvance(t);
            double x = (kMargin + leftMm) * s_;
            // Right and centre alignment shift x by the free space in the box. Example: a 100-unit
            // text in a 400-unit box moves 300 to the right, or 150 when centred.
            if (a == TextAlign::Right)
                x += widthMm * s_ - w;
            else if (a == TextAlign::Center)
                x += (widthMm * s_ - w) / 2;
            // drawText takes the baseline, so the box top is moved down by the ascent; x adds the
            // left margin, while topMm already includes the top margin.
            p_->drawText(QPointF(x, topMm * s_ + fm.ascent()), t);
        }
        void line(double yMm, double widthMm)
        {
            if (p_)
                p_->drawLine(QPointF(kMargin * s_, yMm * s_), QPointF((kMargin + widthMm) * s_, yMm * s_));
        }

        struct FontSlot {
            QFont font;
            std::unique_ptr<QFontMetricsF> metrics;
        };
        std::map<const FontSpec*, FontSlot> fonts_;
        const FontSpec* current_ = nullptr;
        int rows_;
        QPainter* p_;
        double s_;
        int pageCount_;
        int page_ = 0;
        double y_ = 0;
    };

} // namespace

// Returns the page count, or -1 when the file cannot be opened for writing.
int writeBaseline(int rowCount, const QString& path)
{
    // This pass draws nothing, so its pxPerMm and pageCount do not matter.
    const int pages = BaselineFlow(rowCount, nullptr, 1, 0).run(); // count pages first
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPaperW, kPaperH), QPageSize::Millimeter),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&writer);
    // A 0.75 pt pen expressed in device units: 0.75 / 72 inch × 1200 dpi = 12.5.
    painter.setPen(QPen(Qt::black, 0.75 / 72 * 1200));
    // 1200 / 25.4 ≈ 47.24 device units per mm at the writer's resolution; the page count from the
    // first pass fills in the footers.
    BaselineFlow(rowCount, &painter, 1200 / 25.4, pages).run();
    painter.end();
    return pages;
}

} // namespace bench
