/*
 * Builds the price-table report and drives its generation. The constructor gives both queries
 * their statements, builds and translates the layout over the two pipelines, and hooks three
 * handlers. open() stores the filters in filters_ and reopens Q_Relatorio with them. While the
 * report generates, the report handler sets the logo and the break region, the group-header
 * handler lays out the optional columns, and the group-footer handler reopens Q_RelatorioDetalhe
 * for the current price table. The handlers read filters_, so open() must run before each
 * generation.
 */
#include "pricetable/PriceTableReport.h"

#include "data/SharedRoutines.h"
#include "report/model/ImageComponent.h"
#include "report/model/Region.h"
#include "report/model/Shapes.h"
#include "report/model/TextComponents.h"
#include "pricetable/PriceTableStatements.h"
#include "pricetable/RListaPrecoCaptions.h"
#include "pricetable/RListaPrecoLayout.h"

namespace reports {

namespace {

    const QString kDataBase = QStringLiteral("Data_Base");

    // Description column width as designed: 82.02 mm.
    constexpr float kLarguraDescricao = 3.2292f;

} // namespace

// The pipelines take the queries, which are declared before them in the class and so are
// constructed first. An empty LogoSource falls back to data::LogotipoEmpresa.
PriceTableReport::PriceTableReport(LogoSource logo)
    : DB_ListaPreco(Q_Relatorio, QStringLiteral("Q_Relatorio"))
    , DB_ListaPrecoDetalhe(Q_RelatorioDetalhe, QStringLiteral("ListaPrecoDetalhe"))
    , RListaPreco(QStringLiteral("RListaPreco"))
    , logo_(logo ? std::move(logo) : LogoSource(&data::LogotipoEmpresa))
{
    Q_Relatorio.setDatabaseName(kDataBase);
    Q_Relatorio.setSQL(relatorioSql());
    // Read once, forward, on a reader thread: a price table of a million items is laid out while
    // its rows are read, and never held whole. A second pass over it runs the statement again.
    Q_Relatorio.setUniDirectional(true);
    Q_RelatorioDetalhe.setDatabaseName(kDataBase);
    Q_RelatorioDetalhe.setSQL(relatorioDetalheSql());
    buildRListaPreco(RListaPreco, DB_ListaPreco, DB_ListaPrecoDetalhe);
    translateRListaPreco(RListaPreco);
    // The handlers capture this; copying is deleted, so the pointer stays that of the object
    // owning RListaPreco.
    RListaPreco.beforePrint = [this] { RListaPrecoBeforePrint(); };
    RListaPreco.group(0).header().beforePrint = [this] { ppGroupHeaderBand3BeforePrint(); };
    RListaPreco.group(0).footer().beforePrint = [this] { ppGroupFooterBand3BeforePrint(); };
}

PriceTableReport::~PriceTableReport() = default;

void PriceTableReport::saveStatement() { Q_RelatorioBackup = Q_Relatorio.Text() + QLatin1Char('\n'); }

void PriceTableReport::open(const PriceTableFilters& filters)
{
    // Closed first because the parameters and, below, the statement text change.
    Q_Relatorio.Close();
    filters_ = filters;

    db::TParams& params = Q_Relatorio.Params();
    params.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(filters.codigoEmpresa);
    params.ParamByName(QStringLiteral("sequencial_regiao")).setAsFloat(filters.sequencialRegiao);
    params.ParamByName(QStringLiteral("numero_tabela")).setAsString(filters.numeroTabela.trimmed());
    params.ParamByName(QStringLiteral("codigo_linha")).setAsString(filters.codigoLinha.trimmed());
    db::TParam& data = params.ParamByName(QStringLiteral("data"));
    if (filters.dataBase)
        data.setAsDateTime(*filters.dataBase);
    else
        data.Clear(); // an empty date edit holds no date
    params.ParamByName(QStringLiteral("codigo_familia")).setAsString(filters.codigoFamilia.trimmed());
    params.ParamByName(QStringLiteral("codigo_grupo")).setAsString(filters.codigoGrupo.trimmed());
    // Any quebra other than 0 sends "F", which makes the statement's quebra column family-group
    // instead of the line code.
    params.ParamByName(QStringLiteral("tipo_quebra"))
        .setAsString(filters.quebra == 0 ? QStringLiteral("L") : QStringLiteral("F"));
    // Either stock option sends 1, so the statement computes estoque_comercial and keeps only rows
    // above 0; only exibirEstoque also shows the column (see AjustarColunas).
    params.ParamByName(QStringLiteral("exibir_estoque")).setAsFloat(filters.stockWanted() ? 1 : 0);
    params.ParamByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(filters.codigoAlmoxarifado);
    params.ParamByName(QStringLiteral("imprime_tabela_base")).setAsInteger(filters.imprimePrecoBase ? 1 : 0);

    const QString ordering = ordenacaoSql(filters.ordenacao, filters.quebra);
    // For a choice outside 0..1 the ordering is empty, and the statement keeps whatever text it
    // currently has.
    if (!ordering.isEmpty())
        Q_Relatorio.setText(Q_RelatorioBackup + ordering);
    Q_Relatorio.Open();
}

void PriceTableReport::RListaPrecoBeforePrint()
{
    auto& logo = RListaPreco.component<report::ImageComponent>(QStringLiteral("ppImageLogo"));
    // logoTag_ is set before the call, so a logo source that throws or gives nothing is not asked
    // again on later generations of this object.
    if (logo.isVisible() && logoTag_ == 0) {
        logoTag_ = 1;
        try {
            if (const std::optional<report::Picture> picture = logo_())
                logo.setPicture(*picture);
        } catch (...) {
            // A logo that cannot be had leaves the image empty; the report goes on.
        }
    }
    auto& familia = RListaPreco.component<report::Region>(QStringLiteral("ppQuebraFamiliaGrupo"));
    auto& linha = RListaPreco.component<report::Region>(QStringLiteral("ppQuebraLinhaProduto"));
    familia.setTop(0);
    linha.setTop(0);
    // Both break regions start at the top so the visible one takes the same place; a quebra other
    // than 0 or 1 hides both.
    familia.setVisible(filters_.quebra == 1);
    linha.setVisible(filters_.quebra == 0);
}

void PriceTableReport::ppGroupHeaderBand3BeforePrint()
{
    AjustarColunas();
    fitDetailTexts(RListaPreco);
}

void PriceTableReport::ppGroupFooterBand3BeforePrint()
{
    Q_RelatorioDetalhe.Close();
    // The detail query is bound to the price table of Q_Relatorio's current row, so the detail
    // pipeline reads that table's payment terms.
    Q_RelatorioDetalhe.ParamByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))
        .setAsInteger(Q_Relatorio.FieldByName(QStringLiteral("sequencial_tabela_preco")).AsInteger());
    Q_RelatorioDetalhe.Open();
}

void PriceTableReport::AjustarColunas()
{
    const auto part = [this](const char* name) -> report::Component& {
        return RListaPreco.component<report::Component>(QString::fromLatin1(name));
    };
    const auto left = [](report::Component& c) { return float(c.left()); };
    const auto width = [](report::Component& c) { return float(c.width()); };
    const auto setLeft = [](report::Component& c, float value) { c.setLeft(double(value)); };

    report::Component& boxBase = part("ppRetLblPrecoBase");
    report::Component& lblPrecoBase = part("ppLblPrecoBase");
    report::Component& lblBaseBase = part("ppLblBaseBase");
    report::Component& fieldBase = part("ppDBText17");
    report::Component& cellBase = part("ppShape2");
    report::Component& boxEstoque = part("ppRetLblEstoque");
    report::Component& lblEstoque = part("pplblEstoque");
    report::Component& lblDisponivel = part("ppLblDisponivel");
    report::Component& fieldEstoque = part("ppDBText9");
    report::Component& cellEstoque = part("ppShape7");
    report::Component& boxUnidade = part("ppRetLblUnidade");
    report::Component& lblUnidade = part("ppLblUnidade");
    report::Component& fieldUnidade = part("ppDBText6");
    report::Component& cellUnidade = part("ppShape4");

    const bool base = filters_.imprimePrecoBase;
    for (report::Component* c : { &boxBase, &lblPrecoBase, &lblBaseBase, &fieldBase, &cellBase })
        c->setVisible(base);
    // Only "Exibir Estoque Disponível" shows the column; the other stock option just filters.
    const bool estoque = filters_.exibirEstoque;
    for (report::Component* c : { &boxEstoque, &lblEstoque, &lblDisponivel, &fieldEstoque, &cellEstoque })
        c->setVisible(estoque);

    const float x = left(part("ppShape33"));
    setLeft(boxEstoque, x - width(boxEstoque));
    setLeft(lblEstoque, x - width(lblEstoque));
    // The second caption line, the field and the cell share one left, taken from the second
    // caption's width rather than the box's.
    for (report::Component* c : { &lblDisponivel, &fieldEstoque, &cellEstoque })
        setLeft(*c, x - width(lblDisponivel));

    const float e = estoque ? 0.0f : width(boxEstoque);
    const float s = left(boxEstoque);
    for (report::Component* c : { &boxBase, &lblPrecoBase, &lblBaseBase, &cellBase })
        setLeft(*c, s - width(*c) + e);
    setLeft(fieldBase, s - width(lblPrecoBase) + e);

    const float b = base ? 0.0f : width(boxBase);
    const float p = left(boxBase);
    setLeft(boxUnidade, p - width(boxUnidade) + b);
    for (report::Component* c : { &lblUnidade, &cellUnidade, &fieldUnidade })
        setLeft(*c, p - width(lblUnidade) + b);

    for (const char* name : { "ppShape6", "ppShape3" })
        part(name).setWidth(double(kLarguraDescricao + b + e));
}

} // namespace reports
