#pragma once
// The --odbc option of tabela-preco: the engine's connection parameters for an ODBC data source
// (a DSN or a whole connection string), with the password taken from TABELAPRECO_DB_PASSWORD
// or asked on the terminal with echo off; never from the command line, where every user of the
// machine can read it in the process list.

#include <QString>
#include <QStringList>

namespace db {
class DbHandle;
}

namespace app {

inline constexpr auto kDbPasswordVariable = "TABELAPRECO_DB_PASSWORD";

// TABELAPRECO_DB_PASSWORD when set; else, when `mayAsk` and the process has a terminal, the
// line typed there after a prompt, not echoed; else "".
QString databasePassword(bool mayAsk);

// "ODBC DSN=<source>", then "USER NAME=<user>" and "PASSWORD=<password>" when given, then
// the time limits that are set (odbcTimeoutParams).
QStringList odbcConnectionParams(const QString& source, const QString& user, const QString& password);

// The settings of the ODBC time limits, in seconds (0: none), as connection parameters:
// "LOGIN TIMEOUT" from TABELAPRECO_ODBC_LOGIN_TIMEOUT, else the key ODBC/LoginTimeout of the
// settings file (hostdb::roleSettingsFile()); "STATEMENT TIMEOUT" likewise from
// TABELAPRECO_ODBC_STATEMENT_TIMEOUT or ODBC/StatementTimeout. Unset ones are left out (the
// engine's defaults: 5 s to log in, 120 s per statement call). Throws std::runtime_error for a
// value that is not a whole number of seconds.
QStringList odbcTimeoutParams();

// The statement time limit of the embedded database: the same setting as the ODBC one; when it
// is not set, none for the module (a report reads its rows as the user scrolls) and the ODBC
// connection's default for the sql command.
QStringList embeddedTimeoutParams(bool forModule);

// The data source as messages name it: the connection string without its password.
QString shownOdbcSource(const QString& source);

// The notice for the user when a statement of `connection` that waits for another session's
// lock may outlast the statement limit (its driver offers no lock time-out to set from it);
// "" when the limit holds there, or `connection` is no ODBC connection.
QString lockWaitNotice(const db::DbHandle& connection);

} // namespace app
