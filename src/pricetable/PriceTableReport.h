#pragma once
// The price-table report with its queries: Q_Relatorio (one row per price item, from the saved
// statement plus an ordering), Q_RelatorioDetalhe (the payment terms of one price table), their
// report pipelines and the report RListaPreco with its handlers. open() turns filters into the
// query; the window and the command line then preview, print or write the report.
//
// The queries run on "Data_Base" of the default session. The object is meant to live as long as
// its window: the company logo is loaded on the first generation only. Owns its queries and
// report. User-interface thread only. Q_Relatorio is unidirectional: it is read forward (the
// report, the workbook) and holds only its current row and the one before it.

#include "data/QueryPipeline.h"
#include "engine/TQuery.h"
#include "report/model/Picture.h"
#include "report/model/Report.h"
#include "pricetable/PriceTableFilters.h"

#include <QImage>
#include <functional>
#include <optional>

namespace reports {

class PriceTableReport {
public:
    // Where the logo comes from; data::LogotipoEmpresa unless a caller gives another.
    using LogoSource = std::function<std::optional<report::Picture>()>;

    explicit PriceTableReport(LogoSource logo = {});
    ~PriceTableReport();
    PriceTableReport(const PriceTableReport&) = delete;
    PriceTableReport& operator=(const PriceTableReport&) = delete;

    db::TQuery Q_Relatorio;
    db::TQuery Q_RelatorioDetalhe;
    data::QueryPipeline DB_ListaPreco;
    data::QueryPipeline DB_ListaPrecoDetalhe;
    report::Report RListaPreco;

    // The report statement as designed, ending with a line break; the ordering goes after it.
    QString Q_RelatorioBackup;
    // Keeps the current statement of Q_Relatorio as the one every run starts from.
    void saveStatement();

    // Closes Q_Relatorio, binds the eleven parameters from `filters`, rebuilds the statement
    // from Q_RelatorioBackup plus the ordering of the filters' choices, and opens it. The
    // filters also decide the report's break region and optional columns. Database errors
    // reach the caller.
    void open(const PriceTableFilters& filters);

    // Handlers run while the report is generated.
    void RListaPrecoBeforePrint();
    void ppGroupHeaderBand3BeforePrint();
    void ppGroupFooterBand3BeforePrint();
    // Shows the optional columns the filters ask for and closes the gaps of hidden ones, in the
    // report's unit (inches) with single-precision values.
    void AjustarColunas();

private:
    LogoSource logo_;
    int logoTag_ = 0; // 1 once the logo was asked for
    PriceTableFilters filters_;
};

} // namespace reports
