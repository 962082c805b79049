// Price tables of each company with their items, region links and payment conditions.
//
// Every company's first table is its base table; its second always uses the base table and,
// for company 1, has neither validity, currency index nor payment conditions; company 1's
// last table is cancelled. The rest varies with the seed. Items are spread over the tables
// (the base tables get a double share) so that their total is exactly the requested count.

#include "hostdb/SqliteHandle.h"
#include "hostdb/demo/DemoCatalog.h"
#include "hostdb/demo/DemoContext.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hostdb::demo {

namespace {

    // One planned price table. It records the owning company's code and the table's 0-based
    // position in that company, where 0 is the base table. It also holds the company's table
    // count, a relative weight used to share out items, and the item count that planTables
    // settles.
    struct TablePlan {
        int company;
        int indexInCompany;
        int tablesInCompany;
        double weight;
        int items = 0;
    };

    // Builds the plans company by company in companies() order, each company's base table first.
    // It then splits context.priceItems among the plans in proportion to weight. Each table is
    // capped at the number of products, since a table holds a product at most once.
    std::vector<TablePlan> planTables(DemoContext& context)
    {
        // From 8, the table total grows by one per 2500 price items, then is clamped to [8, 64].
        // For example, 30000 items give 8 + 12 = 20.
        const int total = std::clamp(8 + context.priceItems / 2500, 8, 64);
        const double shares[] = { 0.4, 0.25, 0.2, 0.15 };
        std::vector<TablePlan> plans;
        for (size_t c = 0; c < companies().size(); ++c) {
            // Companies cycle through the four shares of the total. Each count is rounded and
            // raised to at least 2, so every company gets a base table and a second table. With a
            // total of 20, the first company gets lround(8.0) = 8 and the fourth gets lround(3.0)
            // = 3.
            const int count = std::max(2, int(std::lround(total * shares[c % 4])));
            // Each company's first table gets weight 2.0, against the other tables' draws between
            // 0.5 and 1.5.
            for (int k = 0; k < count; ++k)
                plans.push_back(
                    { companies()[c].code, k, count, k == 0 ? 2.0 : context.random.real(0.5, 1.5, 3) });
        }

        // Shares of the items, each table holding a product at most once.
        const int productCount = int(context.products.size());
        // The sum of all weights is the denominator of every table's share.
        const double weights = std::accumulate(plans.begin(), plans.end(), 0.0,
            [](double sum, const TablePlan& plan) { return sum + plan.weight; });
        int assigned = 0;
        for (TablePlan& plan : plans) {
            // Shares are truncated. For example, 1000 items with weight 2.0 out of 10.0 give
            // int(200.0) = 200. The truncated remainders and anything cut by the product cap are
            // made up below.
            plan.items = std::min(productCount, int(context.priceItems * plan.weight / weights));
            assigned += plan.items;
        }
        // Hands out the missing items one at a time, round robin from the first plan. Tables that
        // already hold every product are skipped. The loop stops once the sum equals priceItems.
        for (size_t i = 0; assigned < context.priceItems; i = (i + 1) % plans.size()) {
            if (plans[i].items < productCount) {
                ++plans[i].items;
                ++assigned;
            }
        }
        return plans;
    }

    // A draw of 1–60 gives "UN", 61–85 gives "CO" and 86–100 gives "CC", i.e. 60%, 25% and 15%.
    QString priceType(DemoRandom& random)
    {
        const int draw = random.between(1, 100);
        return QLatin1String(draw <= 60 ? "UN" : draw <= 85 ? "CO" : "CC");
    }

    // `count` distinct indexes out of `size`, in ascending order; `permutation` carries the
    // shuffle from one call to the next.
    std::vector<int> chooseDistinct(DemoRandom& random, std::vector<int>& permutation, int count)
    {
        const int size = int(permutation.size());
        // Partial Fisher–Yates shuffle: step j swaps a random slot from j onward into slot j, so
        // the first count slots hold distinct indexes. The caller keeps count within the vector's
        // size.
        for (int j = 0; j < count; ++j)
            std::swap(permutation[size_t(j)], permutation[size_t(j + random.between(0, size - j - 1))]);
        std::vector<int> chosen(permutation.begin(), permutation.begin() + count);
        // Sorting makes rows go in ascending index order, whatever the shuffle.
        std::sort(chosen.begin(), chosen.end());
        return chosen;
    }

} // namespace

// Prepares the four inserts once and rebinds them for every row. For each planned table it writes
// the table row, then its items, region links and payment conditions. It reads context.products,
// so the products must be written first. Output for a seed depends on the exact sequence of random
// draws, so reordering or adding a draw changes every later row.
void writePriceTables(DemoContext& context)
{
    sqlite3* connection = context.connection;
    DemoRandom& random = context.random;
    SqliteStatement table(connection,
        QStringLiteral(
            "INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, "
            "DESCRICAO, ID_TIPO_TABELA, CODIGO_INDICE, SEQUENCIAL_TABELA_BASE, VALIDADE_INICIAL, "
            "VALIDADE_FINAL, TIPO_PRECO, CANCELADO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"));
    SqliteStatement item(connection,
        QStringLiteral(
            "INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
            "VALUES (?1, ?2, ?3)"));
    SqliteStatement region(connection,
        QStringLiteral("INSERT INTO KORVA_VEN.TABELA_PRECO_REGIAO_VENDA (SEQUENCIAL_TABELA_PRECO, "
                       "SEQUENCIAL_REGIAO_VENDA) VALUES (?1, ?2)"));
    SqliteStatement condition(connection,
        QStringLiteral("INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
                       "SEQUENCIAL_CONDICAO_PAGAMENTO, ACRESCIMO, LIMITE_DESCONTO) VALUES (?1, ?2, ?3, ?4)"));

    // These identity orders 0..n-1 are shuffled in place by chooseDistinct and carried from table
    // to table.
    std::vector<int> productOrder(context.products.size());
    std::iota(productOrder.begin(), productOrder.end(), 0);
    std::vector<int> regionOrder(salesRegions().size());
    std::iota(regionOrder.begin(), regionOrder.end(), 0);
    std::vector<int> conditionOrder(paymentConditions().size());
    std::iota(conditionOrder.begin(), conditionOrder.end(), 0);

    // The 1-based table key, counted across all companies in plan order.
    qint64 sequencial = 0;
    // Plans come grouped by company with the base table first, so this holds the key of the
    // current company's base table while its later tables are written.
    qint64 baseTable = 0;
    // The random offset shifts which kind each company's non-base tables start from.
    const int kindOffset = random.between(0, int(tableKinds().size()) - 1);
    for (const TablePlan& plan : planTables(context)) {
        ++sequencial;
        const bool isBase = plan.indexInCompany == 0;
        const bool plainExample = plan.company == 1 && plan.indexInCompany == 1;
        if (isBase)
            baseTable = sequencial;

        // For example, with 4 kinds, offset 2, company 3 and index 5, the result is (2 + 3 + 5 -
        // 1) % 4 = 1. Base tables compute a kind too, but use neither its name, its type nor its
        // index.
        const int kindIndex
            = (kindOffset + plan.company + plan.indexInCompany - 1) % int(tableKinds().size());
        const TableKind& kind = tableKinds()[size_t(kindIndex)];
        QString description
            = isBase ? QStringLiteral("Tabela Base 2024") : QString::fromUtf8(kind.name) + " 2024";
        // round counts how often a company's non-base tables have wrapped round the kinds list.
        // With 4 kinds, indexes 1–4 give round 0 and no suffix. Index 5 gives (5 - 1) / 4 = 1, so
        // " - 2" is appended.
        if (const int round = (plan.indexInCompany - 1) / int(tableKinds().size()); !isBase && round > 0)
            description += QStringLiteral(" - %1").arg(round + 1);

        // Base tables always get the currency index and company 1's second table never does.
        // Others get it 90% of the time; short-circuiting makes the draw only for those.
        const bool withIndex = isBase || (!plainExample && random.chance(0.9));
        // A company's second table always points to the base table, later ones half the time, and
        // a base table never does.
        const bool withBase = !isBase && (plan.indexInCompany == 1 || random.chance(0.5));
        // Every base table has a validity period and company 1's second table has none. The rest
        // have one 80% of the time.
        const bool withValidity = !plainExample && (isBase || random.chance(0.8));
        // The start falls within 150 days of 2024-01-01. It is drawn for every table, even without
        // validity, so that branch does not shift later draws.
        const QDate start = QDate(2024, 1, 1).addDays(random.between(0, 150));
        // If company 1 has at least 3 tables, exactly its last one is cancelled and nothing is
        // drawn. Elsewhere, tables from index 2 onward are cancelled 8% of the time, and indexes 0
        // and 1 never are.
        const bool cancelled = plan.company == 1 && plan.tablesInCompany >= 3
            ? plan.indexInCompany == plan.tablesInCompany - 1
            : plan.indexInCompany >= 2 && random.chance(0.08);

        // NUMERO_TABELA is the 1-based position in the company, and base tables get type 1. The
        // end date lies 60 to 365 days after the start and is drawn only when validity applies.
        table.bind(1, sequencial)
            .bind(2, plan.company)
            .bind(3, plan.indexInCompany + 1)
            .bind(4, description)
            .bind(5, isBase ? 1 : kind.tipoTabela)
            .bind(8, withValidity ? databaseDate(start) : QString())
            .bind(9, withValidity ? databaseDate(start.addDays(random.between(60, 365))) : QString())
            .bind(10, priceType(random))
            .bind(11, cancelled ? 1 : 0);
        // Unbound parameters are NULL: a table without currency index or without base table.
        if (withIndex)
            table.bind(6, isBase ? 1 : kind.indice);
        if (withBase)
            table.bind(7, baseTable);
        table.run();

        // Base tables keep list prices, and the other tables scale the whole table by 0.85–1.30.
        const double factor = isBase ? 1.0 : random.real(0.85, 1.30, 3);
        for (int index : chooseDistinct(random, productOrder, plan.items)) {
            const DemoProduct& product = context.products[size_t(index)];
            // Each item gets a further ±3% and is rounded to cents. For example, 10.00 × 1.2 ×
            // 1.01 gives 12.12. The floor of 0.01 keeps a price from being zero.
            const double price
                = std::round(product.listPrice * factor * random.real(0.97, 1.03, 4) * 100.0) / 100.0;
            item.bind(1, sequencial).bind(2, product.sequencial).bind(3, std::max(price, 0.01)).run();
        }
        // The summary counts the items actually planned, which add up to priceItems.
        context.summary.priceItems += plan.items;

        // Company 1's base table is linked to the first two sales regions. Other tables get
        // between 0 and 3 distinct regions.
        const std::vector<int> regions = plan.company == 1 && isBase
            ? std::vector<int> { 0, 1 }
            : chooseDistinct(random, regionOrder, random.between(0, 3));
        for (int index : regions)
            region.bind(1, sequencial).bind(2, salesRegions()[size_t(index)].code).run();

        // Company 1's second table gets no conditions, and every other table gets 0 to 4 distinct
        // ones.
        const int conditions = plainExample ? 0 : random.between(0, 4);
        for (int index : chooseDistinct(random, conditionOrder, conditions)) {
            const NamedCode& info = paymentConditions()[size_t(index)];
            // Conditions with code 1 or 6 get a surcharge of 0. The others get 0.5–6.00, and every
            // condition gets a discount limit of 0–10.00.
            const bool upFront = info.code == 1 || info.code == 6;
            condition.bind(1, sequencial)
                .bind(2, info.code)
                .bind(3, upFront ? 0.0 : random.real(0.5, 6.0, 2))
                .bind(4, random.real(0.0, 10.0, 2))
                .run();
        }
        ++context.summary.priceTables;
    }
}

} // namespace hostdb::demo
