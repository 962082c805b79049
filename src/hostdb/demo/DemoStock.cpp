// Warehouses of each company (the last one inactive), stock movements for the companies that
// keep commercial stock by balance ('S') and production lots for those that keep it by lot
// ('F', 'C'). Some balances end at zero and some lots are cancelled or shipped, so that
// "only items with stock" has something to leave out.

#include "hostdb/SqliteHandle.h"
#include "hostdb/demo/DemoCatalog.h"
#include "hostdb/demo/DemoContext.h"

#include <algorithm>

namespace hostdb::demo {

namespace {

    // Sorted moments of `count` movements in the first half of 2024, up to the reference date.
    std::vector<QString> movementDates(DemoRandom& random, int count)
    {
        // The days fall from 2024-01-02 up to 178 days later, at times between 06:00:00 and
        // 19:59:59. Sorting puts the strings in order, so the first one is the entry that opens a
        // balance.
        std::vector<QString> dates;
        for (int i = 0; i < count; ++i) {
            const QDate day = QDate(2024, 1, 2).addDays(random.between(0, 178));
            dates.push_back(databaseDate(
                day, QTime(random.between(6, 19), random.between(0, 59), random.between(0, 59))));
        }
        std::sort(dates.begin(), dates.end());
        return dates;
    }

    // A warehouse code is the company code × 10 plus its 1-based position. For example, company 2
    // with 3 names gets 21, 22 and 23, with 23 inactive. Codes stay distinct between companies
    // while there are at most 9 names.
    void writeWarehouses(DemoContext& context)
    {
        SqliteStatement insert(context.connection,
            QStringLiteral(
                "INSERT INTO KORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME, ATIVO) "
                "VALUES (?1, ?2, ?3, ?4)"));
        const auto& names = warehouseNames();
        for (const CompanyInfo& company : companies()) {
            for (size_t i = 0; i < names.size(); ++i) {
                const DemoWarehouse warehouse { company.code * 10 + int(i) + 1, company.code,
                    i + 1 < names.size() };
                insert.bind(1, warehouse.code)
                    .bind(2, company.code)
                    .bind(3, QString::fromUtf8(names[i]))
                    .bind(4, QLatin1String(warehouse.active ? "S" : "N"))
                    .run();
                // Movements and lots later walk this list to find each company's active
                // warehouses.
                context.warehouses.push_back(warehouse);
            }
        }
    }

    // About 75% of products get movements. For each, every active warehouse of the company is
    // taken with a 50% chance and gets 1 to 4 dated movements.
    void writeMovements(DemoContext& context, int company)
    {
        SqliteStatement insert(context.connection,
            QStringLiteral("INSERT INTO KORVA_MAT.MOVIMENTO_ESTOQUE (SEQUENCIAL_MOVIMENTO, CODIGO_EMPRESA, "
                           "CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, DATA_MOVIMENTO, TIPO_MOVIMENTO, PESO) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        DemoRandom& random = context.random;
        for (const DemoProduct& product : context.products) {
            if (!random.chance(0.75))
                continue;
            for (const DemoWarehouse& warehouse : context.warehouses) {
                if (warehouse.company != company || !warehouse.active || !random.chance(0.5))
                    continue;
                const std::vector<QString> dates = movementDates(random, random.between(1, 4));
                // When emptied, the last movement is an exit of the whole balance. With a single
                // movement it stays an entry, so such a balance never ends at zero.
                const bool emptied = random.chance(0.08);
                double balance = 0;
                for (size_t m = 0; m < dates.size(); ++m) {
                    const bool last = m + 1 == dates.size();
                    // The first movement is always an entry, and exits other than the emptying one
                    // take 10–90% of the balance, so the balance never goes negative.
                    bool entry = m == 0 || (!(last && emptied) && !random.chance(0.35));
                    double weight = entry ? random.real(20.0, 2000.0, 3)
                                          : (last && emptied ? balance : random.real(0.1, 0.9, 3) * balance);
                    // Weights are rounded to 3 decimals before they are added, so the balance sums
                    // exactly the values that are written.
                    weight = std::round(weight * 1000.0) / 1000.0;
                    balance += entry ? weight : -weight;
                    // Movement keys come from the running summary counter, so they are 1-based and
                    // unique across companies. The material is found again as 10000 + sequencial.
                    insert.bind(1, ++context.summary.stockMovements)
                        .bind(2, company)
                        .bind(3, warehouse.code)
                        .bind(4, 10000 + product.sequencial)
                        .bind(5, dates[m])
                        .bind(6, QLatin1String(entry ? "E" : "S"))
                        .bind(7, weight)
                        .run();
                }
            }
        }
    }

    // About 70% of products get lots. For each, every active warehouse of the company is taken
    // with a 50% chance and gets 1 to 4 lots. Each lot is cancelled 10% of the time and shipped
    // 25% of the time, drawn independently, so a lot can be both.
    void writeLots(DemoContext& context, int company)
    {
        SqliteStatement insert(context.connection,
            QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE, SEQUENCIAL_PRODUTO, "
                           "CODIGO_ALMOXARIFADO, "
                           "DATA_ENTRADA, PESO, CANCELADO, EXPEDIDO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        DemoRandom& random = context.random;
        for (const DemoProduct& product : context.products) {
            if (!random.chance(0.7))
                continue;
            for (const DemoWarehouse& warehouse : context.warehouses) {
                if (warehouse.company != company || !warehouse.active || !random.chance(0.5))
                    continue;
                for (const QString& date : movementDates(random, random.between(1, 4))) {
                    insert.bind(1, ++context.summary.productionLots)
                        .bind(2, product.sequencial)
                        .bind(3, warehouse.code)
                        .bind(4, date)
                        .bind(5, random.real(5.0, 800.0, 3))
                        .bind(6, random.chance(0.1) ? 1 : 0)
                        .bind(7, random.chance(0.25) ? 1 : 0)
                        .run();
                }
            }
        }
    }

} // namespace

// Warehouses are written first because both writers walk context.warehouses. Companies whose stock
// mode is neither "S", "F" nor "C" get no movements and no lots.
void writeStock(DemoContext& context)
{
    writeWarehouses(context);
    for (const CompanyInfo& company : companies()) {
        const QString mode = QString::fromLatin1(company.formaEstoqueComercial);
        if (mode == QLatin1String("S"))
            writeMovements(context, company.code);
        else if (mode == QLatin1String("F") || mode == QLatin1String("C"))
            writeLots(context, company.code);
    }
}

} // namespace hostdb::demo
