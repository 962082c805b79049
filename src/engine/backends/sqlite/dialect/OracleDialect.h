#pragma once
// Translation of the module's Oracle statements into SQLite statements, and the Oracle
// built-in functions registered on every SQLite connection.
//
// The translator works on tokens (literals, comments, quoted names and parameters are never
// rewritten inside) and is a pure function of the statement text, the stored-code catalog and
// the schema's declared column types, so the connection caches results by text. It throws db::EDatabaseError naming the construct
// it cannot translate; it never guesses.

#include "engine/backends/sqlite/dialect/SqlToken.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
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
        SetRole, // SET ROLE ... IDENTIFIED BY ...: accepted, nothing runs, nothing is logged
        AlterSession // ALTER SESSION SET p = v ...: statements hold p1, v1, p2, v2 ... for
                     // OracleSession::alterSession; nothing runs on SQLite
    };
    Kind kind = Kind::Query;
    std::vector<QString> statements;
    QString source; // the Oracle text (empty for SetRole, whose text holds a password)
    std::vector<dialect::SourceMap> sourceMaps; // one per statement: where the source's tokens landed

    // What the statement shows of each column a query returns, as an Oracle server describes
    // it: a number, a text, a date, or the type of the one bind variable the column is. Unknown
    // where neither the text nor the schema shows it (a bare NULL, an expression over a view's
    // column). Empty when the columns could not be lined up with what the query returns.
    struct Column {
        enum class Type { Unknown, Number, Text, Date, Parameter };
        Type type = Type::Unknown;
        QString parameter; // upper case, without the colon
    };
    std::vector<Column> columns;
};

// The Oracle error text for a syntax error SQLite found in `translated.statements[index]` at
// `offset` characters into it (-1: at its end), `message` being SQLite's, naming the Oracle text
// found there: ORA-00900 at the statement's first word, ORA-00911 for a character SQLite does not
// know, ORA-00936 where an expression is missing, ORA-00933 elsewhere.
QString oracleSyntaxError(
    const TranslatedStatement& translated, size_t index, qsizetype offset, const QString& message);
// The Oracle text (oracleSyntaxError) of the error `db` reports for preparing
// `translated.statements[index]`, given as `utf8`, when SQLite found a syntax error in it; empty
// for any other error.
QString oracleSyntaxErrorOf(sqlite3* db, const TranslatedStatement& translated, size_t index, const QByteArray& utf8);

// The declared types of the schema's columns, which decide Oracle's implicit conversions
// (text meeting a number column is converted to a number, ...).
class SchemaTypes {
public:
    virtual ~SchemaTypes() = default;
    // The declared type of [schema.]table.column ("NUMBER", "VARCHAR2(10)", "DATE"); empty when
    // there is no such column. Names are upper case; `schema` is empty when not written.
    virtual QString declaredType(const QString& schema, const QString& table, const QString& column) const = 0;
    // The columns of [schema.]table in order, as `*` returns them; empty when not known.
    virtual QStringList columnNames(const QString& schema, const QString& table) const
    {
        Q_UNUSED(schema);
        Q_UNUSED(table);
        return {};
    }
    // The schema of the session user, where an unqualified CREATE puts its object; empty when the
    // user owns none (such a CREATE is refused).
    virtual QString loginSchema() const { return {}; }
};

// The declared types of the tables a SQLite connection sees.
class SqliteSchemaTypes final : public SchemaTypes {
public:
    explicit SqliteSchemaTypes(sqlite3* connection, const QString& loginSchema = {})
        : db_(connection)
        , loginSchema_(loginSchema)
    {
    }
    QString declaredType(const QString& schema, const QString& table, const QString& column) const override;
    QStringList columnNames(const QString& schema, const QString& table) const override;
    QString loginSchema() const override { return loginSchema_; }

private:
    sqlite3* db_;
    QString loginSchema_;
};

// `schema` may be null: every column's type is then unknown and only literals, binds and
// functions show types. The translation depends on the text, the catalog and the schema.
TranslatedStatement translateOracle(
    const QString& oracleSql, const StoredCodeCatalog& catalog, const SchemaTypes* schema = nullptr);

// Per-connection state the Oracle functions read: the session user (USER) and the server
// clock (SYSDATE). SYSDATE is constant within one execution: the engine calls
// beginExecution() before the first step of every statement.
struct OracleSession {
    QString user = QStringLiteral("KORVA");
    bool clockFixed = false; // tests pin the server clock
    QDateTime fixedClock; // local time used while clockFixed
    double clockOffsetDays = 0; // added to the real clock while not fixed
    QDateTime executionTime; // SYSDATE of the running statement
    std::vector<qint64> rownumCounts; // ora_rownum(k) of the running statement, per k

    // The ALTER SESSION settings the dialect honours.
    QString dateFormat; // NLS_DATE_FORMAT: TO_CHAR(date) and TO_DATE(text) without a model
                        // use it; empty: the stored form YYYY-MM-DD HH24:MI:SS
    QChar decimalSign = QLatin1Char('.'); // NLS_NUMERIC_CHARACTERS: D of number models
    QChar groupSign = QLatin1Char(','); // and G
    bool binarySort = false; // NLS_SORT=BINARY: ORDER BY compares bytes, not linguistically

    void beginExecution();
    // ALTER SESSION SET p1 = v1 p2 = v2 ...: `settings` holds p1, v1, p2, v2, ... (upper-case
    // names, values without quotes), all taken or none. Throws EDatabaseError naming the
    // parameter for one the dialect cannot honour (ORA-02248) or a value it cannot take.
    void alterSession(const std::vector<QString>& settings);
};

// The collation the translator gives every ORDER BY item: the session's linguistic sort
// (Brazilian Portuguese; accents and case only break ties), as Oracle's NLS_SORT does.
// Comparisons (=, LIKE, IN) stay binary.
inline constexpr char kLinguisticCollation[] = "NLS_SORT";

// Registers NVL, TO_CHAR, TRUNC, SUBSTR, TRIM, UPPER, LOWER, LIKE, LENGTH, ..., ora_concat,
// ora_to_number, ora_sysdate, ora_user and the linguistic collation on the connection. `session` must outlive it.
void registerOracleFunctions(sqlite3* connection, OracleSession* session);

} // namespace db::sqlite
