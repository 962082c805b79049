#pragma once
// A connection to the embedded database: an in-memory main database with one SQLite file per
// schema of the host (korva.db, korva_fis.db, ...) attached under the schema's name, the
// Oracle functions and the host's stored code registered on it. Statements are Oracle SQL,
// translated at prepare time; translations are cached by text.
//
// Parameters: "SERVER NAME" is the directory of the schema files, "USER NAME" the session user
// (USER), "PASSWORD" is not needed here and never logged, "STATEMENT TIMEOUT" the seconds a
// statement may run (StatementClock.h; absent or 0: no limit). Opening creates, overwrites or
// truncates nothing, and refuses a schema file of another version (kSchemaVersion). Not
// thread-safe.
//
// Readers never block writers: each schema file is kept in WAL journal mode, so a statement
// reads the snapshot it started on while other sessions commit. Opening switches an older file
// (rollback journal) to WAL once every file has been checked, when the file can be written and
// no other session has it open; otherwise it works as before. "JOURNAL MODE=DELETE" keeps or
// puts the files in rollback-journal mode instead, for a folder on a network share, where WAL
// does not work. A WAL file in a read-only folder is read as immutable (nobody can write it
// there). Atomicity across schema files: see dialect/NOTES.md.

#include "engine/backends/Backend.h"
#include "engine/backends/sqlite/StatementClock.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <QHash>

struct sqlite3;

namespace db::sqlite {

// The version of the schema files (PRAGMA user_version) the module's statements are written
// for; the demo data generator stamps it on every file. A file of another version is refused
// at open, before any statement runs; 0, a file made before files carried a version, opens.
inline constexpr int kSchemaVersion = 1;

class SqliteConnection final : public backend::Connection {
public:
    // The schemas, in the order names resolve when a statement does not qualify them.
    static const QStringList& schemaNames();

    explicit SqliteConnection(const QStringList& params); // throws EDatabaseError
    ~SqliteConnection() override;

    std::unique_ptr<backend::Statement> prepare(const QString& sql) override;
    OracleSession* oracleSession() override { return &oracleSession_; }

    sqlite3* raw() const { return db_; }

private:
    void attachSchemas(const QString& directory);
    // Attaches one schema file and reads its schema; false (error on the connection) when either fails.
    bool attach(const QString& schema, const QString& path, bool readOnlyFolder = false);
    // `mode`: "WAL" or "DELETE".
    void setJournalMode(const QByteArray& schema, const QByteArray& mode);
    void exec(const char* sql);

    sqlite3* db_ = nullptr;
    OracleSession oracleSession_;
    std::unique_ptr<StatementClock> clock_;
    QHash<QString, TranslatedStatement> translations_;
};

} // namespace db::sqlite
