// The price table to XLSX: for demo databases of 10k and 100k price items (or the sizes given
// as arguments), every company's price table written as a workbook with the report's columns
// (time, peak memory, file size), beside the report query alone (open and read every row).
// Each run is a child process, so the peak resident memory reported is that run's own.
// Databases are generated first and not timed.
//
//   bench_price_table_xlsx [items ...]
#include "engine/TQuery.h"
#include "export/DataSetWorkbook.h"
#include "hostdb/DemoData.h"
#include "pricetable/PriceTableReport.h"
#include "pricetable/PriceTableXlsx.h"

#include "ChildRun.h"
#include "DemoConnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Result {
    long long rows = -1;
    double seconds = 0;
    double peakMb = 0;
    double fileKb = 0;
};

// Child: "xlsx DIR OUTDIR" writes every company's table; "query DIR" reads every row.
// Prints "rows milliseconds".
int runChild(char** argv)
{
    bench::DemoConnection connection(QString::fromLocal8Bit(argv[3]));
    const bool xlsx = std::strcmp(argv[2], "xlsx") == 0;
    QElapsedTimer timer;
    timer.start();
    long long rows = 0;
    for (int company = 1; company <= hostdb::demo::companyCount; ++company) {
        reports::PriceTableReport priceTable([] { return std::optional<QImage>(); });
        reports::PriceTableFilters filters;
        filters.codigoEmpresa = company;
        priceTable.saveStatement();
        priceTable.open(filters);
        if (xlsx)
            rows += exporting::writeDataSetWorkbook(priceTable.Q_Relatorio,
                reports::printedColumns(priceTable, filters),
                QDir(QString::fromLocal8Bit(argv[4])).filePath(QStringLiteral("empresa%1.xlsx").arg(company)));
        else
            rows += priceTable.Q_Relatorio.RecordCount();
    }
    std::printf("%lld %lld\n", rows, static_cast<long long>(timer.elapsed()));
    return 0;
}

double folderKb(const QString& path)
{
    double total = 0;
    for (const QFileInfo& f : QDir(path).entryInfoList(QDir::Files))
        total += f.size();
    return total / 1024.0;
}

Result measure(const char* self, const std::vector<std::string>& args, const QString& output)
{
    Result result;
    const bench::ChildRun run = bench::runChild(self, args);
    long long ms = 0;
    if (run.ok && std::sscanf(run.output.c_str(), "%lld %lld", &result.rows, &ms) == 2) {
        result.seconds = ms / 1000.0;
        result.peakMb = run.peakMb;
        result.fileKb = output.isEmpty() ? 0 : folderKb(output);
    }
    return result;
}

void printRow(const char* kind, int items, const Result& r)
{
    std::printf("%-6s %8d %8lld %9.2f %9.1f %10.0f\n", kind, items, r.rows, r.seconds, r.peakMb, r.fileKb);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--run") == 0)
        return runChild(argv);

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = { 10000, 100000 };

    QTemporaryDir dir;
    std::printf("%-6s %8s %8s %9s %9s %10s\n", "run", "items", "rows", "seconds", "peak MB", "file KB");
    for (int items : sizes) {
        const QString database = dir.filePath(QStringLiteral("db%1").arg(items));
        hostdb::DemoOptions options;
        options.priceItems = items;
        hostdb::createDemoDatabase(database, options);
        const QString out = dir.filePath(QStringLiteral("out%1").arg(items));
        QDir().mkpath(out);
        const std::string db = database.toStdString();

        const Result xlsx = measure(argv[0], { "xlsx", db, out.toStdString() }, out);
        const Result query = measure(argv[0], { "query", db }, QString());
        printRow("xlsx", items, xlsx);
        printRow("query", items, query);
        if (query.seconds > 0)
            std::printf("%-6s %8d xlsx / query = %.2fx time, %+.1f MB peak\n", "ratio", items,
                xlsx.seconds / query.seconds, xlsx.peakMb - query.peakMb);
        std::fflush(stdout);
    }
    return 0;
}
