// Cached updates: edits live in the open query's rows only and never reach the database.
#include "QueryFixture.h"

#include "engine/EDatabaseError.h"

using db::EDatabaseError;

namespace {

class QueryCachedUpdatesTest : public QueryFixture {
protected:
    // Returns an open cached-updates query whose SEL column starts at 0 in every row, ordered by
    // CODIGO so rows keep fixed positions. Cached updates are switched on before Open, since the
    // switch is refused while open.
    std::unique_ptr<db::TQuery> marks()
    {
        auto q = query(QStringLiteral("SELECT 0 AS SEL, CODIGO FROM KORVA_VEN.PRECO ORDER BY CODIGO"));
        q->setCachedUpdates(true);
        q->Open();
        return q;
    }
};

TEST_F(QueryCachedUpdatesTest, EditsStayInTheOpenResult)
{
    auto q = marks();
    // RecNo counts from 1: record 2 is row index 1 in value(row, column), which reads 1 while row
    // 0 keeps 0.
    q->setRecNo(2);
    q->Edit();
    q->FieldByName(QStringLiteral("SEL")).setValue(1);
    q->Post();
    q->First();
    q->setRecNo(2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("SEL")).AsInteger(), 1);
    EXPECT_EQ(q->value(1, 0), QVariant(qint64(1)));
    EXPECT_EQ(q->value(0, 0), QVariant(qint64(0)));
}

TEST_F(QueryCachedUpdatesTest, EditsAreNeverWritten)
{
    auto q = query(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.PRECO WHERE CODIGO = 1"));
    q->setCachedUpdates(true);
    q->Open();
    q->Edit();
    q->Fields(0).setAsString(QStringLiteral("Mudado"));
    q->Post();
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Mudado"));

    // A separate query still reads the stored text "Parafuso", so the post reached only q's rows.
    auto other = open(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.PRECO WHERE CODIGO = 1"));
    EXPECT_EQ(other->Fields(0).AsString(), QStringLiteral("Parafuso"));

    q->Close();
    q->Open();
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Parafuso")); // discarded on close
}

TEST_F(QueryCachedUpdatesTest, CancelDiscardsAndMovingPosts)
{
    auto q = marks();
    q->Edit();
    q->Fields(0).setValue(1);
    EXPECT_EQ(q->Fields(0).AsInteger(), 1); // the edit buffer shows the new value
    q->Cancel();
    EXPECT_EQ(q->Fields(0).AsInteger(), 0);

    int posts = 0;
    q->AfterPost = [&](db::TQuery&) { ++posts; };
    q->Edit();
    q->Fields(0).setValue(1);
    // Moving off a record being edited posts it, fires AfterPost once and returns to Browse.
    q->Next(); // leaving the record posts it
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(q->State(), db::DataSetState::Browse);
    EXPECT_EQ(q->value(0, 0), QVariant(qint64(1)));
}

TEST_F(QueryCachedUpdatesTest, GridEditsAnyRow)
{
    auto q = marks();
    // setValue(row, column, value) needs no Edit or Post. Writing row index 3 also makes it the
    // current record, which is RecNo 4.
    q->setValue(3, 0, 1);
    EXPECT_EQ(q->value(3, 0), QVariant(qint64(1)));
    EXPECT_EQ(q->RecNo(), 4);
}

TEST_F(QueryCachedUpdatesTest, EditsNeedCachedUpdatesAndEditState)
{
    auto q = open(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.PRECO"));
    try {
        q->Edit();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot modify a read-only dataset"));
    }
    auto m = marks();
    // Outside edit state, the test expects setting a field value, setting an invalid value and
    // turning cached updates off on an open query all to throw.
    EXPECT_THROW(m->Fields(0).setValue(1), EDatabaseError); // not in edit state
    EXPECT_THROW(m->setCachedUpdates(false), EDatabaseError); // only while closed
    EXPECT_THROW(m->Fields(0).setValue(QStringLiteral("x")), EDatabaseError);
}

TEST_F(QueryCachedUpdatesTest, EmptyResultCannotBeEdited)
{
    // CODIGO < 0 matches no row, so there is no record for Edit to work on.
    auto q = query(QStringLiteral("SELECT DESCRICAO FROM KORVA_VEN.PRECO WHERE CODIGO < 0"));
    q->setCachedUpdates(true);
    q->Open();
    EXPECT_THROW(q->Edit(), EDatabaseError);
}

} // namespace
