// What Oracle refuses is refused, with Oracle's number, before SQLite can answer something
// else: select lists that are no list of columns, and grouped selects with a column that
// belongs to no group. What Oracle takes in the same places still runs.
#include "DialectFixture.h"

namespace dialect_test {
namespace {

    class Refusals : public DialectFixture {
    protected:
        void SetUp() override
        {
            DialectFixture::SetUp();
            exec(QStringLiteral("CREATE TABLE KORVA_VEN.ITEM(CODIGO NUMBER, GRUPO VARCHAR2(10), PRECO NUMBER(12,2))"));
            exec(QStringLiteral("INSERT INTO KORVA_VEN.ITEM VALUES (1, 'a', 10), (2, 'b', 20), (3, 'a', 5)"));
        }
    };

    TEST_F(Refusals, WhatOracleRefusesCarriesItsNumber)
    {
        const struct {
            const char* statement;
            const char* error; // the message starts with it
        } cases[] = {
            // a column neither grouped nor aggregated; SQLite answers with any row's value
            { "SELECT grupo, codigo, COUNT(*) FROM korva_ven.item GROUP BY grupo",
                "ORA-00979: not a GROUP BY expression (codigo)" },
            { "SELECT grupo || codigo FROM korva_ven.item GROUP BY grupo", "ORA-00979: not a GROUP BY expression (codigo)" },
            { "SELECT i.codigo, SUM(preco) FROM korva_ven.item i GROUP BY grupo", "ORA-00979: not a GROUP BY expression (i.codigo)" },
            { "SELECT * FROM korva_ven.item GROUP BY codigo", "ORA-00979: not a GROUP BY expression (*)" },
            { "SELECT ROWNUM, COUNT(*) FROM korva_ven.item GROUP BY grupo", "ORA-00979: not a GROUP BY expression (ROWNUM)" },
            { "SELECT UPPER(grupo), COUNT(*) FROM korva_ven.item GROUP BY LOWER(grupo)", "ORA-00979: not a GROUP BY expression (grupo)" },
            // an aggregate beside a bare column, without GROUP BY
            { "SELECT codigo, COUNT(*) FROM korva_ven.item", "ORA-00937: not a single-group group function (codigo)" },
            { "SELECT ROWNUM, MAX(preco) FROM korva_ven.item", "ORA-00937: not a single-group group function (ROWNUM)" },
            { "SELECT NVL(grupo, 'x') || MAX(preco) FROM korva_ven.item", "ORA-00937: not a single-group group function (grupo)" },
            // no list of columns followed by FROM
            { "SELECT * FRM korva_ven.item", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT 'a' = 'a' FROM DUAL", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT codigo IS NULL FROM korva_ven.item", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT codigo > 1 x FROM korva_ven.item", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT i.* x FROM korva_ven.item i", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT 1", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT (SELECT 1) FROM DUAL", "ORA-00923: FROM keyword not found where expected" },
            // a condition missing an operand beside ROWNUM, as without it: never a dropped gap
            { "SELECT codigo FROM korva_ven.item WHERE ROWNUM < 3 AND",
                "ORA-00936: missing expression at the end of the statement, after \"AND\" (line 1, column 52)" },
            { "SELECT codigo FROM korva_ven.item WHERE ROWNUM < 3 OR",
                "ORA-00936: missing expression at the end of the statement, after \"OR\" (line 1, column 52)" },
            { "SELECT codigo FROM korva_ven.item WHERE ROWNUM < 3 AND AND codigo = 1",
                "ORA-00936: missing expression near \"AND\" (line 1, column 56)" },
            { "SELECT codigo FROM korva_ven.item WHERE AND ROWNUM < 3",
                "ORA-00936: missing expression near \"AND\" (line 1, column 41)" },
            { "SELECT codigo FROM korva_ven.item WHERE ROWNUM < 3 AND NOT",
                "ORA-00936: missing expression at the end of the statement, after \"NOT\" (line 1, column 56)" },
            { "SELECT codigo FROM korva_ven.item WHERE ROWNUM <",
                "ORA-00936: missing expression at the end of the statement, after \"<\" (line 1, column 48)" },
            { "SELECT codigo FROM korva_ven.item WHERE ROWNUM < 3 AND ORDER BY codigo",
                "ORA-00936: missing expression near \"ORDER\" (line 1, column 56)" },
            { "SELECT * FROM (SELECT codigo FROM korva_ven.item WHERE ROWNUM < 3 AND)",
                "ORA-00936: missing expression near \")\" (line 1, column 70)" },
            { "SELECT codigo FROM korva_ven.item WHERE codigo > 0 AND (ROWNUM < 3 AND)",
                "ORA-00936: missing expression near \")\" (line 1, column 71)" },
            // ROWNUM in HAVING belongs to no group
            { "SELECT COUNT(*) FROM korva_ven.item HAVING ROWNUM < 3", "ORA-00979: not a GROUP BY expression (ROWNUM)" },
            { "SELECT grupo FROM korva_ven.item GROUP BY grupo HAVING COUNT(*) > 0 AND (ROWNUM < 3)",
                "ORA-00979: not a GROUP BY expression (ROWNUM)" },
            // HAVING tests groups: a column the GROUP BY does not group belongs to none
            { "SELECT grupo FROM korva_ven.item GROUP BY grupo HAVING codigo > 1",
                "ORA-00979: not a GROUP BY expression (codigo)" },
            { "SELECT grupo, COUNT(*) FROM korva_ven.item i GROUP BY grupo HAVING COUNT(*) > 1 OR (i.preco > 5)",
                "ORA-00979: not a GROUP BY expression (i.preco)" },
            { "SELECT grupo FROM korva_ven.item HAVING codigo > 1 GROUP BY grupo",
                "ORA-00979: not a GROUP BY expression (codigo)" },
        };
        for (const auto& c : cases)
            EXPECT_TRUE(errorOf(QLatin1String(c.statement)).startsWith(QLatin1String(c.error)))
                << c.statement << " -> " << errorOf(QLatin1String(c.statement)).toStdString();
    }

    TEST_F(Refusals, WhatOracleTakesInAGroupedSelectRuns)
    {
        const struct {
            const char* statement;
            Rows rows;
        } cases[] = {
            { "SELECT grupo, COUNT(*), SUM(preco) FROM korva_ven.item GROUP BY grupo ORDER BY grupo",
                { { "a", "2", "15" }, { "b", "1", "20" } } },
            // grouped by an expression, the column qualified or not, under an alias
            { "SELECT UPPER(grupo) g, MAX(preco) + 1 FROM korva_ven.item GROUP BY upper( grupo ) ORDER BY 1",
                { { "A", "11" }, { "B", "21" } } },
            { "SELECT i.grupo FROM korva_ven.item i GROUP BY grupo ORDER BY 1", { { "a" }, { "b" } } },
            // constants, parameters' kin and the session's values need no group
            { "SELECT COUNT(*), 'x', NULL, SYSDATE - SYSDATE, DATE '2024-01-01' FROM korva_ven.item",
                { { "3", "x", "NULL", "0", "2024-01-01 00:00:00" } } },
            { "SELECT CASE WHEN grupo = 'a' THEN 'A' END, COUNT(DISTINCT codigo) FROM korva_ven.item GROUP BY grupo "
              "ORDER BY 2 DESC",
                { { "A", "2" }, { "NULL", "1" } } },
            // a sub-query's columns are its own, and an outer query's column is a constant in it
            { "SELECT codigo, (SELECT COUNT(*) FROM korva_ven.item o WHERE o.grupo = i.grupo) FROM korva_ven.item i "
              "ORDER BY codigo",
                { { "1", "2" }, { "2", "1" }, { "3", "2" } } },
            { "SELECT (SELECT i.codigo + COUNT(*) FROM korva_ven.item o) FROM korva_ven.item i WHERE codigo = 1",
                { { "4" } } },
            // HAVING on aggregates and grouped columns, with conditions of every kind and a sub-query
            { "SELECT grupo, COUNT(*) FROM korva_ven.item i GROUP BY grupo HAVING COUNT(*) > 1 AND grupo IS NOT NULL "
              "AND grupo BETWEEN 'a' AND 'z' AND UPPER(grupo) IN ('A', 'B') AND grupo LIKE 'a%' AND NOT SUM(preco) < 0 "
              "AND EXISTS (SELECT 1 FROM korva_ven.item o WHERE o.grupo = i.grupo AND o.codigo > 2)",
                { { "a", "2" } } },
            // HAVING written before its GROUP BY, as Oracle takes it too
            { "SELECT grupo, COUNT(*) FROM korva_ven.item HAVING COUNT(*) > 1 GROUP BY grupo ORDER BY grupo",
                { { "a", "2" } } },
            { "SELECT n FROM (SELECT grupo n FROM korva_ven.item\nHAVING MIN(preco) >= 10\nGROUP BY grupo) ORDER BY n",
                { { "b" } } },
            // ROWNUM inside an aggregate of HAVING counts the rows of the group
            { "SELECT COUNT(*) FROM korva_ven.item HAVING MAX(ROWNUM) = 3", { { "3" } } },
            // an analytic function groups nothing
            { "SELECT codigo, SUM(preco) OVER (PARTITION BY grupo) FROM korva_ven.item ORDER BY codigo",
                { { "1", "15" }, { "2", "20" }, { "3", "15" } } },
        };
        for (const auto& c : cases) {
            try {
                EXPECT_EQ(query(QLatin1String(c.statement)), c.rows) << c.statement;
            } catch (const db::EDatabaseError& e) {
                ADD_FAILURE() << c.statement << " -> " << e.message().toStdString();
            }
        }
    }

} // namespace
} // namespace dialect_test
