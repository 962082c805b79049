#pragma once
// Translation of the module's Oracle statements into SQLite statements, and the Oracle
// built-in functions registered on every SQLite connection.
//
// The translator works on tokens (literals, comments, quoted names and parameters are never
// rewritten inside) and is a pure function of the statement text and the stored-code catalog,
// so the connection caches results by text. It throws db::EDatabaseError naming the construct
// it cannot translate; it never guesses.

#include <QDateTime>
#include <QString>
#include <vector>

struct sqlite3;

namespace db::sqlite {

class StoredCodeCatalog;

// What one Oracle statement becomes on SQLite.
struct TranslatedStatement {
    enum class Kind {
        Query, // one SELECT: statements[0]
        Command, // one DML/DDL statement: statements[0]
        Block, // BEGIN ... END;  every step is one SQLite statement, run in order in a savepoint
               // (a procedure call becomes SELECT "PKG.PROC"(args); NULL; becomes no step)
        SetRole // SET ROLE ... IDENTIFIED BY ...: accepted, nothing runs, nothing is logged
    };
    Kind kind = Kind::Query;
    std::vector<QString> statements;
};

TranslatedStatement translateOracle(const QString& oracleSql, const StoredCodeCatalog& catalog);

// Per-connection state the Oracle functions read: the session user (USER) and the server
// clock (SYSDATE). SYSDATE is constant within one execution: the engine calls
// beginExecution() before the first step of every statement.
struct OracleSession {
    QString user = QStringLiteral("KORVA");
    bool clockFixed = false; // tests pin the server clock
    QDateTime fixedClock; // local time used while clockFixed
    double clockOffsetDays = 0; // added to the real clock while not fixed
    QDateTime executionTime; // SYSDATE of the running statement

    void beginExecution();
};

// Registers NVL, TO_CHAR, TRUNC, SUBSTR, TRIM, UPPER, LOWER, LIKE, LENGTH, ..., ora_concat,
// ora_to_number, ora_sysdate, ora_user on the connection. `session` must outlive it.
void registerOracleFunctions(sqlite3* connection, OracleSession* session);

} // namespace db::sqlite
