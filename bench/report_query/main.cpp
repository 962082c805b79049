// Times the price-table report statement, as the window runs it, on generated host databases
// of 10,000 and 100,000 price items (or the sizes given as arguments): each of the four
// orderings over every table of company 1, and the stock variant that calls the stock table
// function for every row. Prints the generation time, rows, seconds and rows per second, so
// that growth between the sizes can be read off directly, and the statement's query plan.
// BENCH_DB_DIR keeps the generated databases there ("db<items>", as bench_price_table_pdf
// names them) and reuses them on later runs.

#include "EngineConnection.h"

#include "core/DateTime.h"
#include "hostdb/DemoData.h"
#include "hostdb/StoredCode.h"
#include "engine/backends/sqlite/SqliteConnection.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "pricetable/PriceTableStatements.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

struct Run {
    const char* name;
    int ordenacao;
    int quebra;
    int exibirEstoque;
};

constexpr Run runs[] = {
    { "code, by line", 0, 0, 0 },
    { "alphabetical, by line", 1, 0, 0 },
    { "code, by family/group", 0, 1, 0 },
    { "alphabetical, by family/group", 1, 1, 0 },
    { "code, by line, stock by balance", 0, 0, 1 },
};

// Opens the statement and reads every row as the report does; returns the row count.
int readReport(const hostdb::test::EngineConnection& connection, const Run& run)
{
    auto query = connection.query(
        reports::relatorioSql() + QStringList { reports::ordenacaoSql(run.ordenacao, run.quebra) });
    query->setUniDirectional(true); // forward, keeping no rows behind, as the report reads it
    query->ParamByName("codigo_empresa").setAsFloat(1);
    query->ParamByName("sequencial_regiao").setAsFloat(0);
    query->ParamByName("numero_tabela").setAsString({});
    query->ParamByName("codigo_linha").setAsString({});
    query->ParamByName("data").setAsDateTime(core::toTDateTime(QDateTime(QDate(2024, 6, 28), QTime(0, 0))));
    query->ParamByName("codigo_familia").setAsString("0");
    query->ParamByName("codigo_grupo").setAsString("0");
    query->ParamByName("tipo_quebra").setAsString(run.quebra == 0 ? "L" : "F");
    query->ParamByName("exibir_estoque").setAsFloat(run.exibirEstoque);
    query->ParamByName("codigo_almoxarifado").setAsFloat(11);
    query->ParamByName("imprime_tabela_base").setAsInteger(1);
    int rows = 0;
    double checksum = 0;
    for (query->Open(); !query->Eof(); query->Next()) {
        checksum += query->FieldByName("PRECO").AsFloat() + query->FieldByName("PRECO_BASE").AsFloat();
        ++rows;
    }
    return checksum >= 0 ? rows : -rows;
}

// SQLite's plan for the statement of `run`, one step a line, indented by depth.
void printPlan(const hostdb::test::EngineConnection& connection, const Run& run)
{
    auto& sqlite = dynamic_cast<db::sqlite::SqliteConnection&>(connection.handle().connection());
    const db::sqlite::SqliteSchemaTypes schema(sqlite.raw());
    const QString sql = (reports::relatorioSql() + QStringList { reports::ordenacaoSql(run.ordenacao, run.quebra) })
                            .join(QLatin1Char('\n'));
    const QString translated
        = db::sqlite::translateOracle(sql, db::sqlite::StoredCodeCatalog::instance(), &schema).statements.at(0);
    sqlite3_stmt* plan = nullptr;
    if (sqlite3_prepare_v2(sqlite.raw(), ("EXPLAIN QUERY PLAN " + translated).toUtf8().constData(), -1, &plan,
            nullptr)
        != SQLITE_OK) {
        std::printf("  (no plan: %s)\n", sqlite3_errmsg(sqlite.raw()));
        return;
    }
    std::printf("  plan (%s):\n", run.name);
    std::vector<std::pair<int, int>> depth; // step id, depth
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const int id = sqlite3_column_int(plan, 0);
        const int parent = sqlite3_column_int(plan, 1);
        int level = 0;
        for (const auto& [step, d] : depth) {
            if (step == parent)
                level = d + 1;
        }
        depth.emplace_back(id, level);
        std::printf("    %*s%s\n", level * 2, "", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    }
    sqlite3_finalize(plan);
}

// The wall seconds of every run of `runs`, one vector per round.
using Walls = std::vector<std::vector<double>>;

void measure(int priceItems, bool firstRound, Walls& walls)
{
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("BENCH_DB_DIR");
    const QString database
        = QDir(keep.isEmpty() ? temporary.path() : keep).filePath(QStringLiteral("db%1").arg(priceItems));
    QElapsedTimer timer;
    timer.start();
    if (keep.isEmpty() || QDir(database).isEmpty()) {
        hostdb::DemoOptions options;
        options.priceItems = priceItems;
        const hostdb::DemoSummary summary = hostdb::createDemoDatabase(database, options);
        std::printf("\n%d price items, %d tables, %d products: generated in %.2f s\n", summary.priceItems,
            summary.priceTables, summary.products, timer.elapsed() / 1000.0);
    } else {
        std::printf("\n%d price items: database kept in %s\n", priceItems, qPrintable(database));
    }

    hostdb::test::EngineConnection connection(database, QString::fromLatin1(hostdb::demo::adminUser));
    if (firstRound)
        printPlan(connection, runs[0]);
    readReport(connection, runs[0]); // warm the page cache and the translation cache
    // CPU seconds (the reader thread's included) as well as wall seconds: the machine may be
    // shared with other work.
    std::printf("  %-34s %8s %9s %9s %12s %14s\n", "ordering", "rows", "wall s", "cpu s", "rows/cpu s",
        "cpu us/item");
    walls.emplace_back();
    for (const Run& run : runs) {
        timer.restart();
        const std::clock_t cpuStart = std::clock();
        const int rows = readReport(connection, run);
        const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        const double wall = timer.nsecsElapsed() / 1e9;
        walls.back().push_back(wall);
        std::printf("  %-34s %8d %9.3f %9.3f %12.0f %14.2f\n", run.name, rows, wall, cpu, rows / cpu,
            cpu * 1e6 / priceItems);
    }
    std::fflush(stdout);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// Arguments: the sizes in price items. BENCH_ROUNDS=N measures every size N times, the sizes in
// turn, and ends with the median wall seconds and how they grow from the first size to the
// last: on a machine whose speed drifts, rounds taken in turn share the drift.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    hostdb::registerStoredCode();
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = { 10000, 100000 };
    const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_ROUNDS"));
    std::vector<Walls> walls(sizes.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < sizes.size(); ++i)
            measure(sizes[i], round == 0, walls[i]);
    }
    if (rounds < 2 || sizes.size() < 2)
        return 0;
    std::printf("\nmedian wall seconds of %d rounds\n  %-34s %9d %9d %8s\n", rounds, "ordering", sizes.front(),
        sizes.back(), "growth");
    for (size_t r = 0; r < std::size(runs); ++r) {
        const auto medianOf = [&](const Walls& w) {
            std::vector<double> values;
            for (const auto& round : w)
                values.push_back(round[r]);
            return median(values);
        };
        const double first = medianOf(walls.front());
        const double last = medianOf(walls.back());
        std::printf("  %-34s %9.3f %9.3f %7.1fx\n", runs[r].name, first, last, last / first);
    }
    return 0;
}
