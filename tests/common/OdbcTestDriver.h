#pragma once
// The SQLite ODBC driver registered for tests in a throw-away driver manager configuration:
// odbcinst.ini and odbc.ini in a temporary folder named by ODBCSYSINI (ODBCINI points there
// too, so no user's ~/.odbc.ini takes part). Child processes inherit the setting.

#include <QString>
#include <QTemporaryDir>

class OdbcTestDriver {
public:
    // The registration of this process, made on first use.
    static OdbcTestDriver& instance();

    static QString driverName() { return QStringLiteral("TP SQLite3"); }
    // A data source over databaseFile().
    static QString dataSourceName() { return QStringLiteral("TPTEST"); }
    // The SQLite driver again, through a link to its library under a file name that tells
    // nothing of the driver: a driver the engine knows nothing of.
    static QString unlistedDriverName() { return QStringLiteral("TP Unlisted"); }
    // A driver registered with a library that does not exist.
    static QString brokenDriverName() { return QStringLiteral("TP Broken"); }
    // A driver that refuses every login with two diagnostic records, the first repeating the
    // password (OdbcRefusingDriver.cpp).
    static QString refusingDriverName() { return QStringLiteral("TP Refusing"); }

    QString databaseFile() const;
    // "DRIVER={TP SQLite3};Database=<file>", or of the driver named.
    static QString connectionString(const QString& databaseFile, const QString& driver = driverName());

    // Runs setup statements on `file` straight through SQLite; fails the test on an error.
    static void exec(const QString& file, const QString& sql);

private:
    OdbcTestDriver();
    QTemporaryDir dir_;
};
