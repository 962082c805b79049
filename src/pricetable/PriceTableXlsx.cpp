/*
 * Exports the report's rows to a workbook with the columns the PDF prints. printedColumns picks,
 * from a fixed table of text components, those shown for the break choice or made visible by
 * AjustarColunas, and pairs each with its Q_Relatorio field index and its label captions.
 * writePriceTableXlsx runs the same checks and open() as the PDF path, then gives the query and
 * the columns to exporting::writeDataSetWorkbook.
 */
#include "pricetable/PriceTableXlsx.h"

#include "report/model/TextComponents.h"
#include "pricetable/PriceTablePdf.h"
#include "pricetable/PriceTableReport.h"

namespace reports {
namespace {

    // LineBreak and FamilyBreak follow quebra; WhenVisible follows the component's visibility
    // after AjustarColunas.
    enum class Shown { Always, LineBreak, FamilyBreak, WhenVisible };

    // A printed column: the label(s) heading it and the text component printing its field.
    struct PrintedColumn {
        const char* field;
        const char* caption1;
        const char* caption2; // nullptr: one line
        Shown shown;
        bool number;
    };

    // In the report's order: the price table's name in the group header, the break values,
    // then the detail row from left to right.
    // clang-format off
    const PrintedColumn kPrintedColumns[] = {
        { "ppDBTextTabela", "ppLblTabela", nullptr, Shown::Always, false },
        { "ppDBTextLinha", "ppLblLinha", nullptr, Shown::LineBreak, false },
        { "ppDBTextFamilia", "ppLblFamilia", nullptr, Shown::FamilyBreak, false },
        { "ppDBTextGrupo", "ppLblGrupo", nullptr, Shown::FamilyBreak, false },
        { "ppDBText4", "ppLblCodigo", nullptr, Shown::Always, false },
        { "ppDBText5", "ppLblDescricao", nullptr, Shown::Always, false },
        { "ppDBText6", "ppLblUnidade", nullptr, Shown::Always, false },
        { "ppDBText17", "ppLblPrecoBase", "ppLblBaseBase", Shown::WhenVisible, true },
        { "ppDBText9", "pplblEstoque", "ppLblDisponivel", Shown::WhenVisible, true },
        { "ppDBText7", "ppLblPeso", "ppLblMedio", Shown::Always, true },
        { "ppDBText8", "ppLblPreco", nullptr, Shown::Always, true },
    };
    // clang-format on

    QString captionOf(report::Report& report, const char* name)
    {
        // Captions are trimmed and lose one trailing colon, so a label "Tabela:" heads its column
        // as "Tabela".
        QString caption = report.component<report::Label>(QString::fromLatin1(name)).caption().trimmed();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        return caption;
    }

} // namespace

std::vector<exporting::WorkbookColumn> printedColumns(PriceTableReport& priceTable, const PriceTableFilters& filters)
{
    // AjustarColunas reads the filters_ stored by open(), not `filters`, so the optional columns
    // follow the last open().
    priceTable.AjustarColunas(); // the filters' optional columns, as the report shows them
    report::Report& report = priceTable.RListaPreco;
    const bool lineBreak = filters.quebra == 0;
    std::vector<exporting::WorkbookColumn> columns;
    for (const PrintedColumn& c : kPrintedColumns) {
        const auto& text = report.component<report::DBText>(QString::fromLatin1(c.field));
        const bool shown = c.shown == Shown::Always || (c.shown == Shown::LineBreak && lineBreak)
            || (c.shown == Shown::FamilyBreak && !lineBreak) || (c.shown == Shown::WhenVisible && text.isVisible());
        if (!shown)
            continue;
        // The column is found by the field the text component prints, not by its position in the
        // report.
        const int field = priceTable.Q_Relatorio.FieldByName(text.fieldName()).Index();
        QString caption = captionOf(report, c.caption1);
        // Two-line headings are joined with a space: captions "A" and "B" give "A B".
        if (c.caption2)
            caption += QLatin1Char(' ') + captionOf(report, c.caption2);
        columns.push_back({ field, caption, c.number });
    }
    return columns;
}

int writePriceTableXlsx(PriceTableReport& report, const PriceTableFilters& filters, const QString& path)
{
    checkFilters(filters);
    if (report.Q_RelatorioBackup.isEmpty())
        report.saveStatement();
    // open() runs before printedColumns, whose column visibility comes from the filters open()
    // stored.
    report.open(filters);
    return exporting::writeDataSetWorkbook(report.Q_Relatorio, printedColumns(report, filters), path);
}

} // namespace reports
