#pragma once
// The interface between the engine and a database backend: a connection prepares statements;
// a statement executes with the query's parameters and yields columns and rows. The SQLite
// backend implements it for the embedded database, the ODBC backend for a database server.
//
// Ownership: the engine owns connections (through DbHandle) and statements (through TQuery);
// a statement must be destroyed before its connection.

#include "engine/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {
class TParams;
namespace sqlite {
    struct OracleSession;
}
}

namespace db::backend {

// A column of a statement's result, typed as the statement describes it. With `followsValues`
// the field's type follows the values as they are read (see TField): Unknown where the statement
// does not show the type (a bare NULL, a column of a view), or an Integer that may hold fractions.
struct ColumnInfo {
    QString name;
    FieldType type = FieldType::String;
    bool followsValues = false;
};

class Statement {
public:
    virtual ~Statement() = default;

    // Runs the statement with the values of `params` (looked up by name without regard to
    // case). A statement that returns rows stops before its first row is consumed by fetch.
    // Throws EDatabaseError.
    virtual void execute(const TParams& params) = 0;
    virtual bool returnsRows() const = 0;
    // Valid after execute of a statement that returns rows.
    virtual const std::vector<ColumnInfo>& columns() const = 0;
    // Next row: one value per column, QString / double / qint64 / QByteArray or null;
    // false at the end. Throws EDatabaseError.
    virtual bool fetch(std::vector<QVariant>& row) = 0;
    virtual int rowsAffected() const = 0;
    // Ends the running execution (releasing what it holds) so the statement can run again.
    virtual void reset() = 0;
    // Asks an execute or fetch that another thread is running (or is about to run) to stop
    // soon; that call then throws EDatabaseError (ORA-01013). The only call that may come from
    // another thread; the statement must stay alive until it returns.
    virtual void cancel() = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // The embedded backend's session user and server clock; nullptr elsewhere.
    virtual sqlite::OracleSession* oracleSession() { return nullptr; }
    // The session user (USER) and the server clock (SYSDATE, days since 1899-12-30) as the
    // database answers them, by default through "SELECT USER/SYSDATE FROM DUAL". Throw
    // EDatabaseError.
    virtual QString sessionUser();
    virtual double serverClock();

protected:
    // The first column of the first row of a statement without parameters.
    QVariant firstValue(const QString& sql);
};

// Opens the backend connection named by NAME=VALUE parameter lines: through ODBC when they
// name an "ODBC DSN", else the embedded database of "SERVER NAME". Throws EDatabaseError.
std::unique_ptr<Connection> openConnection(const QStringList& params);

// Wraps a host's open ODBC connection handle (SQLHDBC) without taking it over. Throws
// EDatabaseError.
std::unique_ptr<Connection> adoptOdbcConnection(void* odbcConnection);

} // namespace db::backend
