/*
 * Builds the demo database in three phases. It checks and prepares the directory, then creates
 * each schema file with its objects and reference rows. Last, it attaches all the files to one
 * in-memory connection, fills them inside a single transaction and runs ANALYZE. A CreatedFiles
 * guard records every file as it is made; unless keep() is reached at the end, its destructor
 * deletes those files and any directory this run made, so a throw leaves the disk as it was found.
 */
#include "hostdb/DemoData.h"

#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/SqliteConnection.h"
#include "hostdb/Schema.h"
#include "hostdb/SqliteHandle.h"
#include "hostdb/demo/DemoContext.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace hostdb {

namespace demo {

    QString databaseDate(const QDate& date, const QTime& time)
    {
        // Gives the text form the schemas store DATE columns in: 2024-06-28 with the time 14:05
        // becomes "2024-06-28 14:05:00".
        return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

} // namespace demo

namespace {

    // Files created so far; removed again unless the generation completes.
    class CreatedFiles {
    public:
        explicit CreatedFiles(const QString& directory, bool createdDirectory)
            : directory_(directory)
            , createdDirectory_(createdDirectory)
        {
        }
        ~CreatedFiles()
        {
            if (kept_)
                return;
            for (const QString& file : files_)
                QFile::remove(file);
            // Only a directory this run created is removed, and rmdir succeeds only once it is
            // empty again.
            if (createdDirectory_)
                QDir().rmdir(directory_);
        }
        void add(const QString& file) { files_ << file; }
        void keep() { kept_ = true; }

    private:
        QString directory_;
        bool createdDirectory_;
        QStringList files_;
        bool kept_ = false;
    };

    // Makes sure `directory` exists and is empty; returns whether it was created here.
    bool prepareDirectory(const QString& directory)
    {
        const QFileInfo info(directory);
        if (info.exists() && !info.isDir())
            throw db::EDatabaseError(
                QStringLiteral("Cannot create the demo database: %1 is a file").arg(directory));
        if (info.exists()) {
            // Hidden and system entries count, so a directory that holds only dotfiles is still
            // refused.
            if (!QDir(directory).isEmpty(
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                throw db::EDatabaseError(
                    QStringLiteral("Cannot create the demo database: the directory %1 is not empty")
                        .arg(directory));
            return false;
        }
        if (!QDir().mkpath(directory))
            throw db::EDatabaseError(QStringLiteral("Cannot create the directory %1").arg(directory));
        return true;
    }

    void createSchemaFile(const QString& path, const SchemaDefinition& schema)
    {
        if (QFileInfo::exists(path))
            throw db::EDatabaseError(
                QStringLiteral("Cannot create the demo database: %1 already exists").arg(path));
        SqliteConnection file(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        file.execute(QStringLiteral("BEGIN"));
        createSchemaObjects(file.handle(), schema);
        file.execute(QStringLiteral("PRAGMA user_version = %1").arg(db::sqlite::kSchemaVersion));
        // Committing first matters: SQLite refuses to switch the journal mode to WAL inside a
        // transaction.
        file.execute(QStringLiteral("COMMIT"));
        // Readers never block writers (the engine keeps every schema file so).
        file.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    }

} // namespace

DemoSummary createDemoDatabase(const QString& directory, const DemoOptions& options)
{
    // Checked before any directory or file is touched, so this failure leaves nothing to undo.
    if (options.priceItems < 1)
        throw db::EDatabaseError(QStringLiteral("The demo database needs at least one price item"));
    const QString path = QDir::cleanPath(QDir(directory).absolutePath());
    // created is declared before connection, so on a throw the connection and its attached files
    // close before the guard deletes them.
    CreatedFiles created(path, prepareDirectory(path));

    const QDir dir(path);
    for (const SchemaDefinition& schema : hostSchemas()) {
        const QString file = dir.filePath(schemaFileName(schema.name));
        // Recorded before the file is made, so a file left half-written by a failing
        // createSchemaFile is removed as well.
        created.add(file);
        createSchemaFile(file, schema);
    }

    // One connection with every schema attached writes the rows, in one transaction.
    SqliteConnection connection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE);
    for (const SchemaDefinition& schema : hostSchemas()) {
        // The path is bound as a parameter, but the schema name is spliced into the SQL as the
        // alias, so it must be a valid SQL identifier.
        SqliteStatement attach(connection.handle(), QStringLiteral("ATTACH DATABASE ?1 AS ") + schema.name);
        attach.bind(1, dir.filePath(schemaFileName(schema.name))).run();
    }
    demo::DemoContext context { connection.handle(), DemoRandom(options.seed), options.priceItems, {}, {},
        {} };
    // The writers all share context and its one generator, seeded only from options.seed, so
    // reordering these calls can change what a seed produces. The single transaction means a
    // failure commits none of the rows.
    connection.execute(QStringLiteral("BEGIN"));
    demo::writeOrganisation(context);
    demo::writeProducts(context);
    demo::writePriceTables(context);
    demo::writeStock(context);
    demo::writeInconsistencies(context);
    connection.execute(QStringLiteral("COMMIT"));
    // Statistics let the planner choose the indexed joins of the report statement.
    for (const SchemaDefinition& schema : hostSchemas())
        connection.execute(QStringLiteral("ANALYZE ") + schema.name);

    // Reached only when every step above has returned; from here on the guard leaves the files in
    // place.
    created.keep();
    return context.summary;
}

} // namespace hostdb
