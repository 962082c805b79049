// The price table and other sessions on the demo's own schema files: however a report ends
// (made to its end, stopped, its preview released while making, a page range printed), nothing
// it read stays locked; and while a report reads, another session's write commits at once, as
// on the host's Oracle.
#include "pricetable/PriceTableReport.h"
#include "DemoHost.h"
#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/LockWait.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "engine/backends/sqlite/SqliteConnection.h"
#include "hostdb/Schema.h"
#include "preview/ReportViewer.h"
#include "report/layout/Generation.h"
#include "report/outputs/DeviceHooks.h"
#include "report/outputs/ReportRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace reports;

namespace {

// Long enough that the first page leaves most rows unread (the reader thread runs about a
// thousand rows ahead of the page being made).
constexpr int kPriceItems = 10000;

QString schemaPath(const QString& schema)
{
    return QDir(DemoHost::directory(kPriceItems)).filePath(hostdb::schemaFileName(schema));
}

// The schema files another session cannot take at once: it writes each (BEGIN EXCLUSIVE, with no
// busy wait), then folds the file's WAL back into it, which a reader's open snapshot prevents.
QStringList filesHeld()
{
    QStringList held;
    for (const QString& schema : db::sqlite::SqliteConnection::schemaNames()) {
        sqlite3* other = nullptr;
        sqlite3_open_v2(schemaPath(schema).toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        const bool written = sqlite3_exec(other,
                                 "BEGIN EXCLUSIVE; CREATE TABLE TP_PROBE (X); DROP TABLE TP_PROBE; COMMIT",
                                 nullptr, nullptr, nullptr)
            == SQLITE_OK;
        const bool folded
            = sqlite3_wal_checkpoint_v2(other, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        if (!written || !folded)
            held << schema;
    }
    return held;
}

class ReportLocks : public ::testing::Test {
protected:
    ReportLocks()
    {
        report.saveStatement();
        filters.codigoEmpresa = 1;
    }
    ~ReportLocks() override { report::setPrintDialogHandler({}); }

    DemoHost host { kPriceItems };
    PriceTableReport report { []() -> std::optional<QImage> { return std::nullopt; } };
    PriceTableFilters filters;
};

// The ways a report ends before its last row. The preview's stop and close drop its generation,
// and the viewer lets go of its report when the window is released.
TEST_F(ReportLocks, NothingStaysLockedHoweverTheReportEnds)
{
    ASSERT_EQ(filesHeld(), QStringList()) << "files held before any report";

    // Stopped after its first rows, as the preview's Esc drops the generation.
    report.open(filters);
    {
        report::Generation generation(report.RListaPreco);
        generation.step(0);
        ASSERT_FALSE(report.Q_Relatorio.allFetched()) << "the demo should outlast the first rows";
        EXPECT_NE(filesHeld(), QStringList()) << "a report still reading holds its files";
    }
    EXPECT_EQ(filesHeld(), QStringList()) << "stopped";

    // The preview released with the report open, before or while it is made.
    report.open(filters);
    {
        preview::ReportViewer viewer;
        viewer.setReport(&report.RListaPreco);
        ASSERT_FALSE(report.Q_Relatorio.allFetched());
    }
    EXPECT_EQ(filesHeld(), QStringList()) << "the preview released";

    // The first page printed: the layout stops there.
    QTemporaryDir dir;
    report.open(filters);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("p1.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(1, 1);
    EXPECT_EQ(report::printTo(report.RListaPreco, printer), 1);
    EXPECT_EQ(filesHeld(), QStringList()) << "one page printed";

    // Made to its end.
    report.open(filters);
    report::generate(report.RListaPreco);
    EXPECT_EQ(filesHeld(), QStringList()) << "made to its end";
}

int pdfPages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { path });
    info.waitForFinished(60000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// A report printed after it was stopped makes the whole report afresh: the rows it let go are
// read again from the first.
TEST_F(ReportLocks, AStoppedReportStillPrintsWhole)
{
    report.open(filters);
    const int wholeReport = report::generate(report.RListaPreco)->pageCount();
    report.open(filters);
    {
        report::Generation generation(report.RListaPreco);
        generation.step(0);
    }
    ASSERT_FALSE(report.Q_Relatorio.Active()) << "the stopped report let its rows go";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("todo.pdf"));
    report::setPrintDialogHandler([&](report::Report&, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    report.RListaPreco.setDeviceType(report::device::Printer);
    report::print(report.RListaPreco);
    EXPECT_EQ(pdfPages(pdf), wholeReport);
    EXPECT_EQ(filesHeld(), QStringList());
}

// Another session writes the price tables while the report reads them: its commit does not wait
// for the report (a rollback journal made it wait for the whole read, then fail with ORA-00054),
// and the report goes on reading what it started on.
TEST_F(ReportLocks, AnotherSessionWritesWhileTheReportReads)
{
    for (const QString& schema : db::sqlite::SqliteConnection::schemaNames()) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(schemaPath(schema).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* mode = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &mode, nullptr);
        sqlite3_step(mode);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") << schema.toStdString();
        sqlite3_finalize(mode);
        sqlite3_close(raw);
    }

    report.open(filters);
    int rowsRead = 1;
    for (; rowsRead < 50; ++rowsRead)
        report.Q_Relatorio.Next();
    ASSERT_FALSE(report.Q_Relatorio.allFetched()) << "the report is still reading";

    db::Session other(QStringLiteral("outra"));
    auto handle = db::DbHandle::open(other,
        { QStringLiteral("SERVER NAME=") + DemoHost::directory(kPriceItems), QStringLiteral("USER NAME=OUTRA") });
    db::TDatabase database(other);
    database.setDatabaseName(QStringLiteral("Outra"));
    database.setHandle(handle.get());
    db::TQuery write(other);
    write.setDatabaseName(QStringLiteral("Outra"));
    write.setText(QStringLiteral("update korva_ven.tabela_preco set descricao = descricao "
                                 "where sequencial_tabela_preco = (select min(sequencial_tabela_preco) "
                                 "from korva_ven.tabela_preco)"));
    QElapsedTimer clock;
    clock.start();
    {
        const db::LockWait wait(db::LockWait::interactiveMs);
        EXPECT_NO_THROW(write.ExecSQL());
    }
    EXPECT_LT(clock.elapsed(), db::LockWait::interactiveMs) << "the write waited for the report";
    EXPECT_EQ(write.RowsAffected(), 1);

    while (!report.Q_Relatorio.Eof()) {
        report.Q_Relatorio.Next();
        ++rowsRead;
    }
    EXPECT_GT(rowsRead, 1000) << "the report read on to its end";
    database.setHandle(nullptr);
}

} // namespace
