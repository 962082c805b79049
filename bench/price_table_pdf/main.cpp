// The price table to PDF: for demo databases of 1k, 10k and 100k price items (or the sizes given
// as arguments), every company's price table rendered to PDF through the report engine with its
// query (time, peak memory, pages, file size), the report query alone (open and read every row),
// bench/report_pdf's bare QPdfWriter baseline drawing as many rows, and the time until the
// preview can show company 1's first page (query and generation of the screen pages). Each run is a child
// process, so the peak resident memory reported is that run's own. Databases are generated
// first and not timed.
//
//   bench_price_table_pdf [items ...]
#include "BenchReport.h"
#include "engine/DbHandle.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "hostdb/DemoData.h"
#include "hostdb/StoredCode.h"
#include "reports/PriceTableReport.h"

#include "ChildRun.h"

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
    int pages = 0;
    double seconds = 0;
    double peakMb = 0;
    double fileKb = 0;
};

// "Data_Base" over a demo directory, as the module sees its host's session.
class Connection {
public:
    explicit Connection(const QString& directory)
    {
        hostdb::registerStoredCode();
        handle_ = db::DbHandle::open(db::Session::defaultSession(),
            { QStringLiteral("SERVER NAME=") + directory, QStringLiteral("USER NAME=KORVA") });
        database_.setDatabaseName(QStringLiteral("Data_Base"));
        database_.setHandle(handle_.get());
    }
    ~Connection() { database_.setHandle(nullptr); }

private:
    std::unique_ptr<db::DbHandle> handle_;
    db::TDatabase database_;
};

reports::PriceTableFilters companyFilters(int company)
{
    reports::PriceTableFilters f;
    f.codigoEmpresa = company;
    return f;
}

// Child: "report DIR OUTDIR" renders every company's table; "query DIR" reads every row;
// "preview DIR" generates company 1's screen pages, as the preview window does before it shows
// the first one; "baseline ROWS FILE" draws the baseline. Prints "rows pages milliseconds".
int runChild(char** argv)
{
    const char* kind = argv[2];
    QElapsedTimer timer;
    long long rows = 0;
    int pages = 0;
    if (std::strcmp(kind, "baseline") == 0) {
        rows = std::atoll(argv[3]);
        timer.start();
        pages = bench::writeBaseline(int(rows), QString::fromLocal8Bit(argv[4]));
    } else if (std::strcmp(kind, "preview") == 0) {
        Connection connection(QString::fromLocal8Bit(argv[3]));
        timer.start();
        reports::PriceTableReport priceTable([] { return std::optional<QImage>(); });
        priceTable.saveStatement();
        priceTable.open(companyFilters(1));
        pages = priceTable.RListaPreco.generate()->pageCount();
        rows = priceTable.Q_Relatorio.RecordCount();
    } else {
        Connection connection(QString::fromLocal8Bit(argv[3]));
        const bool report = std::strcmp(kind, "report") == 0;
        timer.start();
        for (int company = 1; company <= hostdb::demo::companyCount; ++company) {
            reports::PriceTableReport priceTable([] { return std::optional<QImage>(); });
            priceTable.saveStatement();
            priceTable.open(companyFilters(company));
            if (report) {
                pages += priceTable.RListaPreco.writePdf(
                    QDir(QString::fromLocal8Bit(argv[4]))
                        .filePath(QStringLiteral("empresa%1.pdf").arg(company)),
                    true);
                rows += priceTable.Q_Relatorio.RecordCount();
            } else {
                rows += priceTable.Q_Relatorio.RecordCount();
            }
        }
    }
    std::printf("%lld %d %lld\n", rows, pages, static_cast<long long>(timer.elapsed()));
    return 0;
}

double folderKb(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return info.size() / 1024.0;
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
    if (run.ok && std::sscanf(run.output.c_str(), "%lld %d %lld", &result.rows, &result.pages, &ms) == 3) {
        result.seconds = ms / 1000.0;
        result.peakMb = run.peakMb;
        result.fileKb = output.isEmpty() ? 0 : folderKb(output);
    }
    return result;
}

void printRow(const char* kind, int items, const Result& r)
{
    std::printf("%-9s %8d %8lld %7d %9.2f %9.1f %10.0f\n", kind, items, r.rows, r.pages, r.seconds, r.peakMb,
        r.fileKb);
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
        sizes = { 1000, 10000, 100000 };

    QTemporaryDir dir;
    std::printf(
        "%-9s %8s %8s %7s %9s %9s %10s\n", "run", "items", "rows", "pages", "seconds", "peak MB", "file KB");
    for (int items : sizes) {
        const QString database = dir.filePath(QStringLiteral("db%1").arg(items));
        hostdb::DemoOptions options;
        options.priceItems = items;
        hostdb::createDemoDatabase(database, options);
        const QString out = dir.filePath(QStringLiteral("out%1").arg(items));
        QDir().mkpath(out);
        const std::string db = database.toStdString();

        const Result report = measure(argv[0], { "report", db, out.toStdString() }, out);
        const Result query = measure(argv[0], { "query", db }, QString());
        const QString basePdf = dir.filePath(QStringLiteral("baseline%1.pdf").arg(items));
        const Result baseline = measure(argv[0],
            { "baseline", std::to_string(std::max(report.rows, 1LL)), basePdf.toStdString() }, basePdf);
        const Result preview = measure(argv[0], { "preview", db }, QString());
        printRow("report", items, report);
        printRow("query", items, query);
        printRow("baseline", items, baseline);
        printRow("preview", items, preview);
        const double budget = query.seconds + baseline.seconds;
        if (budget > 0)
            std::printf(
                "%-9s %8d report / (query + baseline) = %.2fx\n", "ratio", items, report.seconds / budget);
        std::fflush(stdout);
    }
    return 0;
}
