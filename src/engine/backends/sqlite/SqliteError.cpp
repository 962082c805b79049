#include "engine/backends/sqlite/SqliteError.h"

#include "engine/EDatabaseError.h"

#include <QSet>
#include <QStringList>
#include <sqlite3.h>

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

    // The files of the schemas concerned: those the statement opens (written ones for a write
    // failure), else every attached one that fits the failure.
    QStringList schemaFiles(sqlite3* connection, sqlite3_stmt* statement, int primaryCode)
    {
        const bool writing = primaryCode != SQLITE_CORRUPT && primaryCode != SQLITE_NOTADB
            && primaryCode != SQLITE_CANTOPEN;
        QSet<int> wanted = schemasOf(connection, statement, writing);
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

} // namespace

std::optional<OracleError> oracleErrorFor(int extendedCode)
{
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return OracleError { 1, "unique constraint violated", false };
    case SQLITE_CONSTRAINT_NOTNULL:
        return OracleError { 1400, "cannot insert NULL", false };
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return OracleError { 2291, "integrity constraint violated - parent key not found", false };
    case SQLITE_CONSTRAINT_CHECK:
        return OracleError { 2290, "check constraint violated", false };
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return OracleError { 1115, "IO error reading block from file", true };
    }
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OracleError { 54, "resource busy and acquire with NOWAIT specified or timeout expired", true };
    case SQLITE_READONLY:
        return OracleError { 16000, "database open for read-only access", true };
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return OracleError { 1031, "insufficient privileges", false };
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OracleError { 1578, "ORACLE data block corrupted", true };
    case SQLITE_FULL:
        return OracleError { 1653, "unable to extend table: no space left for the data file", true };
    case SQLITE_IOERR:
        return OracleError { 1114, "IO error writing block to file", true };
    case SQLITE_CANTOPEN:
        return OracleError { 1157, "cannot identify/lock data file", true };
    case SQLITE_NOMEM:
        return OracleError { 4030, "out of process memory", false };
    case SQLITE_INTERRUPT:
        return OracleError { 1013, "user requested cancel of current operation", false };
    }
    return std::nullopt;
}

EDatabaseError sqliteError(sqlite3* connection, sqlite3_stmt* statement)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(connection));
    const int code = sqlite3_extended_errcode(connection);
    const std::optional<OracleError> oracle = oracleErrorFor(code);
    // An emulated Oracle function's own "ORA-nnnnn: ..." text stays as it is.
    if (!oracle || message.startsWith(QLatin1String("ORA-")))
        return EDatabaseError(message, code);
    QString text = QStringLiteral("ORA-%1: %2\nSQLite: %3")
                       .arg(oracle->number, 5, 10, QLatin1Char('0'))
                       .arg(QLatin1String(oracle->text), message);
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
