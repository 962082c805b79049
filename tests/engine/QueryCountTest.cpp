// Counting an open result on a thread of its own: the number of rows of the whole result, with
// the statement's parameters, while the query itself has read one row; a count the wrapper cannot
// make fails alone; closing the query cancels a running count and leaves the connection usable.
#include "QueryFixture.h"
#include "common/LockHeldElsewhere.h"
#include "engine/DbHandle.h"

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

constexpr int kCountedRows = 5000;

class QueryCountTest : public QueryFixture {
protected:
    void SetUp() override
    {
        createNumberedItems(kCountedRows);
        QueryFixture::SetUp();
    }

    // The number countRows hands over for `q`, waiting for it.
    static int counted(db::TQuery& q)
    {
        std::promise<int> result;
        std::future<int> rows = result.get_future();
        q.countRows([&](int n) { result.set_value(n); });
        if (rows.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
            ADD_FAILURE() << "no count";
            return -2;
        }
        return rows.get();
    }
};

TEST_F(QueryCountTest, CountsTheWholeResultWithItsParametersWithoutReadingIt)
{
    // The comment on the last line must not swallow the wrapper's closing parenthesis.
    auto q = query(QStringLiteral("SELECT CODIGO, NOME FROM KORVA_MAT.ITEM WHERE CODIGO <= :LIMITE\n"
                                  "ORDER BY NOME -- by name"));
    q->ParamByName(QStringLiteral("LIMITE")).setAsInteger(1234);
    q->Open();
    EXPECT_EQ(counted(*q), 1234);
    EXPECT_EQ(q->fetchedCount(), 1) << "the count reads none of the query's rows";
    EXPECT_EQ(q->RecordCount(), 1234) << "and the query reads on where it was";
}

TEST_F(QueryCountTest, ACountThatCannotBeMadeFailsAloneAndTheQueryWorks)
{
    // A closing semicolon runs as a statement but not inside the wrapper's parentheses.
    auto q = open(QStringLiteral("SELECT CODIGO FROM KORVA_MAT.ITEM;"));
    EXPECT_EQ(counted(*q), -1);
    EXPECT_EQ(q->RecordCount(), kCountedRows);
}

TEST_F(QueryCountTest, ClosingTheQueryCancelsARunningCountAndReleasesTheConnection)
{
    // A result half read on the same connection, which the cancel must not disturb.
    auto other = open(QStringLiteral("SELECT CODIGO FROM KORVA_MAT.ITEM ORDER BY CODIGO"));
    // More rows than a count would get through in hours.
    auto q = open(QStringLiteral("SELECT A.CODIGO FROM KORVA_MAT.ITEM A, KORVA_MAT.ITEM B, KORVA_MAT.ITEM C"));
    std::atomic<bool> done { false };
    q->countRows([&](int) { done = true; });
    std::recursive_mutex& connection = database.Handle()->lock();
    waitUntilHeldElsewhere(connection); // the counting thread holds the connection
    // A grid paints the rows read while the count runs: they come without the connection.
    EXPECT_EQ(q->value(0, 0), QVariant(1.0));
    QElapsedTimer closing;
    closing.start();
    q->Close();
    EXPECT_LT(closing.elapsed(), 10000) << "the count was cancelled, not run to its end";
    EXPECT_FALSE(done) << "a cancelled count hands over nothing";
    ASSERT_TRUE(connection.try_lock()) << "nothing holds the connection any more";
    connection.unlock();
    EXPECT_EQ(other->RecordCount(), kCountedRows) << "the other result reads on undisturbed";
    auto again = open(QStringLiteral("SELECT COUNT(*) FROM KORVA_MAT.ITEM"));
    EXPECT_EQ(again->Fields(0).AsInteger(), kCountedRows);
}

} // namespace
