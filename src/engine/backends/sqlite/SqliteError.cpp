#include "engine/backends/sqlite/SqliteError.h"

#include "engine/EDatabaseError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace db::sqlite {

namespace {

    // Attached schemas ("korva_ven") the statement opens, by the database indexes of its
    // Transaction opcodes; `writing` keeps those it writes.
    QSet<int> schemasOf(sqlite3* connection, sqlite3_stmt* statement, bool writing)
    {
        QSet<int> indexes;
        const char* sql = statement ? sqlite3_sql(statement) : nullptr;
        if (!sql)
            return indexes;
        const QByteArray explain = QByteArray("EXPLAIN ") + sql;
        sqlite3_stmt* program = nullptr;
        if (sqlite3_prepare_v2(connection, explain.constData(), -1, &program, nullptr) == SQLITE_OK) {
            while (sqlite3_step(program) == SQLITE_ROW) {
                const char* opcode = reinterpret_cast<const char*>(sqlite3_column_text(program, 1));
                if (opcode && qstrcmp(opcode, "Transaction") == 0 && (!writing || sqlite3_column_int(program, 3) != 0))
                    indexes.insert(sqlite3_column_int(program, 2));
            }
        }
        sqlite3_finalize(program);
        return indexes;
    }

    bool isDamage(int primaryCode) { return primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB; }

    // Whether a schema file's own schema table reads to the end, on a connection of its own
    // (a connection that failed to read one schema reads none until it succeeds).
    bool schemaReadable(const char* file)
    {
        sqlite3* probe = nullptr;
        bool readable = sqlite3_open_v2(file, &probe, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
            && sqlite3_exec(probe, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(probe);
        return readable;
    }

    // Attached schemas whose schema table cannot be read: the damaged files when a file is
    // corrupt, which a statement that cannot even be explained does not name.
    QSet<int> unreadableSchemas(sqlite3* connection)
    {
        QSet<int> damaged;
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA database_list", -1, &list, nullptr) != SQLITE_OK)
            return damaged;
        while (sqlite3_step(list) == SQLITE_ROW) {
            const char* file = reinterpret_cast<const char*>(sqlite3_column_text(list, 2));
            if (file && *file && !schemaReadable(file))
                damaged.insert(sqlite3_column_int(list, 0));
        }
        sqlite3_finalize(list);
        return damaged;
    }

    // The files of the schemas concerned: those the statement opens (written ones for a write
    // failure), else every attached one that fits the failure. Of a damaged database, only the
    // files whose schema cannot be read, when there are such.
    QStringList schemaFiles(sqlite3* connection, sqlite3_stmt* statement, int primaryCode)
    {
        const bool writing = !isDamage(primaryCode) && primaryCode != SQLITE_CANTOPEN;
        QSet<int> wanted = isDamage(primaryCode) ? unreadableSchemas(connection) : QSet<int>();
        if (wanted.isEmpty())
            wanted = schemasOf(connection, statement, writing);
        QStringList files;
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA database_list", -1, &list, nullptr) != SQLITE_OK)
            return files;
        while (sqlite3_step(list) == SQLITE_ROW) {
            const int index = sqlite3_column_int(list, 0);
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 1));
            const char* file = reinterpret_cast<const char*>(sqlite3_column_text(list, 2));
            if (!name || !file || !*file)
                continue; // in memory: no file to name
            const bool fits = wanted.isEmpty()
                ? (primaryCode != SQLITE_READONLY || sqlite3_db_readonly(connection, name) == 1)
                : wanted.contains(index);
            if (fits)
                files << QString::fromUtf8(file);
        }
        sqlite3_finalize(list);
        return files;
    }

    // The folder SQLite keeps its temporary files in (sorts, temporary tables), chosen as
    // SQLite chooses it.
    QString temporaryFolder()
    {
        if (sqlite3_temp_directory)
            return QString::fromUtf8(sqlite3_temp_directory);
        const char* const candidates[] = { getenv("SQLITE_TMPDIR"), getenv("TMPDIR"), "/var/tmp", "/usr/tmp", "/tmp" };
        for (const char* candidate : candidates) {
            if (candidate && access(candidate, W_OK | X_OK) == 0 && QFileInfo(QString::fromLocal8Bit(candidate)).isDir())
                return QString::fromLocal8Bit(candidate);
        }
        return QStringLiteral(".");
    }

    // Whether a full disk met by `statement` can only be the temporary folder's: the statement
    // writes no schema file (the temporary schema, number 1, lives in that folder).
    bool fillsOnlyTemporaryFolder(sqlite3* connection, sqlite3_stmt* statement)
    {
        if (!statement)
            return false;
        QSet<int> written = schemasOf(connection, statement, true);
        written.remove(1);
        return written.isEmpty();
    }

    // Whether a broken foreign key met by `statement` is a parent's (a row with children deleted,
    // or its key updated) rather than a child's without its parent: SQLite reports both alike.
    // An UPDATE is a parent's when its table has no foreign key of its own.
    bool breaksParentKey(sqlite3* connection, sqlite3_stmt* statement)
    {
        const char* sql = statement ? sqlite3_sql(statement) : nullptr;
        if (!sql)
            return false;
        static const QRegularExpression target(QStringLiteral("^\\s*(DELETE|UPDATE)\\s+(?:FROM\\s+)?(\\w+)(?:\\.(\\w+))?"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = target.match(QString::fromUtf8(sql));
        if (!match.hasMatch())
            return false;
        if (match.captured(1).compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0)
            return true;
        const QString schema = match.captured(3).isEmpty() ? QString() : match.captured(2);
        const QString table = match.captured(3).isEmpty() ? match.captured(2) : match.captured(3);
        const QString schemaPrefix = schema.isEmpty() ? QString() : QLatin1Char('"') + schema + QStringLiteral("\".");
        const QByteArray pragma = QStringLiteral("PRAGMA %1foreign_key_list(\"%2\")").arg(schemaPrefix, table).toUtf8();
        sqlite3_stmt* keys = nullptr;
        bool ownKeys = true;
        if (sqlite3_prepare_v2(connection, pragma.constData(), -1, &keys, nullptr) == SQLITE_OK)
            ownKeys = sqlite3_step(keys) == SQLITE_ROW;
        sqlite3_finalize(keys);
        return !ownKeys;
    }

} // namespace

std::optional<OracleError> oracleErrorFor(int extendedCode, const QString& message)
{
    if ((extendedCode & 0xff) == SQLITE_ERROR) {
        if (message.startsWith(QLatin1String("no such table: ")))
            return OracleError { 942, QStringLiteral("table or view does not exist"), false };
        if (message.startsWith(QLatin1String("no such column: "))) {
            QStringList parts = message.mid(16).split(QLatin1Char('.'));
            for (QString& part : parts)
                part = QLatin1Char('"') + part + QLatin1Char('"');
            return OracleError { 904, parts.join(QLatin1Char('.')) + QStringLiteral(": invalid identifier"), false };
        }
        if (message.startsWith(QLatin1String("ambiguous column name: ")))
            return OracleError { 918, QStringLiteral("column ambiguously defined"), false };
        if (message == QLatin1String("parser stack overflow") || message.startsWith(QLatin1String("Expression tree is too large")))
            return OracleError { 900,
                QStringLiteral("invalid SQL statement (parentheses and CASE nested deeper than the database accepts)"),
                false };
        if (message.startsWith(QLatin1String("too many terms in compound SELECT")))
            return OracleError { 900, QStringLiteral("invalid SQL statement (more SELECTs joined by set operators than the database accepts)"), false };
        if (message.startsWith(QLatin1String("wrong number of vtable arguments")))
            return OracleError { 909, QStringLiteral("invalid number of arguments"), false };
        if (message.contains(QLatin1String("may not be modified")))
            return OracleError { 1031, QStringLiteral("insufficient privileges"), false };
        // The same failures as below, met by a stored routine's own statement and passed on as its message.
        if (message == QLatin1String("string or blob too big"))
            return oracleErrorFor(SQLITE_TOOBIG);
        if (message == QLatin1String("database or disk is full"))
            return oracleErrorFor(SQLITE_FULL);
        return std::nullopt;
    }

    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return OracleError { 1, QStringLiteral("unique constraint violated"), false };
    case SQLITE_CONSTRAINT_NOTNULL:
        return OracleError { 1400, QStringLiteral("cannot insert NULL"), false };
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return OracleError { 2291, QStringLiteral("integrity constraint violated - parent key not found"), false };
    case SQLITE_CONSTRAINT_CHECK:
        return OracleError { 2290, QStringLiteral("check constraint violated"), false };
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return OracleError { 1115, QStringLiteral("IO error reading block from file"), true };
    }
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OracleError { 54, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired"), true };
    case SQLITE_READONLY:
        return OracleError { 16000, QStringLiteral("database open for read-only access"), true };
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return OracleError { 1031, QStringLiteral("insufficient privileges"), false };
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OracleError { 1578, QStringLiteral("ORACLE data block corrupted"), true };
    case SQLITE_FULL:
        return OracleError { 1653, QStringLiteral("unable to extend table: no space left for the data file"), true };
    case SQLITE_IOERR:
        return OracleError { 1114, QStringLiteral("IO error writing block to file"), true };
    case SQLITE_CANTOPEN:
        return OracleError { 1157, QStringLiteral("cannot identify/lock data file"), true };
    case SQLITE_NOMEM:
        return OracleError { 4030, QStringLiteral("out of process memory"), false };
    case SQLITE_TOOBIG:
        return OracleError { 1489, QStringLiteral("result of string concatenation is too long"), false };
    case SQLITE_INTERRUPT:
        return OracleError { 1013, QStringLiteral("user requested cancel of current operation"), false };
    }
    return std::nullopt;
}

EDatabaseError sqliteError(sqlite3* connection, sqlite3_stmt* statement)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(connection));
    const int code = sqlite3_extended_errcode(connection);
    std::optional<OracleError> oracle = oracleErrorFor(code, message);
    // An emulated Oracle function's own "ORA-nnnnn: ..." text stays as it is.
    if (!oracle || message.startsWith(QLatin1String("ORA-")))
        return EDatabaseError(message, code);
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY && breaksParentKey(connection, statement))
        oracle = OracleError { 2292, QStringLiteral("integrity constraint violated - child record found"), false };
    if ((code & 0xff) == SQLITE_FULL && fillsOnlyTemporaryFolder(connection, statement))
        oracle = OracleError { 1652,
            QStringLiteral("unable to extend temp segment: the temporary folder %1 is full").arg(temporaryFolder()),
            false };
    QString text = QStringLiteral("ORA-%1: %2\nSQLite: %3")
                       .arg(oracle->number, 5, 10, QLatin1Char('0'))
                       .arg(oracle->text, message);
    if (oracle->namesFiles) {
        const QStringList files = schemaFiles(connection, statement, code & 0xff);
        if (!files.isEmpty())
            text += QStringLiteral(" (%1)").arg(files.join(QStringLiteral(", ")));
    }
    return EDatabaseError(text, code);
}

void throwSqliteError(sqlite3* connection) { throw sqliteError(connection); }

void check(sqlite3* connection, int rc)
{
    if (rc != SQLITE_OK)
        throwSqliteError(connection);
}

} // namespace db::sqlite
