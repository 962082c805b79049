// Database components: adopting and releasing a host's handle, connecting by themselves with
// the after-connect event, closing their data sets, and names within a session.
#include "TestServer.h"

#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <gtest/gtest.h>

using db::EDatabaseError;

namespace {

// Each test gets a new TestServer, a session named "test" and one database component in that
// session. The members are built in declaration order, so the session exists before the component
// that is constructed with it.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table in schema "korva" holds one known row, and the first test reads its C_VALUE
        // '3' back.
        server.exec(QStringLiteral("korva"),
            QStringLiteral(
                "CREATE TABLE KORVA_SESSION (NAME VARCHAR2(40), C_VALUE VARCHAR2(40), N_VALUE NUMBER);"
                "INSERT INTO KORVA_SESSION VALUES ('*BDE*LANGUAGE', '3', 1);"));
        // The name is set here in mixed case, and later tests look it up as "data_base" and
        // "DATA_BASE" to show that lookup ignores case.
        database.setDatabaseName(QStringLiteral("Data_Base"));
    }

    // Opens a query in the fixture's session against the named database and returns the first
    // column of the first row as text. The query is destroyed on return, and the AfterConnect
    // handler also calls this while Open is still running.
    QString firstValue(const QString& databaseName, const QString& sql)
    {
        db::TQuery q(session);
        q.setDatabaseName(databaseName);
        q.setText(sql);
        q.Open();
        return q.Fields(0).AsString();
    }

    TestServer server;
    db::Session session { QStringLiteral("test") };
    db::TDatabase database { session };
};

TEST_F(DatabaseTest, AdoptedHandleServesQueriesByNameInAnyCase)
{
    // The handle is opened in the same session as the component, which setHandle requires, as the
    // next test shows.
    auto host = db::DbHandle::open(session, server.params());
    bool connectedEvent = false;
    database.AfterConnect = [&](db::TDatabase&) { connectedEvent = true; };
    // Adopting a handle is enough to make the component connected, with no params set.
    database.setHandle(host.get());
    EXPECT_TRUE(database.Connected());
    EXPECT_EQ(
        firstValue(QStringLiteral("data_base"), QStringLiteral("SELECT C_VALUE FROM KORVA.KORVA_SESSION")),
        QStringLiteral("3"));
    EXPECT_FALSE(connectedEvent); // the host prepared its session; adopting runs nothing
}

TEST_F(DatabaseTest, HandleOfAnotherSessionIsRefused)
{
    // A handle from a second session, which setHandle must refuse with an EDatabaseError, leaving
    // the component disconnected.
    db::Session other(QStringLiteral("other"));
    auto foreign = db::DbHandle::open(other, server.params());
    try {
        database.setHandle(foreign.get());
        FAIL() << "adopted a foreign handle";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Database handle owned by a different session"));
    }
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, ReleasingKeepsTheHostsConnectionOpen)
{
    auto host = db::DbHandle::open(session, server.params());
    database.setHandle(host.get());
    db::TQuery q(session);
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setText(QStringLiteral("SELECT NAME FROM KORVA.KORVA_SESSION"));
    q.Open();
    // The host writes in its session through its own database component.
    db::TDatabase hostDatabase(session);
    hostDatabase.setDatabaseName(QStringLiteral("HOST"));
    hostDatabase.setHandle(host.get());

    // Releasing with nullptr disconnects the component, closes its open query and clears Handle().
    // The write through "HOST" that follows shows the host's connection stayed open.
    database.setHandle(nullptr);
    EXPECT_FALSE(database.Connected());
    EXPECT_FALSE(q.Active()); // its data sets were closed
    EXPECT_EQ(database.Handle(), nullptr);

    db::TQuery write(session);
    write.setDatabaseName(QStringLiteral("HOST"));
    write.setText(QStringLiteral("INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*USER NAME', 'ANA', 2)"));
    write.ExecSQL();
    EXPECT_EQ(write.RowsAffected(), 1);

    // Adopting the same handle again sees the host's uncommitted-by-nobody write.
    database.setHandle(host.get());
    // Re-adopting the same handle finds the row with N_VALUE 2, so the connection and its write
    // survived the release.
    EXPECT_EQ(firstValue(QStringLiteral("Data_Base"),
                  QStringLiteral("SELECT C_VALUE FROM KORVA.KORVA_SESSION WHERE N_VALUE = 2")),
        QStringLiteral("ANA"));
}

TEST_F(DatabaseTest, CloseDataSetsClosesEveryOpenQuery)
{
    auto host = db::DbHandle::open(session, server.params());
    database.setHandle(host.get());
    // Only a and b are opened, so DataSets() holds 2 entries and the unopened c is not among them.
    db::TQuery a(session), b(session), c(session);
    for (db::TQuery* q : { &a, &b, &c }) {
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setText(QStringLiteral("SELECT 1 FROM DUAL"));
    }
    a.Open();
    b.Open();
    EXPECT_EQ(database.DataSets().size(), 2u);
    int closed = 0;
    // Only a has an AfterClose handler, so closed counts a's close once, not b's.
    a.AfterClose = [&](db::TQuery&) { ++closed; };
    database.CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(database.DataSets().empty());
    EXPECT_TRUE(database.Connected()); // only the data sets close
}

TEST_F(DatabaseTest, OpenByItselfRunsAfterConnectWithTheConnectionReady)
{
    // The params log in as "maria", and the handler reads the session user as "MARIA".
    database.setParams(server.params(QStringLiteral("maria")));
    QString userSeen;
    int runs = 0;
    // The handler runs inside Open with Handle() already set, so a query naming this database can
    // run on the new connection.
    database.AfterConnect = [&](db::TDatabase& self) {
        ++runs;
        userSeen = self.Handle()->oracleSession()->user;
        // The handler may already run statements on the new connection.
        firstValue(self.DatabaseName(), QStringLiteral("SELECT 1 FROM DUAL"));
    };
    database.Open();
    database.Open(); // already connected: nothing happens
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(userSeen, QStringLiteral("MARIA")); // the session user is upper case
    database.Close();
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, FailingAfterConnectLeavesNoConnection)
{
    database.setParams(server.params());
    // An exception thrown by the handler leaves Open, and the component must not stay connected.
    database.AfterConnect = [](db::TDatabase&) {
        throw EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role"));
    };
    EXPECT_THROW(database.Open(), EDatabaseError);
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, QueryConnectsItsDatabaseWhenNeeded)
{
    // Only params are set and Open is never called: the query's Open connects the database itself.
    database.setParams(server.params());
    EXPECT_EQ(firstValue(QStringLiteral("Data_Base"), QStringLiteral("SELECT 'ok' FROM DUAL")),
        QStringLiteral("ok"));
    EXPECT_TRUE(database.Connected());
}

TEST_F(DatabaseTest, NamesAreUniqueInASessionWithoutRegardToCase)
{
    // A second component in the same session may not take a name equal to "Data_Base" ignoring
    // case.
    db::TDatabase second(session);
    EXPECT_THROW(second.setDatabaseName(QStringLiteral("DATA_BASE")), EDatabaseError);
    db::Session other(QStringLiteral("other"));
    db::TDatabase elsewhere(other);
    elsewhere.setDatabaseName(QStringLiteral("Data_Base")); // another session, another namespace
    EXPECT_EQ(session.findDatabase(QStringLiteral("DATA_BASE")), &database);
    EXPECT_EQ(other.findDatabase(QStringLiteral("data_base")), &elsewhere);
}

TEST_F(DatabaseTest, ParamValuesByName)
{
    // Params are "NAME=value" lines and lookup ignores case. Both the empty value and the absent
    // LANGUAGE compare equal to QString().
    database.setParams(
        { QStringLiteral("SERVER NAME=x"), QStringLiteral("default company=7"), QStringLiteral("EMPTY=") });
    EXPECT_EQ(database.paramValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("7"));
    EXPECT_EQ(database.paramValue(QStringLiteral("EMPTY")), QString());
    EXPECT_EQ(database.paramValue(QStringLiteral("LANGUAGE")), QString());
}

TEST_F(DatabaseTest, HostClosingAnAdoptedHandleReleasesItFirst)
{
    auto host = db::DbHandle::open(session, server.params());
    database.setHandle(host.get());
    db::TQuery q(session);
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setText(QStringLiteral("SELECT NAME FROM KORVA.KORVA_SESSION"));
    q.Open();
    // Destroying the host handle while it is adopted must close the query and disconnect the
    // component, not leave them on a dead handle.
    host.reset();
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, DestroyedDatabaseLeavesItsQueriesClosed)
{
    auto host = db::DbHandle::open(session, server.params());
    db::TQuery q(session);
    {
        // "Temp" is registered only while this block runs.
        db::TDatabase temporary(session);
        temporary.setDatabaseName(QStringLiteral("Temp"));
        temporary.setHandle(host.get());
        q.setDatabaseName(QStringLiteral("Temp"));
        q.setText(QStringLiteral("SELECT 1 FROM DUAL"));
        q.Open();
    }
    // After the component is destroyed its query is closed and unbound, and Open then throws
    // because the name no longer exists.
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.Database(), nullptr);
    EXPECT_THROW(q.Open(), EDatabaseError); // the name is gone with it
}

} // namespace
