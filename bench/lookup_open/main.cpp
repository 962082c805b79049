// Opens TF_PesquisaGlobal5 over every price item of a generated host database and prints, for
// 10,000 and 100,000 rows: the time from Open until the grid first paints rows, the time from
// Open until the count of the list (made on a thread of its own) gives the scroll bar its whole
// range, the time of a search ("=" on a unique key) that finds one row and confirms it, and the
// resident memory the open dialog adds once counted. The grid reads rows as it scrolls, so the
// first screen and the search should not grow with the row count; the count does, beside it.
//
// Usage: bench_lookup_open [work directory]  (default: a temporary directory)
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "hostdb/DemoData.h"
#include "hostdb/StoredCode.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/DBGrid.h"
#include "ui/Edit.h"
#include "ui/PopupMenu.h"
#include "ui/QueryModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

const QString statement
    = QStringLiteral("select sequencial_tabela_preco || '-' || sequencial_produto \"Chave\", "
                     "preco \"Preço\" from korva_ven.item_preco");
// As the price window's lookups are written: sorted by a text, so both the first screen and the
// count wait for the sort.
const QString sortedStatement = statement + QStringLiteral(" order by \"Chave\"");

// Resident set size of this process in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Notes the time of the first paint of the grid once it holds rows.
class FirstPaint : public QObject {
public:
    FirstPaint(ui::DBGrid* grid, const QElapsedTimer& clock)
        : grid_(grid)
        , clock_(clock)
    {
        grid->viewport()->installEventFilter(this);
    }
    qint64 at = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at < 0 && grid_->model()->rowCount() > 0)
            at = clock_.nsecsElapsed();
        return false;
    }

private:
    ui::DBGrid* grid_;
    const QElapsedTimer& clock_;
};

struct Figures {
    int listRows = 0;
    double firstScreenMs = 0;
    double countMs = 0;
    int countedRows = 0;
    double searchMs = 0;
    long openKiB = 0;
    int fetchedRows = 0;
    bool confirmed = false;
};

Figures measure(const QString& directory, const QString& statement)
{
    db::TDatabase database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setParams({ QStringLiteral("SERVER NAME=") + directory, QStringLiteral("USER NAME=KORVA") });
    database.Open();

    // A key from the middle of the list, for the one-row search.
    db::TQuery probe;
    probe.setDatabaseName(QStringLiteral("Data_Base"));
    probe.setText(statement);
    probe.Open();
    const int listRows = probe.RecordCount();
    probe.MoveBy(listRows / 2);
    const QString key = probe.Fields(0).AsString();
    probe.Close();

    auto dialog = ui::Window::create<lookup::TF_PesquisaGlobal5>();
    Figures figures;
    figures.listRows = listRows;
    QElapsedTimer clock;
    FirstPaint paint(dialog->DBGrid1, clock);
    qint64 countedAt = -1;
    QObject::connect(dialog->DataSource1, &ui::QueryModel::rowsCounted, [&](int rows) {
        if (countedAt < 0) { // the list's count, not the search's
            countedAt = clock.nsecsElapsed();
            figures.countedRows = rows;
        }
    });
    long before = 0;
    QTimer step;
    step.setInterval(1);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (!dialog->isVisible() || paint.at < 0 || countedAt < 0)
            return;
        step.stop();
        figures.firstScreenMs = paint.at / 1e6;
        figures.countMs = countedAt / 1e6;
        figures.openKiB = residentKiB() - before;
        figures.fetchedRows = dialog->Query.fetchedCount();
        dialog->ComboBox1->setCurrentIndex(0);
        dialog->ComboBox2->setCurrentIndex(dialog->ComboBox2->findText(QStringLiteral("=")));
        dialog->Word_Search->setText(key);
        clock.restart();
        ui::guarded([&] { dialog->Localizar1->performClick(); }); // one row: the dialog confirms it
    });
    before = residentKiB();
    step.start();
    clock.start();
    const QVariant result = dialog->Open(statement, 1, 1, 1, lookup::pgWordSearch, QString());
    figures.searchMs = clock.nsecsElapsed() / 1e6;
    figures.confirmed = result.toString() == key;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString work = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    hostdb::registerStoredCode();

    auto directory = [&](int rows) {
        const QString path = QDir(work).filePath(QStringLiteral("lookup%1").arg(rows));
        if (!QDir(path).exists()) {
            hostdb::DemoOptions options;
            options.priceItems = rows;
            hostdb::createDemoDatabase(path, options);
        }
        return path;
    };
    measure(directory(10000), statement); // warm-up: fonts, styles and the first window cost once per process

    std::printf("%-10s %-7s %16s %10s %12s %12s %14s %12s %10s\n", "list rows", "sorted", "first screen ms",
        "count ms", "rows counted", "search ms", "open KiB (RSS)", "rows read", "confirmed");
    for (const QString& sql : { statement, sortedStatement }) {
        for (int rows : { 10000, 100000 }) {
            const Figures f = measure(directory(rows), sql);
            std::printf("%-10d %-7s %16.1f %10.1f %12d %12.1f %14ld %12d %10s\n", f.listRows,
                sql == sortedStatement ? "yes" : "no", f.firstScreenMs, f.countMs, f.countedRows, f.searchMs,
                f.openKiB, f.fetchedRows, f.confirmed ? "yes" : "NO");
        }
    }
    return 0;
}
