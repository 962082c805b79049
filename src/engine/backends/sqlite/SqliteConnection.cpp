#include "engine/backends/sqlite/SqliteConnection.h"

#include "engine/EDatabaseError.h"
#include "engine/LockWait.h"
#include "engine/backends/sqlite/SqliteAuthorizer.h"
#include "engine/backends/sqlite/SqliteError.h"
#include "engine/backends/sqlite/SqliteStatement.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/detail/ParamLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>

namespace db::sqlite {
namespace {

    // SQLite's busy handler: waits in short steps while the thread's lock-wait limit allows.
    int waitForLock(void*, int attempts)
    {
        constexpr int stepMs = 10;
        if (attempts * stepMs >= LockWait::limitMs())
            return 0;
        sqlite3_sleep(stepMs);
        return 1;
    }
    constexpr qsizetype kMaxCachedTranslations = 512;
    // The main database's cache size also bounds what a sort keeps in memory before it spills
    // to temporary files. SQLite's 2 MB held the report's sort of one price table of 2,000 items
    // but spilled one of 15,000 (a million items), which made the statement grow faster than its
    // rows. A sort larger than this still spills, so memory stays bounded.
    constexpr const char* kSortMemory = "PRAGMA main.cache_size = -16384"; // KiB
    // The largest value SQLite itself builds (its own functions, a row): the dialect's text
    // functions stop at a VARCHAR2's 32,767 bytes; this bound leaves room for the pictures of
    // BLOB columns and keeps any other text from growing without end (ORA-01489).
    constexpr int kMaxValueBytes = 16 << 20;

    // A schema file that cannot be opened, as Oracle reports a data file it cannot open (or
    // `oracle`, the error SQLite's failure means), the file named; `why` is the technical line.
    [[noreturn]] void refuseFile(const QString& path, const QString& why, int code = 0,
        const std::optional<OracleError>& oracle = std::nullopt)
    {
        const OracleError error = oracle.value_or(OracleError { 1157, QStringLiteral("cannot identify/lock data file"), true });
        throw EDatabaseError(QStringLiteral("ORA-%1: %2 %3\n%4").arg(error.number, 5, 10, QLatin1Char('0')).arg(error.text, path, why), code);
    }

    // Refuses a schema file that is missing or is not a SQLite database, before SQLite sees it
    // (so nothing can create or rewrite it). An empty file is refused too: SQLite would take it
    // for an empty database and write one into it.
    void checkSchemaFile(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.exists())
            refuseFile(path, QStringLiteral("Database file not found"));
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            refuseFile(path, QStringLiteral("Database file cannot be read"));
        static const QByteArray magic("SQLite format 3\0", 16);
        if (file.read(magic.size()) != magic)
            refuseFile(path, QStringLiteral("File is not a SQLite database"));
    }

    // "file:" URI that opens an existing file read-write and never creates it. `readOnlyFolder`:
    // a file in WAL mode whose folder lets nobody create the WAL index (-shm) beside it; SQLite
    // reads it only as immutable, which is safe there, since no session can write to it either.
    QByteArray existingFileUri(const QString& path, bool readOnlyFolder = false)
    {
        return "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")
            + (readOnlyFolder ? "?mode=ro&immutable=1" : "?mode=rw");
    }

} // namespace

const QStringList& SqliteConnection::schemaNames()
{
    static const QStringList names { QStringLiteral("KORVA"), QStringLiteral("KORVA_FIS"),
        QStringLiteral("KORVA_VEN"), QStringLiteral("KORVA_FIN"), QStringLiteral("KORVA_MAT"),
        QStringLiteral("KORVA_PCP"), QStringLiteral("KORVA_RH") };
    return names;
}

SqliteConnection::SqliteConnection(const QStringList& params)
{
    const QString directory = detail::paramLineValue(params, QStringLiteral("SERVER NAME")).trimmed();
    if (directory.isEmpty())
        throw EDatabaseError(
            QStringLiteral("Connection parameter SERVER NAME is missing: it names the database directory"));
    if (!QFileInfo(directory).isDir())
        throw EDatabaseError(
            QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified\n"
                           "Database directory not found: %1")
                .arg(directory));
    for (const QString& schema : schemaNames())
        checkSchemaFile(QDir(directory).filePath(schema.toLower() + QStringLiteral(".db")));

    const int statementTimeout = detail::secondsParam(params, QStringLiteral("STATEMENT TIMEOUT"), 0);
    const QString journalMode = detail::paramLineValue(params, QStringLiteral("JOURNAL MODE")).trimmed().toUpper();
    if (!journalMode.isEmpty() && journalMode != QLatin1String("WAL") && journalMode != QLatin1String("DELETE"))
        throw EDatabaseError(QStringLiteral("Connection parameter JOURNAL MODE must be WAL or DELETE, not %1")
                                 .arg(journalMode));
    const QString user = detail::paramLineValue(params, QStringLiteral("USER NAME")).trimmed().toUpper();
    if (!user.isEmpty())
        oracleSession_.user = user;

    if (sqlite3_open_v2(
            ":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        throw EDatabaseError(message);
    }
    try {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
        sqlite3_busy_handler(db_, waitForLock, nullptr);
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        attachSchemas(directory);
        for (const QString& schema : schemaNames())
            setJournalMode(schema.toLatin1(), journalMode.isEmpty() ? QByteArray("WAL") : journalMode.toLatin1());
        exec("PRAGMA case_sensitive_like=ON");
        exec("PRAGMA foreign_keys=ON"); // as Oracle keeps its foreign keys (ORA-02291, ORA-02292)
        exec(kSortMemory);
        exec("CREATE TEMP VIEW DUAL AS SELECT 'X' AS DUMMY");
        registerOracleFunctions(db_, &oracleSession_);
        StoredCodeCatalog::instance().installAll(db_);
        installAuthorizer(db_);
        clock_ = std::make_unique<StatementClock>(db_, statementTimeout);
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

bool SqliteConnection::attach(const QString& schema, const QString& path, bool readOnlyFolder)
{
    const QByteArray attach = "ATTACH DATABASE ? AS " + schema.toLatin1();
    const QByteArray uri = existingFileUri(path, readOnlyFolder);
    sqlite3_stmt* stmt = nullptr;
    check(db_, sqlite3_prepare_v2(db_, attach.constData(), -1, &stmt, nullptr));
    sqlite3_bind_text(stmt, 1, uri.constData(), static_cast<int>(uri.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // Reading the schema catches a file that only starts like a database.
    const QByteArray probe = "SELECT count(*) FROM " + schema.toLatin1() + ".sqlite_master";
    return rc == SQLITE_DONE && sqlite3_exec(db_, probe.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteConnection::attachSchemas(const QString& directory)
{
    for (const QString& schema : schemaNames()) {
        const QString path = QDir(directory).filePath(schema.toLower() + QStringLiteral(".db"));
        bool attached = attach(schema, path);
        if (!attached && (sqlite3_errcode(db_) & 0xff) == SQLITE_READONLY) {
            // A WAL file in a folder where its WAL index cannot be made: read it as it stands.
            sqlite3_exec(db_, ("DETACH DATABASE " + schema.toLatin1()).constData(), nullptr, nullptr, nullptr);
            attached = attach(schema, path, true);
        }
        if (!attached) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
            const int code = sqlite3_extended_errcode(db_);
            refuseFile(path, QStringLiteral("SQLite: ") + message, code, oracleErrorFor(code, message));
        }
        const QByteArray versionOf = "PRAGMA " + schema.toLatin1() + ".user_version";
        sqlite3_stmt* version = nullptr;
        check(db_, sqlite3_prepare_v2(db_, versionOf.constData(), -1, &version, nullptr));
        const int fileVersion = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
        sqlite3_finalize(version);
        if (fileVersion != 0 && fileVersion != kSchemaVersion)
            throw EDatabaseError(QStringLiteral("ORA-01130: database file version %1 incompatible with this program's "
                                                "version %2: %3")
                                     .arg(fileVersion)
                                     .arg(kSchemaVersion)
                                     .arg(path));
    }
}

void SqliteConnection::setJournalMode(const QByteArray& schema, const QByteArray& mode)
{
    if (sqlite3_db_readonly(db_, schema.constData()) != 0)
        return;
    // A file another session has open is switched on a later open; no wait for it now.
    const LockWait noWait(0);
    sqlite3_exec(db_, ("PRAGMA " + schema + ".journal_mode = " + mode).constData(), nullptr, nullptr, nullptr);
}

void SqliteConnection::exec(const char* sql)
{
    check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

std::unique_ptr<backend::Statement> SqliteConnection::prepare(const QString& sql)
{
    auto cached = translations_.constFind(sql);
    if (cached == translations_.cend()) {
        if (translations_.size() >= kMaxCachedTranslations)
            translations_.clear();
        const SqliteSchemaTypes schema(
            db_, schemaNames().contains(oracleSession_.user) ? oracleSession_.user : QString());
        cached = translations_.insert(sql, translateOracle(sql, StoredCodeCatalog::instance(), &schema));
    }
    // Translations depend on the declared column types: a statement that may change them
    // (CREATE, ALTER, DROP) makes every cached one stale.
    static const QRegularExpression changesSchema(
        QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (cached->kind == TranslatedStatement::Kind::Command && changesSchema.match(sql).hasMatch()) {
        auto statement = std::make_unique<SqliteStatement>(db_, oracleSession_, *cached, clock_.get());
        translations_.clear();
        return statement;
    }
    return std::make_unique<SqliteStatement>(db_, oracleSession_, *cached, clock_.get());
}

} // namespace db::sqlite
