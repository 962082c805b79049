// The C interface a host uses: open in the default session, hand the pointer over, close.
#include "TestServer.h"

#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/HostApi.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <gtest/gtest.h>

namespace {

// tpdb_open_database takes all params as one text, here with lines split by CR LF. It returns an
// opaque pointer or null, and after success tpdb_last_error gives an empty text.
TEST(HostApi, OpensInTheDefaultSessionAndHandsOver)
{
    TestServer server;
    const QByteArray lines = server.params().join(QStringLiteral("\r\n")).toUtf8();
    void* handle = tpdb_open_database(lines.constData());
    ASSERT_NE(handle, nullptr) << tpdb_last_error();
    EXPECT_STREQ(tpdb_last_error(), "");

    // fromHost turns the pointer back into the DbHandle, which belongs to the default session.
    db::DbHandle* adopted = db::DbHandle::fromHost(handle);
    EXPECT_EQ(&adopted->session(), &db::Session::defaultSession());
    EXPECT_EQ(adopted->oracleSession()->user, QStringLiteral("TESTER"));
    {
        // A component built with no session argument lives in the default session, so it may adopt
        // the handle. It is destroyed before the handle closes.
        db::TDatabase module;
        module.setDatabaseName(QStringLiteral("HostApiTest"));
        module.setHandle(adopted);
        EXPECT_TRUE(module.Connected());
    }
    // After the first close, the pointer is no longer recognised by fromHost or a second close.
    EXPECT_EQ(tpdb_close_database(handle), 0);
    EXPECT_THROW(db::DbHandle::fromHost(handle), db::EDatabaseError);
    EXPECT_EQ(tpdb_close_database(handle), -1); // closing twice is refused, not a crash
    EXPECT_STREQ(tpdb_last_error(), "Invalid database handle");
}

TEST(HostApi, FailureGivesNullAndTheReasonWithoutThePassword)
{
    // Lines split by LF alone are accepted too. The error must name the server but never contain
    // the password value.
    void* handle = tpdb_open_database("SERVER NAME=/nonexistent/tp\nPASSWORD=hunter2\n");
    EXPECT_EQ(handle, nullptr);
    const QString error = QString::fromUtf8(tpdb_last_error());
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/tp"))) << tpdb_last_error();
    EXPECT_FALSE(error.contains(QStringLiteral("hunter2")));
}

TEST(HostApi, OnlyHandlesItOpenedCanBeClosed)
{
    // The address of an unrelated local and null are both refused with -1, not dereferenced as
    // handles.
    int notAHandle = 0;
    EXPECT_EQ(tpdb_close_database(&notAHandle), -1);
    EXPECT_EQ(tpdb_close_database(nullptr), -1);
    EXPECT_THROW(db::DbHandle::fromHost(&notAHandle), db::EDatabaseError);
}

} // namespace
