#pragma once
// A connection to a database server through unixODBC and the site's ODBC driver (the host's
// Oracle through the vendor's driver). Statements go to the server as written: no dialect
// translation; named parameters become "?" markers.
//
// Opened from NAME=VALUE parameters: "ODBC DSN" (a data source name, or a whole connection
// string such as "DRIVER={Oracle 19};DBQ=host/service"), "USER NAME" and "PASSWORD" (sent as
// UID and PWD; the password is never logged and never appears in an error). Or wraps a
// connection handle (SQLHDBC) that a host opened: such a connection is used as it is and is
// never disconnected or freed here.
//
// Time limits, in seconds, from the parameters "LOGIN TIMEOUT" (default 5, as long as the
// embedded engine waits for a lock; handed to the driver as SQL_ATTR_LOGIN_TIMEOUT) and
// "STATEMENT TIMEOUT" (default 120: each prepare, execute and fetch, see CallTimeout.h); 0 for
// no limit. A connection the host opened gets the default statement limit.
//
// The session user and the server clock come from "SELECT USER FROM DUAL" and "SELECT SYSDATE
// FROM DUAL". A server without DUAL (the SQLite driver that tests use) answers from the ODBC
// forms instead: the user name the driver reports (else the UID logged in with) and
// "SELECT {fn NOW()}", else "SELECT CURRENT_TIMESTAMP".
//
// Ownership: statements must be destroyed before the connection. Not thread-safe.

#include "engine/backends/Backend.h"

#include <sql.h>

namespace db::odbc {

class OdbcConnection final : public backend::Connection {
public:
    static constexpr int kDefaultLoginTimeout = 5; // seconds
    static constexpr int kDefaultStatementTimeout = 120; // seconds

    // Connects. Throws EDatabaseError "Cannot connect to ODBC data source 'DSN=…': <driver's
    // message>" with the driver's SQLSTATE; neither text holds the password.
    explicit OdbcConnection(const QStringList& params);
    // Uses a host's open connection handle without taking it over. Throws EDatabaseError for a
    // handle that is not an open ODBC connection.
    explicit OdbcConnection(SQLHDBC hostConnection);
    ~OdbcConnection() override;
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    std::unique_ptr<backend::Statement> prepare(const QString& sql) override;
    QString sessionUser() override;
    double serverClock() override;

    // The connection string without the password, or the driver's data source name of an
    // adopted handle: what messages name.
    const QString& dataSourceName() const { return shownName_; }
    SQLHDBC raw() const { return dbc_; }

    // True when a statement that waits for another session's lock may outlast the statement
    // limit: the connection has a limit, and the driver is none known to offer a lock time-out
    // (DriverLockTimeouts.h), so only its answer to SQLCancel ends such a wait. False for a
    // host's connection, which keeps the host's settings.
    bool lockWaitsUnbounded() const { return lockWaitsUnbounded_; }
    // The limit of each statement call, in seconds; 0 for none.
    int statementTimeout() const { return statementTimeout_; }
    // The driver's library as the driver manager has it registered; "" when it is not known.
    const QString& driverFile() const { return driverFile_; }

private:
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool owned_ = false;
    QString shownName_;
    QString loginUser_;
    QString driverFile_;
    bool lockWaitsUnbounded_ = false;
    int statementTimeout_ = kDefaultStatementTimeout;
};

} // namespace db::odbc
