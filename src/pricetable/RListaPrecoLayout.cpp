/*
 * Builds the RListaPreco report design in code. It lays out a page header, an outer group per
 * price table, an inner group per break value, a detail band of bordered cells and a page footer.
 * The outer group's header carries the table's fields and the column heads, and its footer holds a
 * payment-terms subreport. Small helpers place every text with a height derived from its font
 * size, and one table of columns drives both the heads and the detail cells so the two stay
 * aligned. fitDetailTexts runs later, after the cells have been moved, and pulls each detail text
 * inside its cell's borders.
 */
#include "pricetable/RListaPrecoLayout.h"

#include "report/model/ImageComponent.h"
#include "report/model/Region.h"
#include "report/model/Report.h"
#include "report/model/Shapes.h"
#include "report/model/SubReport.h"
#include "report/model/TextComponents.h"

namespace reports {

using namespace report;

namespace {

    // A positive and a negative section, each with a thousands separator and two decimals. It is
    // used for every right-aligned detail column, so stock and weight get it as well as the
    // prices.
    const QString kMoney = QStringLiteral("#,0.00;-#,0.00");
    // Four decimals, for the surcharge and discount percentages of the payment terms.
    const QString kPercent = QStringLiteral("#,0.0000;-#,0.0000");
    // The fill colour of the column head boxes, given as a numeric colour value.
    const QColor kHeadGrey = fromColorNumber(15724527);

    // Every font of the design comes from here, except the Verdana of the issue-date label.
    FontSpec arial(double sizePt, bool bold = false)
    {
        return FontSpec { QStringLiteral("Arial"), sizePt, bold };
    }

    // Text height by font size, in millimetres: one line with a little room.
    double lineHeightMm(double sizePt) { return sizePt * 0.45; }

    // Sets the rectangle, font and alignment in one step and returns the component, so callers can
    // chain calls such as setDisplayFormat. The height follows lineHeightMm, so an 8 pt text is
    // 3.6 mm high and the 16 pt title is 7.2 mm high.
    template <class T>
    T& placeText(T& text, double leftMm, double topMm, double widthMm, const FontSpec& font,
        TextAlign align = TextAlign::Left)
    {
        text.setRectMm(leftMm, topMm, widthMm, lineHeightMm(font.sizePt));
        text.setFont(font);
        text.setAlignment(align);
        return text;
    }

    // Adds a Label with a fixed caption. `template` is needed because add is a member template of
    // a dependent type; Owner is a Band or a Region.
    template <class Owner>
    Label& label(Owner& owner, const QString& name, const QString& caption, double leftMm, double topMm,
        double widthMm, const FontSpec& font, TextAlign align = TextAlign::Left)
    {
        return placeText(owner.template add<Label>(name, caption), leftMm, topMm, widthMm, font, align);
    }

    // Works like label, but adds a DBText bound to the field `fieldName`.
    template <class Owner>
    DBText& field(Owner& owner, const QString& name, const QString& fieldName, double leftMm, double topMm,
        double widthMm, const FontSpec& font, TextAlign align = TextAlign::Left)
    {
        return placeText(owner.template add<DBText>(name, fieldName), leftMm, topMm, widthMm, font, align);
    }

    // A horizontal rule: a Line drawn along the top edge of a 0.5 mm high box, 0.75 pt thick.
    void rule(Band& band, const QString& name, double topMm, double widthMm)
    {
        Line& line = band.add<Line>(name, Line::Top);
        line.setRectMm(0, topMm, widthMm, 0.5);
        line.setWeightPt(0.75);
    }

    // One column of the price list: its head box with one or two caption lines, and its detail
    // cell with the field. Captions are as wide as their box, so the column handlers can align
    // by either.
    struct Column {
        // Name of the grey head shape.
        const char* box;
        double boxLeftMm, boxWidthMm;
        const char* caption1Name;
        const char* caption1;
        const char* caption2Name; // nullptr: one line
        const char* caption2;
        // Name of the bordered detail shape; fitDetailTexts finds the cells by this name.
        const char* cell;
        double cellLeftMm, cellWidthMm;
        // Name of the text inside the cell, which fitDetailTexts also looks up by name.
        const char* fieldComponent;
        const char* fieldName;
        TextAlign align;
    };

    // clang-format off
    const Column kColumns[] = {
        { "ppRetLblCodigo", 1.852, 20.108, "ppLblCodigo", "Codigo", nullptr, nullptr,
          "ppShape1", 1.855, 20.902, "ppDBText4", "CODIGO_PRODUTO", TextAlign::Left },
        { "ppShape6", 21.698, 82.021, "ppLblDescricao", "Descrição do Produto", nullptr, nullptr,
          "ppShape3", 21.168, 82.023, "ppDBText5", "DESCRICAO_PRODUTO", TextAlign::Left },
        { "ppRetLblUnidade", 103.454, 15.875, "ppLblUnidade", "Unidade", nullptr, nullptr,
          "ppShape4", 102.971, 15.875, "ppDBText6", "CODIGO_UNIDADE_PESO", TextAlign::Center },
        { "ppRetLblPrecoBase", 119.064, 17.199, "ppLblPrecoBase", "Preço", "ppLblBaseBase", "Base",
          "ppShape2", 118.581, 17.724, "ppDBText17", "PRECO_BASE", TextAlign::Right },
        { "ppRetLblEstoque", 135.964, 25.664, "pplblEstoque", "Estoque", "ppLblDisponivel", "Disponível",
          "ppShape7", 136.01, 25.664, "ppDBText9", "ESTOQUE_COMERCIAL", TextAlign::Right },
        { "ppShape33", 161.364, 18.522, "ppLblPeso", "Peso", "ppLblMedio", "Médio",
          "ppShape5", 161.357, 18.621, "ppDBText7", "PESO_LIQUIDO", TextAlign::Right },
        { "ppRetLblPreco", 179.647, 18.784, "ppLblPreco", "Preço", nullptr, nullptr,
          "ppShape8", 179.646, 18.784, "ppDBText8", "PRECO", TextAlign::Right },
    };
    // clang-format on

    constexpr double kHeadTopMm = 12.683, kHeadHeightMm = 8.996;
    // The detail band's designed height. Texts start 1 mm below the top of their cell.
    constexpr double kDetailHeightMm = 5.821, kFieldTopMm = 1.0;
    // Room between a cell's borders and its text.
    constexpr double kPadMm = 0.6;

    // Adds one column to both bands: the grey head box and its captions go into `head`, and the
    // bordered cell and its field go into `detail`.
    void addColumn(Band& head, Band& detail, const Column& c)
    {
        Shape& box = head.add<Shape>(QString::fromLatin1(c.box));
        box.setRectMm(c.boxLeftMm, kHeadTopMm, c.boxWidthMm, kHeadHeightMm);
        box.setBrushColor(kHeadGrey);
        box.setPenWidthPt(0.5);
        const FontSpec headFont = arial(9, true);
        // A 9 pt line is 4.05 mm high. Offsets of 0.4 and 4.4 therefore put two lines at 0.4–4.45
        // and 4.4–8.45 inside the 8.996 mm box, and a single line at 2.4 sits roughly midway.
        if (c.caption2) {
            label(head, QString::fromLatin1(c.caption1Name), QString::fromUtf8(c.caption1), c.boxLeftMm,
                kHeadTopMm + 0.4, c.boxWidthMm, headFont, TextAlign::Center);
            label(head, QString::fromLatin1(c.caption2Name), QString::fromUtf8(c.caption2), c.boxLeftMm,
                kHeadTopMm + 4.4, c.boxWidthMm, headFont, TextAlign::Center);
        } else {
            label(head, QString::fromLatin1(c.caption1Name), QString::fromUtf8(c.caption1), c.boxLeftMm,
                kHeadTopMm + 2.4, c.boxWidthMm, headFont, TextAlign::Center);
        }

        Shape& cell = detail.add<Shape>(QString::fromLatin1(c.cell));
        cell.setRectMm(c.cellLeftMm, 0, c.cellWidthMm, kDetailHeightMm);
        cell.setPenWidthPt(0.5);
        // Cells stretch with the detail band, whose height is dynamic, so their borders stay
        // closed when a row grows.
        cell.setStretchWithParent(true);
        // The text takes the cell as designed; fitDetailTexts() moves it clear of the borders once
        // the column handlers have placed the cells.
        DBText& text = c.fieldName == QLatin1String("DESCRICAO_PRODUTO")
            ? detail.add<DBMemo>(QString::fromLatin1(c.fieldComponent), QString::fromLatin1(c.fieldName))
            : detail.add<DBText>(QString::fromLatin1(c.fieldComponent), QString::fromLatin1(c.fieldName));
        // Only the description is a DBMemo. Because it is held through a DBText reference, the
        // language requires DBMemo to derive from DBText.
        placeText(text, c.cellLeftMm, kFieldTopMm, c.cellWidthMm, arial(8), c.align);
        // Right alignment marks a numeric column, so base price, stock, weight and price all take
        // the money format.
        if (c.align == TextAlign::Right)
            text.setDisplayFormat(kMoney);
    }

    void buildPageHeader(Band& header)
    {
        header.setHeightMm(19.844);
        ImageComponent& logo = header.add<ImageComponent>(QStringLiteral("ppImageLogo"));
        logo.setRectMm(0.265, 0.794, 42.316, 16.383);
        // The logo fills its box without keeping its proportions and is centred in it.
        logo.setStretch(true);
        logo.setMaintainAspectRatio(false);
        logo.setCenter(true);
        // Right-aligned to end at 198.431 as designed, with room for the title in every font.
        label(header, QStringLiteral("ppLblTitulo"), QStringLiteral("Relatório de Tabela de Preço"), 100.0,
            10.848, 98.431, arial(16, true), TextAlign::Right);
        // The rule sits at 17.992 mm, inside the 19.844 mm header.
        rule(header, QStringLiteral("ppLineTitulo"), 17.992, 198.43);
    }

    // The outer group's header holds two rows of caption/value pairs, 4.233 mm apart, followed by
    // the column heads. `detail` is passed in so that each column's cell is built together with
    // its head.
    void buildTableHeader(Band& header, Band& detail)
    {
        header.setHeightMm(22.225);
        const FontSpec caption = arial(9, true);
        const FontSpec value = arial(9);
        constexpr double line1 = 2.65, line2 = 6.883;
        // Captions are right-aligned and end at 23.019; their values start at 23.813.
        label(header, QStringLiteral("ppLblTabela"), QStringLiteral("Tabela Preços:"), 0, line1, 23.019,
            caption, TextAlign::Right);
        field(header, QStringLiteral("ppDBTextTabela"), QStringLiteral("DESCRICAO_TABELA"), 23.813, line1,
            113.506, value);
        label(header, QStringLiteral("ppLblTipoTabela"), QStringLiteral("Tipo Tabela:"), 136.651, line1, 20.0,
            caption, TextAlign::Right);
        field(header, QStringLiteral("ppDBTextTipoTabela"), QStringLiteral("TIPO_TABELA"), 157.436, line1,
            45.0, value);
        label(header, QStringLiteral("ppLblValidade"), QStringLiteral("Validade:"), 0, line2, 23.019, caption,
            TextAlign::Right);
        field(header, QStringLiteral("ppDBTextValidade"), QStringLiteral("VALIDADE_TABELA"), 23.813, line2,
            40.0, value);
        label(header, QStringLiteral("ppLblTipoPreco"), QStringLiteral("Tipo Preço:"), 60.0, line2, 20.7,
            caption, TextAlign::Right);
        // The price type's longest value runs into the room left of "Moeda:".
        field(header, QStringLiteral("ppDBTextTipoPreco"), QStringLiteral("DESCRICAO_TIPO_PRECO"), 81.492,
            line2, 61.0, value);
        label(header, QStringLiteral("ppLblMoeda"), QStringLiteral("Moeda:"), 143.0, line2, 13.651, caption,
            TextAlign::Right);
        field(header, QStringLiteral("ppDBTextMoeda"), QStringLiteral("MOEDA_TABELA"), 157.436, line2, 45.0,
            value);
        for (const Column& c : kColumns)
            addColumn(header, detail, c);
    }

    // The footer's dynamic height and the zero-height subreport let the payment terms take as many
    // rows as `detalhe` yields under each price table.
    void buildPaymentTerms(Band& footer, DataPipeline& detalhe)
    {
        footer.setDynamicHeight(true);
        SubReport& sub = footer.add<SubReport>(QStringLiteral("ppSubReport1"));
        sub.setRectMm(0, 0, 203.2, 0);
        Report& terms = sub.childReport();
        terms.setPipeline(&detalhe);

        // Rules at 3.969 and 15.346 frame the subreport's heading and its column headings.
        Band& title = terms.title();
        title.setHeightMm(15.61);
        rule(title, QStringLiteral("ppLinePrazoTopo"), 3.969, 203.2);
        label(title, QStringLiteral("ppLblPrazo"), QStringLiteral("Prazo de Pagamento"), 0, 4.498, 80.0,
            arial(12, true));
        const FontSpec head = arial(10, true);
        label(title, QStringLiteral("ppLblCondicao"), QStringLiteral("Descrição"), 0, 11.113, 69.055, head);
        // The two headings end where their columns end, their boxes a little wider to the left than
        // the columns so that the bold text fits.
        label(title, QStringLiteral("ppLblAcrescimo"), QStringLiteral("Acréscimo %"), 69.3, 11.113, 22.828,
            head, TextAlign::Right);
        label(title, QStringLiteral("ppLblDesconto"), QStringLiteral("Desconto %"), 92.6, 11.113, 20.91, head,
            TextAlign::Right);
        rule(title, QStringLiteral("ppLinePrazoBase"), 15.346, 203.2);

        Band& row = terms.detail();
        row.setHeightMm(3.969);
        const FontSpec text = arial(8);
        field(row, QStringLiteral("ppDBTextCondicao"), QStringLiteral("DESCRICAO"), 0, 0.2, 69.055, text);
        // Surcharge and discount columns both use the four-decimal percentage format.
        field(row, QStringLiteral("ppDBTextAcrescimo"), QStringLiteral("ACRESCIMO"), 70.114, 0.2, 22.014,
            text, TextAlign::Right)
            .setDisplayFormat(kPercent);
        field(row, QStringLiteral("ppDBTextDesconto"), QStringLiteral("LIMITE_DESCONTO"), 93.401, 0.2, 20.109,
            text, TextAlign::Right)
            .setDisplayFormat(kPercent);
        // The subreport has no summary.
        terms.summary().setHeightMm(0);
    }

    // Two regions, family/group above and line below, each about 6.876 mm high. The second starts
    // at 6.615, overlapping the first by 0.262 mm, and both end at 13.491 inside the 14.817 mm
    // band.
    void buildBreakHeader(Band& header)
    {
        header.setHeightMm(14.817);
        header.setDynamicHeight(true);
        const FontSpec text = arial(8);
        const FontSpec caption = arial(8, true);
        constexpr double top = 1.6;

        Region& familia = header.add<Region>(QStringLiteral("ppQuebraFamiliaGrupo"));
        familia.setRectMm(0, 0, 203.2, 6.877);
        label(familia, QStringLiteral("ppLblFamilia"), QStringLiteral("Família:"), 5.564, top, 10.848,
            caption, TextAlign::Right);
        field(
            familia, QStringLiteral("ppDBTextFamilia"), QStringLiteral("FAMILIA"), 17.735, top, 69.586, text);
        label(familia, QStringLiteral("ppLblGrupo"), QStringLiteral("Grupo:"), 96.838, top, 9.525, caption,
            TextAlign::Right);
        field(familia, QStringLiteral("ppDBTextGrupo"), QStringLiteral("GRUPO"), 107.421, top, 79.64, text);

        Region& linha = header.add<Region>(QStringLiteral("ppQuebraLinhaProduto"));
        linha.setRectMm(0, 6.615, 203.2, 6.876);
        label(linha, QStringLiteral("ppLblLinha"), QStringLiteral("Linha:"), 7.68, top, 8.732, caption,
            TextAlign::Right);
        field(linha, QStringLiteral("ppDBTextLinha"), QStringLiteral("LINHA"), 17.735, top, 69.586, text);
    }

    void buildPageFooter(Band& footer)
    {
        footer.setHeightMm(13.229);
        rule(footer, QStringLiteral("ppLineRodape"), 1.323, 203.2);
        const FontSpec text = arial(8);
        constexpr double top = 1.852;
        label(
            footer, QStringLiteral("ppLblSistema"), QStringLiteral("VELTRANO Software"), 0, top, 45.0, text);
        label(footer, QStringLiteral("ppLblUsuario"), QStringLiteral("Usuário"), 62.706, top, 10.0, text);
        field(footer, QStringLiteral("ppDBTextUsuario"), QStringLiteral("USUARIO"), 73.025, top, 55.0, text);
        // The only text of the design not set in Arial.
        label(footer, QStringLiteral("ppLblEmissao"), QStringLiteral("Emissão:"), 130.704, top, 13.5,
            FontSpec { QStringLiteral("Verdana"), 8 });
        // Prints the date and time of issue.
        placeText(
            footer.add<SystemVariable>(QStringLiteral("ppSystemVariableEmissao"), SystemVariable::DateTime),
            144.463, top, 40.0, text);
        placeText(
            footer.add<SystemVariable>(QStringLiteral("ppSystemVariablePagina"), SystemVariable::PageNofM),
            172.0, top, 28.925, text,
            TextAlign::Right); // ends at 200.925 as designed, room for "Página 999 de 999"
    }

} // namespace

// Fits each detail text between the edges of its own cell and those of the neighbouring cells that
// overlap it, keeping kPadMm clear of every border.
void fitDetailTexts(Report& report)
{
    // Only visible cells can narrow a neighbour, so a hidden column leaves its room to the cells
    // beside it. The text of every column, visible or not, is still refitted.
    std::vector<const Component*> cells;
    for (const Column& c : kColumns) {
        const Component& cell = report.component<Component>(QString::fromLatin1(c.cell));
        if (cell.isVisible())
            cells.push_back(&cell);
    }
    for (const Column& c : kColumns) {
        const QRectF own = report.component<Component>(QString::fromLatin1(c.cell)).rectMm();
        double left = own.left();
        double right = own.right();
        for (const Component* other : cells) {
            const QRectF r = other->rectMm();
            // A cell counts as the one before if its right edge falls inside this cell's current
            // span and it starts to the left of this cell. The one after is the mirror case.
            if (r.right() > left && r.right() < right && r.left() < own.left())
                left = r.right(); // the cell before overlaps this one
            if (r.left() > left && r.left() < right && r.right() > own.right())
                right = r.left(); // the cell after overlaps this one
        }
        Component& text = report.component<Component>(QString::fromLatin1(c.fieldComponent));
        const QRectF t = text.rectMm();
        // With the designed cells, the description cell spans 21.168–103.191. The code cell ends
        // at 22.757 and the unit cell starts at 102.971, so the text gets left 23.357 and width
        // 102.971 − 22.757 − 1.2 = 79.014. A negative width is clamped to 0.
        text.setRectMm(left + kPadMm, t.top(), std::max(0.0, right - left - 2 * kPadMm), t.height());
    }
}

void buildRListaPreco(Report& report, DataPipeline& lista, DataPipeline& detalhe)
{
    report.setUnits(Units::Inches); // before any component: subreports take the unit when placed
    report.setDocumentName(QStringLiteral("Tabela de Preço")); // the print dialog's default file name
    report.setPipeline(&lista);
    PageSetup& page = report.pageSetup();
    // Letter paper, 8.5 × 11 in, with quarter-inch margins.
    page.paperWidthMm = 215.9;
    page.paperHeightMm = 279.4;
    page.orientation = Orientation::Portrait;
    page.marginLeftMm = page.marginTopMm = page.marginRightMm = page.marginBottomMm = 6.35;
    // Screen is the default device; Impressao sets the device for each run.
    report.setDeviceType(device::Screen);
    report.setAllowPrintToFile(true);

    // The report has no title band.
    report.title().setHeightMm(0);
    buildPageHeader(report.pageHeader());

    // The outer group breaks on DESCRICAO_TABELA and starts each price table on a new page.
    Group& tabela = report.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("DESCRICAO_TABELA"));
    tabela.setNewPage(true);
    buildTableHeader(tabela.header(), report.detail());
    buildPaymentTerms(tabela.footer(), detalhe);

    // The inner group breaks on QUEBRA without a page break and has no footer.
    Group& quebra = report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("QUEBRA"));
    quebra.setNewPage(false);
    buildBreakHeader(quebra.header());
    quebra.footer().setHeightMm(0);

    // The detail band matches the cells' height and grows with them.
    report.detail().setHeightMm(kDetailHeightMm);
    report.detail().setDynamicHeight(true);
    buildPageFooter(report.pageFooter());
}

} // namespace reports
