// Translation time of statements that grow in nesting: DECODE nested in the operand and in the
// default of DECODE, 1,000 to 8,000 levels (each level is one more group for every pass), and
// 100,000 nested parentheses, which are refused; beside them the module's own report
// statement (refused here unless the host's stored routines are registered, as the refusal
// printed says). Each size is translated several times and the best time is printed; a
// translation linear in the statement's size keeps ms per 1,000 levels flat.
//
//   bench_dialect_translate [levels ...]      (default 1000 2000 4000 8000)
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "pricetable/PriceTableStatements.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <functional>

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

} // namespace

int main(int argc, char** argv)
{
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
