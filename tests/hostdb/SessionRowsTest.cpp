// KORVA.KORVA_SESSION holds each connection's own hand-over rows, as a session-private table of
// the host's database would: another process's rows are neither read nor deleted, and rows go
// with the connection that wrote them.
#include "DemoDirectory.h"
#include "EngineConnection.h"

#include "hostdb/DemoData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace hostdb;
using namespace hostdb::test;

namespace {

void write(const EngineConnection& connection, const QString& name, const QString& value, double order)
{
    auto insert = connection.query({ "insert into korva.korva_session (name, c_value, n_value) values (:n, :c, :v)" });
    insert->ParamByName("n").setAsString(name);
    insert->ParamByName("c").setAsString(value);
    insert->ParamByName("v").setAsFloat(order);
    insert->ExecSQL();
}

QStringList rows(const EngineConnection& connection)
{
    auto select = connection.query({ "select name, c_value from korva.korva_session order by n_value" });
    QStringList rows;
    for (select->Open(); !select->Eof(); select->Next())
        rows << select->Fields(0).AsString() + "=" + select->Fields(1).AsString();
    return rows;
}

class SessionRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoOptions options;
        options.priceItems = 10;
        createDemoDatabase(dir.filePath("db"), options);
    }
    QTemporaryDir dir;
};

TEST_F(SessionRowsTest, EachConnectionSeesAndDeletesOnlyItsOwnRows)
{
    const QString path = dir.filePath("db");
    {
        EngineConnection host(path, demo::adminUser);
        EngineConnection other(path, demo::adminUser);
        write(host, "*BDE*LANGUAGE", "3", 1);
        write(other, "*BDE*LANGUAGE", "2", 1); // a stale row of another run overrode the host's
        EXPECT_EQ(rows(host), QStringList { "*BDE*LANGUAGE=3" });
        EXPECT_EQ(rows(other), QStringList { "*BDE*LANGUAGE=2" });

        other.query({ "delete korva.korva_session where name like '*BDE*%'" })->ExecSQL();
        EXPECT_TRUE(rows(other).isEmpty());
        EXPECT_EQ(rows(host), QStringList { "*BDE*LANGUAGE=3" }) << "another run cannot delete ours";

        // Updates behave as in any table.
        host.query({ "update korva.korva_session set c_value = '1' where name = '*BDE*LANGUAGE'" })->ExecSQL();
        write(host, "*BDE*USER NAME", "KORVA", 2);
        EXPECT_EQ(rows(host), (QStringList { "*BDE*LANGUAGE=1", "*BDE*USER NAME=KORVA" }));
    }
    // A run that ended without reading its rows leaves nothing behind.
    EngineConnection later(path, demo::adminUser);
    EXPECT_TRUE(rows(later).isEmpty());
}

TEST_F(SessionRowsTest, ANameIsRequiredAsInTheHostsTable)
{
    EngineConnection host(dir.filePath("db"), demo::adminUser);
    EXPECT_THROW(host.query({ "insert into korva.korva_session (c_value) values ('x')" })->ExecSQL(), std::exception);
    EXPECT_TRUE(rows(host).isEmpty());
}

} // namespace
