// Translation time of statements that grow in nesting: DECODE nested in the operand and in the
// default of DECODE, 1,000 to 8,000 levels (each level is one more group for every pass), and
// 100,000 nested parentheses, which are refused; beside them the module's own report
// statement (refused here unless the host's stored routines are registered, as the refusal
// printed says). Each size is translated several times and the best time is printed; a
// translation linear in the statement's size keeps ms per 1,000 levels flat.
//
// Scalar sub-queries nested in the select list, select (select (... 1 from dual) ...) from dual,
// 250 to 2,000 deep, are translated once each in a process of their own, so that the peak
// memory printed is that translation's: above the process's own (depth 1), memory per 1,000
// levels stays flat as well.
//
//   bench_dialect_translate [levels ...]      (default 1000 2000 4000 8000)
#include "ChildRun.h"
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "pricetable/PriceTableStatements.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Best of `runs` translations, in milliseconds; "refused" counts as done.
double bestMs(const QString& sql, int runs, bool* refused)
{
    const db::sqlite::StoredCodeCatalog& catalog = db::sqlite::StoredCodeCatalog::instance();
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        try {
            db::sqlite::translateOracle(sql, catalog);
            *refused = false;
        } catch (const db::EDatabaseError& e) {
            *refused = true;
            if (run == 0 && sql.size() < 20000)
                std::fprintf(stderr, "refused: %s\n", e.message().toUtf8().constData());
        }
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QString nestedDecode(int levels, bool inOperand)
{
    QString sql = QStringLiteral("x");
    for (int i = 0; i < levels; ++i)
        sql = inOperand ? QStringLiteral("DECODE(%1, %2, 'a', 'b')").arg(sql).arg(i)
                        : QStringLiteral("DECODE(x, %1, 'a', %2)").arg(i).arg(sql);
    return QStringLiteral("SELECT %1 FROM DUAL").arg(sql);
}

QString nestedScalarSubqueries(int levels)
{
    QString sql = QStringLiteral("1");
    for (int i = 0; i < levels; ++i)
        sql = QStringLiteral("(SELECT %1 FROM DUAL)").arg(sql);
    return QStringLiteral("SELECT %1 FROM DUAL").arg(sql);
}

// Child: translates `levels` nested scalar sub-queries once and prints the time in ms.
int translateNestedOnce(int levels)
{
    bool refused = false;
    const double ms = bestMs(nestedScalarSubqueries(levels), 1, &refused);
    std::printf("%.2f%s\n", ms, refused ? " refused" : "");
    return 0;
}

void printNestedScalarSubqueries(const char* self)
{
    const bench::ChildRun base = bench::runChild(self, { "nested-scalar", "1" });
    for (const int n : { 250, 500, 1000, 2000 }) {
        const bench::ChildRun run = bench::runChild(self, { "nested-scalar", std::to_string(n) });
        if (!run.ok) {
            std::printf("%-34s %10d %12s\n", "scalar sub-queries nested", n, "failed");
            continue;
        }
        const double ms = std::atof(run.output.c_str());
        const double mb = run.peakMb - base.peakMb;
        std::printf("%-34s %10d %12.2f %14.2f   peak +%.1f MB (%.2f MB/1000 lvls)%s\n", "scalar sub-queries nested", n,
            ms, ms * 1000.0 / n, mb, mb * 1000.0 / n,
            run.output.find("refused") != std::string::npos ? "  (refused)" : "");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0 && std::strcmp(argv[2], "nested-scalar") == 0)
        return translateNestedOnce(std::atoi(argv[3]));
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i)
        levels.push_back(std::atoi(argv[i]));
    if (levels.empty())
        levels = { 1000, 2000, 4000, 8000 };

    std::printf("%-34s %10s %12s %14s\n", "statement", "levels", "best ms", "ms/1000 lvls");
    for (const bool inOperand : { true, false }) {
        for (int n : levels) {
            bool refused = false;
            const double ms = bestMs(nestedDecode(n, inOperand), 3, &refused);
            std::printf("%-34s %10d %12.2f %14.2f%s\n", inOperand ? "DECODE nested in the operand" : "DECODE nested in the default",
                n, ms, ms * 1000.0 / n, refused ? "  (refused)" : "");
        }
    }
    printNestedScalarSubqueries(argv[0]);
    bool refused = false;
    const int deep = 100000;
    const double parens = bestMs(QStringLiteral("SELECT %1 1 %2 FROM DUAL")
                                     .arg(QString(deep, QLatin1Char('(')), QString(deep, QLatin1Char(')'))),
        3, &refused);
    std::printf("%-34s %10d %12.2f %14s%s\n", "nested parentheses", deep, parens, "-", refused ? "  (refused)" : "");
    const QString report = reports::relatorioSql().join(QLatin1Char('\n')) + reports::ordenacaoSql(1, 1);
    const double reportMs = bestMs(report, 20, &refused);
    std::printf("%-34s %10s %12.3f %14s%s\n", "price-table report statement", "-", reportMs, "-",
        refused ? "  (refused)" : "");
    return 0;
}
