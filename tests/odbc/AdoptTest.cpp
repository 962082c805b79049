// A host's own ODBC connection lent to the engine: used, released, and still the host's.
#include "OdbcTestDriver.h"

#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/HostApi.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

namespace {

// The host's side: its own environment and connection, as any ODBC program opens them.
class HostConnection {
public:
    explicit HostConnection(const QString& connectionString)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        QByteArray text = connectionString.toUtf8();
        connected = SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
            SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }
    ~HostConnection()
    {
        if (connected)
            SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }

    // Runs a statement on the host's connection; the first column of its first row, or "".
    QString run(const char* sql) const
    {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)))
            return QStringLiteral("<no statement>");
        QString result;
        if (!SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS)))
            result = QStringLiteral("<failed>");
        else if (SQL_SUCCEEDED(SQLFetch(stmt))) {
            char value[64] = {};
            SQLLEN length = 0;
            SQLGetData(stmt, 1, SQL_C_CHAR, value, sizeof value, &length);
            result = QString::fromUtf8(value);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return result;
    }

    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
};

class OdbcAdopt : public ::testing::Test {
protected:
    OdbcAdopt() { OdbcTestDriver::instance(); }
    QTemporaryDir dir;
    QString file = QDir(dir.path()).filePath(QStringLiteral("host.db"));
};

TEST_F(OdbcAdopt, TheHostsConnectionStaysOpenAfterTheEngineLetsGo)
{
    HostConnection host(OdbcTestDriver::connectionString(file));
    ASSERT_TRUE(host.connected);
    host.run("CREATE TABLE korva_session (name TEXT, c_value TEXT)");
    host.run("INSERT INTO korva_session VALUES ('*BDE*LANGUAGE', '3')");

    void* handle = tpdb_adopt_odbc_connection(host.dbc);
    ASSERT_NE(handle, nullptr) << tpdb_last_error();
    {
        // The module's data module: adopts the handle, reads the hand-over row, lets go.
        db::TDatabase database;
        database.setDatabaseName(QStringLiteral("OdbcAdoptTest"));
        database.setHandle(db::DbHandle::fromHost(handle));
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("OdbcAdoptTest"));
        query.setText(QStringLiteral("select c_value from korva_session where name = :n"));
        query.ParamByName(QStringLiteral("n")).setAsString(QStringLiteral("*BDE*LANGUAGE"));
        query.Open();
        EXPECT_EQ(query.Fields(0).AsString(), QStringLiteral("3"));
        database.setHandle(nullptr); // released while a data set is open: closed, not disconnected
        EXPECT_FALSE(query.Active());
    }
    EXPECT_EQ(tpdb_close_database(handle), 0);
    EXPECT_EQ(host.run("select count(*) from korva_session"), QStringLiteral("1"));
}

TEST_F(OdbcAdopt, AHandleThatIsNoOpenConnectionIsRefused)
{
    EXPECT_EQ(tpdb_adopt_odbc_connection(nullptr), nullptr);
    EXPECT_STREQ(tpdb_last_error(), "Invalid ODBC connection handle");

    HostConnection notConnected(QStringLiteral("DSN=NoSuchSource"));
    ASSERT_FALSE(notConnected.connected);
    EXPECT_EQ(tpdb_adopt_odbc_connection(notConnected.dbc), nullptr);
    EXPECT_STREQ(tpdb_last_error(), "The host's ODBC connection is not open");
}

} // namespace
