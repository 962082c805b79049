// A wide query read end to end: a generated embedded database with one table of 45 columns
// (10 integer codes, 15 prices, 15 names, 5 dates, some NULL), opened through the engine and
// read in two ways, each in a child process so its peak resident memory is its own:
//   fields  First / Next to the end, every field's Value() at each row (a report's walk);
//   grid    RecordCount, then value(row, column) for every cell (a lookup grid's reads).
// The "open" run only opens the query and reads all rows (RecordCount): the memory the row
// store holds. The database is generated first and not timed.
//
//   bench_query_rows [rows ...]      (default 100000)
#include "engine/DbHandle.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QCoreApplication>
#include "ChildRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {

const char* const schemas[]
    = { "korva", "korva_fis", "korva_ven", "korva_fin", "korva_mat", "korva_pcp", "korva_rh" };

void execOrDie(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "sqlite error");
        std::exit(1);
    }
}

// The seven schema files, the wide table in KORVA_VEN.
void createDatabase(const QString& directory, int rows)
{
    for (const char* schema : schemas) {
        sqlite3* db = nullptr;
        const QByteArray path = QDir(directory).filePath(QString::fromLatin1(schema) + ".db").toUtf8();
        if (sqlite3_open(path.constData(), &db) != SQLITE_OK)
            std::exit(1);
        execOrDie(db, "PRAGMA synchronous=OFF; CREATE TABLE SCHEMA_INFO (NOME VARCHAR2(30))");
        if (std::strcmp(schema, "korva_ven") == 0) {
            std::string columns, values;
            for (int i = 1; i <= 10; ++i) {
                columns += ", COD" + std::to_string(i) + " NUMBER(10)";
                values += ", i * " + std::to_string(i) + " % 100000";
            }
            for (int i = 1; i <= 15; ++i) {
                columns += ", PRECO" + std::to_string(i) + " NUMBER(12,2)";
                values += i % 5 == 0 ? ", CASE WHEN i % 3 = 0 THEN NULL ELSE i * 0.37 END"
                                     : ", round(i * " + std::to_string(i) + " * 1.13, 2)";
            }
            for (int i = 1; i <= 15; ++i) {
                columns += ", NOME" + std::to_string(i) + " VARCHAR2(40)";
                values += ", 'Produto de exemplo ' || (i * " + std::to_string(i) + ")";
            }
            for (int i = 1; i <= 5; ++i) {
                columns += ", DATA" + std::to_string(i) + " DATE";
                values += ", strftime('%Y-%m-%d 00:00:00', '2024-01-01', '+' || (i % 700) || ' days')";
            }
            execOrDie(db, "CREATE TABLE LARGA (" + columns.substr(2) + ")");
            execOrDie(db,
                "INSERT INTO LARGA WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    + std::to_string(rows) + ") SELECT " + values.substr(2) + " FROM n");
        }
        sqlite3_close(db);
    }
}

// Child: opens the query and reads it as `kind` says; prints "rows cells milliseconds".
int runChild(const char* kind, const char* directory)
{
    auto handle = db::DbHandle::open(db::Session::defaultSession(),
        { QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(directory),
            QStringLiteral("USER NAME=KORVA") });
    db::TDatabase database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setHandle(handle.get());

    QElapsedTimer timer;
    timer.start();
    long long cells = 0;
    int rows = 0;
    {
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setText(QStringLiteral("SELECT * FROM LARGA"));
        query.Open();
        if (std::strcmp(kind, "fields") == 0) {
            for (; !query.Eof(); query.Next()) {
                for (int c = 0; c < query.FieldCount(); ++c)
                    cells += query.Fields(c).Value().isValid();
                ++rows;
            }
        } else {
            rows = query.RecordCount();
            if (std::strcmp(kind, "grid") == 0) {
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < query.FieldCount(); ++c)
                        cells += query.value(r, c).isValid();
            }
        }
        std::printf("%d %lld %lld\n", rows, cells, static_cast<long long>(timer.elapsed()));
        std::fflush(stdout);
    }
    database.setHandle(nullptr);
    return 0;
}

void measure(const char* self, const char* kind, const std::string& directory, int size)
{
    const bench::ChildRun run = bench::runChild(self, { kind, directory });
    int rows = 0;
    long long cells = 0, ms = 0;
    if (!run.ok || std::sscanf(run.output.c_str(), "%d %lld %lld", &rows, &cells, &ms) != 3) {
        std::printf("%-7s %8d failed\n", kind, size);
        return;
    }
    std::printf("%-7s %8d %8d %10lld %9.2f %9.1f\n", kind, size, rows, cells, ms / 1000.0, run.peakMb);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
        return runChild(argv[2], argv[3]);

    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = { 100000 };

    QTemporaryDir dir;
    std::printf("%-7s %8s %8s %10s %9s %9s\n", "run", "size", "rows", "cells", "seconds", "peak MB");
    for (int size : sizes) {
        const QString directory = dir.filePath(QStringLiteral("db%1").arg(size));
        QDir().mkpath(directory);
        createDatabase(directory, size);
        for (const char* kind : { "open", "fields", "grid" })
            measure(argv[0], kind, directory.toStdString(), size);
    }
    return 0;
}
