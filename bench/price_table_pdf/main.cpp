// The price table to PDF: for demo databases of 1k, 10k and 100k price items (or the sizes given
// as arguments), every company's price table rendered to PDF through the report engine with its
// query (time, peak memory, pages, file size), the report query alone (open and read every row),
// a bare QPdfWriter baseline, and the preview of company 1: the time until its first page shows
// and until every page is made and counted (query included in both). Each run is a child
// process, so the peak resident memory reported is that run's own. Databases are generated
// first and not timed; BENCH_DB_DIR keeps them for later runs. BENCH_PLOT=file.png draws how
// the seconds and peaks grow with the items (GrowthPlot.h).
//
// The baseline is fair by construction: for each company the engine's pages are made first,
// untimed, and then only the drawing is timed: the same texts at the same places in the same
// fonts, the same cell and head boxes, rules and logo, with plain QPainter calls
// (DisplayListBaseline.h). So report / (query + baseline) is what reading, laying out and
// counting cost on top of the bare drawing, and the two files hold the same page content.
//
// The "writer" run times our PDF writer alone on the same pages, made first and untimed as for
// the baseline: writer / baseline is what our writer costs against Qt's PDF engine drawing the
// same content.
//
//   bench_price_table_pdf [items ...]
#include "DisplayListBaseline.h"
#include "GrowthPlot.h"
#include "engine/DbHandle.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "hostdb/DemoData.h"
#include "hostdb/StoredCode.h"
#include "preview/PageSearch.h"
#include "pricetable/PriceTableReport.h"
#include "report/layout/Generation.h"
#include "report/outputs/ReportRun.h"
#include "report/outputs/pdf/PdfDocument.h"

#include "ChildRun.h"

#include <QDir>
#include <QFile>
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
    double firstSeconds = 0; // the preview's first page
    double searchSeconds = 0; // the preview's search over every page
    long long hits = 0;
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

// A word of many product descriptions, typed as users type it: no accents, lower case.
const QString kSearched = QStringLiteral("acucar");

QString companyFile(const char* folder, const char* kind, int company)
{
    return QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("%1%2.pdf").arg(kind).arg(company));
}

// Child: "report DIR OUTDIR" renders every company's table; "query DIR" reads every row;
// "baseline DIR OUTDIR" draws every company's pages bare (only the drawing timed), and
// "writer DIR OUTDIR" writes them with our PDF writer (only the writing timed); "preview DIR"
// makes company 1's screen pages as the preview does, then searches them for kSearched. Prints
// "rows pages milliseconds first-page-milliseconds search-milliseconds hits".
int runChild(char** argv)
{
    const char* kind = argv[2];
    const bool writer = std::strcmp(kind, "writer") == 0;
    const bool baseline = std::strcmp(kind, "baseline") == 0 || writer;
    Connection connection(QString::fromLocal8Bit(argv[3]));
    QElapsedTimer timer;
    long long rows = 0;
    int pages = 0;
    qint64 firstMs = 0;
    qint64 untimedMs = 0;
    qint64 searchMs = 0;
    long long hits = 0;
    timer.start();
    if (std::strcmp(kind, "preview") == 0) {
        reports::PriceTableReport priceTable([] { return std::optional<QImage>(); });
        priceTable.saveStatement();
        priceTable.open(companyFilters(1));
        report::Generation generation(priceTable.RListaPreco);
        while (generation.document()->pageCount() == 0 && generation.step(40)) { }
        firstMs = timer.elapsed();
        while (generation.step(40)) { }
        const report::Document& document = *generation.document();
        pages = document.pageCount();
        rows = priceTable.Q_Relatorio.RecordCount();
        untimedMs = timer.elapsed();
        preview::PageSearch search; // as the search box does: count every page, mark the first hit's
        search.setText(kSearched);
        search.update(document, document.knownPageCount());
        hits = search.count();
        if (hits > 0)
            search.hitsOn(document, search.pageOfHit(0), document.knownPageCount());
        searchMs = timer.elapsed() - untimedMs;
        untimedMs = searchMs; // the search is reported apart
    } else {
        for (int company = 1; company <= hostdb::demo::companyCount; ++company) {
            reports::PriceTableReport priceTable([] { return std::optional<QImage>(); });
            priceTable.saveStatement();
            if (baseline) {
                QElapsedTimer untimed;
                untimed.start();
                priceTable.open(companyFilters(company));
                const auto document = report::generate(priceTable.RListaPreco);
                rows += priceTable.Q_Relatorio.RecordCount();
                priceTable.Q_Relatorio.Close();
                const std::vector<report::Page> pageList = document->pages(); // unpacked ahead of the timed drawing
                if (writer) {
                    QFile file(companyFile(argv[4], "writer", company));
                    if (!file.open(QIODevice::WriteOnly))
                        return 1;
                    untimedMs += untimed.elapsed();
                    report::pdf::PdfDocument pdf(file, *document->resources, document->setup, document->name,
                        QStringLiteral("bench"));
                    for (const report::Page& page : pageList)
                        pdf.addPage(page);
                    pdf.finish();
                    pages += document->pageCount();
                    continue;
                }
                QPdfWriter pdfWriter(companyFile(argv[4], "base", company));
                pdfWriter.setResolution(1200);
                pdfWriter.setPageLayout(QPageLayout(QPageSize(QSizeF(document->setup.paperWidthMm,
                                                                 document->setup.paperHeightMm),
                                                     QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
                untimedMs += untimed.elapsed();
                bench::drawDocumentBare(*document, pageList, pdfWriter);
                pages += document->pageCount();
                continue;
            }
            priceTable.open(companyFilters(company));
            if (std::strcmp(kind, "report") == 0) {
                pages += report::writePdf(
                    priceTable.RListaPreco, companyFile(argv[4], "empresa", company), true);
                rows += priceTable.Q_Relatorio.RecordCount(); // read to its end by the report
            } else {
                db::TQuery& query = priceTable.Q_Relatorio; // forward, as the report reads it
                for (query.First(); !query.Eof(); query.Next())
                    ++rows;
            }
        }
    }
    std::printf("%lld %d %lld %lld %lld %lld\n", rows, pages, static_cast<long long>(timer.elapsed() - untimedMs),
        static_cast<long long>(firstMs), static_cast<long long>(searchMs), hits);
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
    long long ms = 0, firstMs = 0, searchMs = 0;
    if (run.ok
        && std::sscanf(run.output.c_str(), "%lld %d %lld %lld %lld %lld", &result.rows, &result.pages, &ms,
               &firstMs, &searchMs, &result.hits)
            == 6) {
        result.seconds = ms / 1000.0;
        result.firstSeconds = firstMs / 1000.0;
        result.searchSeconds = searchMs / 1000.0;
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

    // BENCH_DB_DIR keeps the generated databases there and reuses them on later runs (a 100k
    // database takes a while to generate).
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("BENCH_DB_DIR");
    std::printf(
        "%-9s %8s %8s %7s %9s %9s %10s\n", "run", "items", "rows", "pages", "seconds", "peak MB", "file KB");
    // The module's own runs: baseline and writer hold a company's unpacked pages by design.
    std::vector<bench::GrowthSeries> growth { { QStringLiteral("report"), {} }, { QStringLiteral("query"), {} },
        { QStringLiteral("preview"), {} }, { QStringLiteral("first page"), {} } };
    for (int items : sizes) {
        const QString database = QDir(keep.isEmpty() ? dir.path() : keep).filePath(QStringLiteral("db%1").arg(items));
        if (keep.isEmpty() || QDir(database).isEmpty()) {
            hostdb::DemoOptions options;
            options.priceItems = items;
            hostdb::createDemoDatabase(database, options);
        }
        const QString out = dir.filePath(QStringLiteral("out%1").arg(items));
        const QString base = dir.filePath(QStringLiteral("base%1").arg(items));
        const QString written = dir.filePath(QStringLiteral("writer%1").arg(items));
        QDir().mkpath(out);
        QDir().mkpath(base);
        QDir().mkpath(written);
        const std::string db = database.toStdString();

        const Result report = measure(argv[0], { "report", db, out.toStdString() }, out);
        const Result query = measure(argv[0], { "query", db }, QString());
        const Result baseline = measure(argv[0], { "baseline", db, base.toStdString() }, base);
        const Result writerAlone = measure(argv[0], { "writer", db, written.toStdString() }, written);
        const Result preview = measure(argv[0], { "preview", db }, QString());
        printRow("report", items, report);
        printRow("query", items, query);
        printRow("baseline", items, baseline);
        printRow("writer", items, writerAlone);
        printRow("preview", items, preview);
        const Result* runs[] = { &report, &query, &preview };
        for (size_t i = 0; i < std::size(runs); ++i)
            growth[i].points.push_back({ items, runs[i]->seconds, runs[i]->peakMb });
        growth.back().points.push_back({ items, preview.firstSeconds });
        std::printf("%-9s %8d company 1: first page %.2f s, all %d pages made and counted %.2f s; search "
                    "\"%s\" in every page %.3f s (%lld hits)\n",
            "preview", items, preview.firstSeconds, preview.pages, preview.seconds, kSearched.toUtf8().constData(),
            preview.searchSeconds, preview.hits);
        const double budget = query.seconds + baseline.seconds;
        if (budget > 0 && baseline.fileKb > 0)
            std::printf("%-9s %8d report / (query + baseline) = %.2fx, file report / baseline = %.2fx, "
                        "report peak %.1f MB\n",
                "ratio", items, report.seconds / budget, report.fileKb / baseline.fileKb, report.peakMb);
        if (writerAlone.seconds > 0 && baseline.fileKb > 0)
            std::printf("%-9s %8d writer alone %.1fx faster than the baseline (%.0f pages/s), "
                        "file writer / baseline = %.2fx\n",
                "ratio", items, baseline.seconds / writerAlone.seconds, writerAlone.pages / writerAlone.seconds,
                writerAlone.fileKb / baseline.fileKb);
        std::fflush(stdout);
    }
    // BENCH_PLOT=file.png draws how the figures grow with the items.
    const QString plot = qEnvironmentVariable("BENCH_PLOT");
    if (!plot.isEmpty() && !bench::writeGrowthPlot(plot, growth))
        std::fprintf(stderr, "cannot write the plot %s\n", qPrintable(plot));
    return 0;
}
