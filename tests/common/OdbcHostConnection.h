#pragma once
// A host program's own ODBC connection, opened the way any ODBC program opens one (its own
// environment and SQLHDBC), for tests that lend it to the engine and check it afterwards.

#include <QString>
#include <sql.h>

class OdbcHostConnection {
public:
    explicit OdbcHostConnection(const QString& connectionString);
    ~OdbcHostConnection();
    OdbcHostConnection(const OdbcHostConnection&) = delete;
    OdbcHostConnection& operator=(const OdbcHostConnection&) = delete;

    bool connected() const { return connected_; }
    SQLHDBC handle() const { return dbc_; }

    // Runs a statement on the host's connection: the first column of its first row as text,
    // "" without rows, "<failed>" when the statement fails.
    QString run(const char* sql) const;

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool connected_ = false;
};
