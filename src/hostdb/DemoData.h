#pragma once
// Deterministic demo data for the embedded host database: a database directory with one
// SQLite file per schema (see Schema.h), filled with realistic Portuguese content sized by
// the number of price items. The same seed and size always give the same files.
//
// What the data always holds, for tests and demonstrations (the `demo` facts below):
// four companies, one of them without a logo and each with its own way of keeping
// commercial stock; users with and without VISUALIZAR_REGIOES, one without an employee row;
// price tables with and without base tables, validity dates, currency index and payment
// conditions; cancelled tables; warehouses (one inactive per company); stock movements and
// production lots; pending accounting inconsistencies of the administrator.

#include <QString>
#include <QtGlobal>

namespace hostdb {

struct DemoOptions {
    quint64 seed = 20240628;
    int priceItems = 600; // rows of KORVA_VEN.ITEM_PRECO; at least 1
};

struct DemoSummary {
    int companies = 0;
    int priceTables = 0;
    int products = 0;
    int priceItems = 0;
    int stockMovements = 0;
    int productionLots = 0;
};

// Creates `directory` (or uses it when it exists and is empty) and writes the seven schema
// files. Refuses, with db::EDatabaseError and without touching anything, a directory that is
// not empty or a path that is a file; on any failure the files it created are removed.
DemoSummary createDemoDatabase(const QString& directory, const DemoOptions& options = {});

namespace demo {

    // Users (session user names). Every user with an employee row may see the companies of
    // KORVA.USUARIO_EMPRESA and is linked to the regions of KORVA_FIN.REGIAO_USUARIO.
    inline constexpr auto adminUser = "KORVA"; // VISUALIZAR_REGIOES 1; all companies and regions
    inline constexpr auto regionalUser = "JSILVA"; // VISUALIZAR_REGIOES 0; regions 1, 2; companies 1, 2
    inline constexpr auto managerUser = "MSOUZA"; // VISUALIZAR_REGIOES 1; regions 2, 3, 4; companies 1-3
    inline constexpr auto noEmployeeUser = "ASANTOS"; // no KORVA_RH.FUNCIONARIO row: the report is empty
    inline constexpr auto noRegionUser = "RCOSTA"; // VISUALIZAR_REGIOES 0; no region; companies 2, 4

    inline constexpr int companyCount = 4;
    inline constexpr int stockByBalanceCompany = 1; // FORMA_ESTOQUE_COMERCIAL 'S' (stock movements)
    inline constexpr int stockByLotCompany = 2; // 'F' (production lots)
    inline constexpr int stockByLotCompany2 = 3; // 'C' (production lots); the company without a logo
    inline constexpr int noStockCompany = 4; // 'N': no commercial stock
    inline constexpr int companyWithoutLogo = 3;

    // Day the data describes: validity dates and stock movements lie around it.
    inline constexpr auto referenceDate = "2024-06-28";

} // namespace demo

} // namespace hostdb
