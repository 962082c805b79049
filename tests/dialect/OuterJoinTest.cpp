// The (+) outer join and its Oracle errors.
#include "DialectFixture.h"

namespace dialect_test {
namespace {

    class OuterJoin : public DialectFixture {
    protected:
        void SetUp() override
        {
            DialectFixture::SetUp();
            // TP row 3 has no ID partner, and the two ID rows differ in K ('A' for C 1, 'B' for C
            // 2). The tests below use this to tell join conditions from filters.
            exec(QStringLiteral("CREATE TABLE KORVA_VEN.TP(C NUMBER, NOME VARCHAR2(10), IDX NUMBER)"));
            exec(
                QStringLiteral("CREATE TABLE KORVA_FIN.ID(C NUMBER, K VARCHAR2(1), DESCRICAO VARCHAR2(10))"));
            exec(QStringLiteral(
                "INSERT INTO KORVA_VEN.TP VALUES (1, 'um', 10), (2, 'dois', 20), (3, 'tres', NULL)"));
            exec(QStringLiteral("INSERT INTO KORVA_FIN.ID VALUES (1, 'A', 'real'), (2, 'B', 'dolar')"));
        }
    };

    TEST_F(OuterJoin, KeepsRowsWithoutMatchAndMovesConstantConditions)
    {
        // id.k(+) = 'A' becomes part of the match. So TP 2 keeps its row with NULL even though ID
        // has C 2, because that row's K is 'B'.
        EXPECT_EQ(query(QStringLiteral("select tp.nome, id.descricao from korva_ven.tp tp, korva_fin.id id"
                                       " where tp.c = id.c(+) and id.k(+) = 'A' order by tp.c")),
            (Rows { { "um", "real" }, { "dois", "NULL" }, { "tres", "NULL" } }));
    }

    TEST_F(OuterJoin, MarkedOperandInsideBetween)
    {
        // Only ID 2 lies between 2 and 3, so TP 1 loses its match, and TP 3 never had one.
        EXPECT_EQ(query(QStringLiteral("select tp.nome, id.descricao from korva_ven.tp tp, korva_fin.id id"
                                       " where tp.c = id.c(+) and id.c(+) between 2 and 3 order by tp.c")),
            (Rows { { "um", "NULL" }, { "dois", "dolar" }, { "tres", "NULL" } }));
    }

    // After the join, TP 2 carries K 'B' and TP 3 carries NULL. Both fail id.k = 'A', leaving only
    // TP 1.
    TEST_F(OuterJoin, ConditionWithoutMarkStillFilters)
    {
        // Oracle applies an unmarked condition on the outer table after the join.
        EXPECT_EQ(
            query(QStringLiteral(
                "select tp.nome from korva_ven.tp tp, korva_fin.id id where tp.c = id.c(+) and id.k = 'A'")),
            (Rows { { "um" } }));
    }

    TEST_F(OuterJoin, MarkedTableListedFirstIsMovedAndStarKeepsOracleOrder)
    {
        // The star lists ID's columns before TP's, as written in FROM, even though TP is the kept
        // side.
        EXPECT_EQ(query(QStringLiteral("select * from korva_fin.id id, korva_ven.tp tp where id.c (+) = tp.c "
                                       "and tp.c < 3 order by tp.c")),
            (Rows { { "1", "A", "real", "1", "um", "10" }, { "2", "B", "dolar", "2", "dois", "20" } }));
        // All three TP rows count: only ID 2 matches, and the other two are kept with NULLs.
        EXPECT_EQ(query(QStringLiteral("select count(*) from korva_fin.id id, korva_ven.tp tp where id.c(+) "
                                       "= tp.c and id.k(+) = 'B'")),
            (Rows { { "3" } }));
    }

    TEST_F(OuterJoin, InsideSubqueriesAndAgainstAnOuterQueryTable)
    {
        // In the scalar sub-query the mark faces the outer TP, and TP 3 counts 0, so no NULL row
        // is added there. The EXISTS sub-query keeps every B row, so each TP row passes.
        EXPECT_EQ(query(QStringLiteral(
                      "select tp.nome, (select count(*) from korva_fin.id x where x.c(+) = tp.c) n"
                      " from korva_ven.tp tp where exists (select 1 from korva_fin.id a, korva_ven.tp b"
                      " where b.c = a.c(+) and b.c = tp.c) order by tp.c")),
            (Rows { { "um", "1" }, { "dois", "1" }, { "tres", "0" } }));
    }

    TEST_F(OuterJoin, ThreeTablesChained)
    {
        exec(QStringLiteral("CREATE TABLE KORVA_VEN.EXTRA(DESCRICAO VARCHAR2(10), NOTA VARCHAR2(10))"));
        exec(QStringLiteral("INSERT INTO KORVA_VEN.EXTRA VALUES ('real', 'r')"));
        // TP 1 reaches 'real' and then note 'r'. TP 2 reaches 'dolar', which is absent from EXTRA.
        // TP 3 has no ID row, so its NULL DESCRICAO finds nothing.
        EXPECT_EQ(query(QStringLiteral(
                      "select tp.c, e.nota from korva_ven.tp tp, korva_ven.extra e, korva_fin.id id"
                      " where tp.c = id.c(+) and id.descricao = e.descricao(+) order by tp.c")),
            (Rows { { "1", "r" }, { "2", "NULL" }, { "3", "NULL" } }));
    }

    TEST_F(OuterJoin, OracleErrors)
    {
        // Each WHERE fragment is paired with the code its message must start with: a mark under OR
        // or IN, marks on both sides, a marked column against a sub-query, and two tables marked
        // toward each other.
        const struct {
            const char* where;
            const char* code;
        } cases[] = {
            { "tp.c = id.c(+) or tp.c = 1", "ORA-01719" },
            { "id.c(+) in (1, 2)", "ORA-01719" },
            { "tp.c(+) = id.c(+)", "ORA-01468" },
            { "id.c(+) = (select max(c) from korva_ven.tp)", "ORA-01799" },
            { "tp.c = id.c(+) and id.c = tp.c(+)", "ORA-01416" },
        };
        for (const auto& c : cases) {
            try {
                query(QStringLiteral("select 1 from korva_ven.tp tp, korva_fin.id id where %1")
                          .arg(QLatin1String(c.where)));
                // Reaching this line means the statement ran, which counts as a failure.
                ADD_FAILURE() << "no error for " << c.where;
            } catch (const db::EDatabaseError& e) {
                EXPECT_TRUE(e.message().startsWith(QLatin1String(c.code)))
                    << c.where << " -> " << e.message().toStdString();
            }
        }
    }

    // Found by fuzzing: the mark written hard against the next word joined "c" and "r" into the
    // column name CR. The words stay apart, so the statement is refused as written.
    TEST_F(OuterJoin, AMarkNeverJoinsTheWordsAroundIt)
    {
        try {
            query(QStringLiteral("select 1 from korva_fin.id id, korva_ven.tp tp where id.c (+)r = tp.c"));
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            // Any error passes, as long as its message does not name the fused column.
            EXPECT_FALSE(e.message().contains(QLatin1String("ID.CR"), Qt::CaseInsensitive)) << e.message().toStdString();
        }
    }

} // namespace
} // namespace dialect_test
