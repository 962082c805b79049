// Counting a result through the driver: the number with the statement's parameters, and a
// count still running cancelled (SQLCancel from the query's thread) when the query closes.
#include "OdbcFixture.h"
#include "common/LockHeldElsewhere.h"

#include "engine/DbHandle.h"

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

class OdbcCountTest : public OdbcFixture {
protected:
    void SetUp() override
    {
        // Rows stepped as they are fetched, not all read by SQLExecute (the driver's default).
        database.setParams({ QStringLiteral("ODBC DSN=") + OdbcTestDriver::connectionString(file())
                + QStringLiteral(";StepAPI=1") });
        exec(QStringLiteral("CREATE TABLE n (i INTEGER);"
                            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000)"
                            " INSERT INTO n SELECT i FROM c;"));
        database.Open();
    }
};

TEST_F(OdbcCountTest, CountsWithTheParameters)
{
    auto q = query(QStringLiteral("select i from n where i <= :top order by i"));
    q->ParamByName(QStringLiteral("top")).setAsInteger(777);
    q->Open();
    std::promise<int> result;
    q->countRows([&](int rows) { result.set_value(rows); });
    std::future<int> rows = result.get_future();
    ASSERT_EQ(rows.wait_for(std::chrono::minutes(1)), std::future_status::ready);
    EXPECT_EQ(rows.get(), 777);
    EXPECT_EQ(q->RecordCount(), 777);
}

TEST_F(OdbcCountTest, ClosingTheQueryCancelsARunningCount)
{
    auto q = query(QStringLiteral("select a.i from n a, n b, n c")); // 8e9 rows
    q->Open();
    std::atomic<bool> done { false };
    q->countRows([&](int) { done = true; });
    waitUntilHeldElsewhere(database.Handle()->lock()); // the counting thread holds the connection
    QElapsedTimer closing;
    closing.start();
    q->Close();
    EXPECT_LT(closing.elapsed(), 10000) << "the count was cancelled, not run to its end";
    EXPECT_FALSE(done);
    auto again = query(QStringLiteral("select count(*) from n"));
    again->Open();
    EXPECT_EQ(again->Fields(0).AsInteger(), 2000);
}

} // namespace
