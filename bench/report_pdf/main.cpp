// Report to PDF: time, pages per second, peak memory and file size for generated price lists of
// 1k, 10k and 100k rows (or the sizes given as arguments), through the report engine and through a
// bare QPdfWriter baseline that draws the same texts. Each run is a child process, so the peak
// resident memory reported is that run's own.
//
//   bench_report_pdf [rows ...]
#include "BenchReport.h"
#include "ChildRun.h"
#include "report/outputs/ReportRun.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Result {
    int pages = -1;
    double seconds = 0;
    double peakMb = 0;
    double fileKb = 0;
};

// Child side: renders and prints "pages milliseconds".
int runChild(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const bool engine = std::strcmp(argv[2], "engine") == 0;
    const int rows = std::atoi(argv[3]);
    const QString path = QString::fromLocal8Bit(argv[4]);
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    if (engine) {
        bench::GeneratedPipeline pipeline(rows);
        report::Report report;
        bench::buildPriceList(report, pipeline);
        pages = report::writePdf(report, path, true);
    } else {
        pages = bench::writeBaseline(rows, path);
    }
    std::printf("%d %lld\n", pages, static_cast<long long>(timer.elapsed()));
    return pages > 0 ? 0 : 1;
}

Result measure(const char* self, const char* kind, int rows, const QString& path)
{
    Result result;
    const bench::ChildRun run
        = bench::runChild(self, { kind, std::to_string(rows), path.toLocal8Bit().toStdString() });
    long long ms = 0;
    if (run.ok && std::sscanf(run.output.c_str(), "%d %lld", &result.pages, &ms) == 2) {
        result.seconds = ms / 1000.0;
        result.peakMb = run.peakMb;
        result.fileKb = QFileInfo(path).size() / 1024.0;
    }
    return result;
}

void printRow(const char* kind, int rows, const Result& r)
{
    std::printf("%-9s %8d %7d %9.2f %9.0f %9.1f %10.0f\n", kind, rows, r.pages, r.seconds,
        r.seconds > 0 ? r.pages / r.seconds : 0.0, r.peakMb, r.fileKb);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--run") == 0)
        return runChild(argc, argv);

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = { 1000, 10000, 100000 };

    QTemporaryDir dir;
    std::printf("%-9s %8s %7s %9s %9s %9s %10s\n", "run", "rows", "pages", "seconds", "pages/s", "peak MB",
        "file KB");
    for (int rows : sizes) {
        const Result engine = measure(argv[0], "engine", rows, dir.filePath(QStringLiteral("engine.pdf")));
        const Result baseline
            = measure(argv[0], "baseline", rows, dir.filePath(QStringLiteral("baseline.pdf")));
        printRow("engine", rows, engine);
        printRow("baseline", rows, baseline);
        if (baseline.seconds > 0 && baseline.fileKb > 0)
            std::printf("%-9s %8d %7s %8.2fx %9s %8.2fx %9.2fx\n", "ratio", rows, "",
                engine.seconds / baseline.seconds, "", engine.peakMb / baseline.peakMb,
                engine.fileKb / baseline.fileKb);
        std::fflush(stdout);
    }
    return 0;
}
