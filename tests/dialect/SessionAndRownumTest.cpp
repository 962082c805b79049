// Everyday Oracle beyond single expressions: ROWNUM numbering rows before the sort,
// ALTER SESSION's NLS settings, and sums that keep the decimal total.
#include "DialectFixture.h"

namespace dialect_test {
namespace {

    // Every test here works on five KORVA_VEN.ITEM rows inserted in code order 1 to 5, with names
    // in mixed case and accents that no sort keeps in that order. So a row's ROWNUM (its place as
    // read) and its place after ORDER BY can be told apart in each result.
    class Items : public DialectFixture {
    protected:
        // The base SetUp runs before the table is created, so every test of this fixture starts
        // from the same five rows.
        void SetUp() override
        {
            DialectFixture::SetUp();
            // Stored out of name order, so a sort is visible.
            exec(QStringLiteral("CREATE TABLE KORVA_VEN.ITEM(CODIGO NUMBER, NOME VARCHAR2(20), PRECO NUMBER(12,2), "
                                "CADASTRO DATE)"));
            // Dates are given as 'YYYY-MM-DD HH:MI:SS' text, and only rows 1 and 2 have one. Row
            // 1's date is the one the NLS_DATE_FORMAT test prints as 05/01/2024.
            exec(QStringLiteral("INSERT INTO KORVA_VEN.ITEM VALUES (1, 'Queijo', 12.15, '2024-01-05 00:00:00'), "
                                "(2, 'arroz', 0.1, '2024-02-10 08:00:00'), (3, 'Água', 27.87, NULL), "
                                "(4, 'Banana', 0.2, NULL), (5, 'Café', 5, NULL)"));
        }

        // Each row's values joined by '|'.
        QStringList lines(const QString& sql, const Binds& binds = {})
        {
            // An empty result gives an empty list, so a query that returns nothing compares equal
            // to QStringList().
            QStringList out;
            for (const QStringList& row : query(sql, binds))
                out << row.join(QLatin1Char('|'));
            return out;
        }

        // The value of `expression` evaluated FROM DUAL.
        void expectValue(const char* expression, const char* expected)
        {
            // The expression is streamed into the failure message, so a failing case inside a
            // table-driven loop names itself.
            EXPECT_EQ(
                value(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(expression))).toStdString(),
                std::string(expected))
                << expression;
        }
    };

    // Each case checks that ROWNUM is given only to a row that passed, and that it counts from 1
    // again after a failure. For ROWNUM <> 3, rows 1 and 2 take numbers 1 and 2. Row 3 takes 3 and
    // fails, so row 4 is offered 3 again and fails too, and so on: only codes 1 and 2 come back.
    TEST_F(Items, RownumKeepsTheFirstRowsAsOracleCountsThem)
    {
        // where is pasted after WHERE, binds go to the query, codes are the expected CODIGO values
        // in read order, and why is printed when a case fails.
        const struct {
            const char* where;
            Binds binds;
            QStringList codes;
            const char* why;
        } cases[] = {
            { "ROWNUM <= 2", {}, { "1", "2" }, "the first two rows" },
            { "ROWNUM < 2", {}, { "1" }, "below two: one row" },
            { "ROWNUM = 1", {}, { "1" }, "the first row" },
            { "ROWNUM = 2", {}, {}, "the second row never gets number 2: the first failed" },
            { "ROWNUM > 1", {}, {}, "the first row fails, and so does each after it" },
            { "ROWNUM >= 1", {}, { "1", "2", "3", "4", "5" }, "every row" },
            { "ROWNUM <> 3", {}, { "1", "2" }, "stops at the third" },
            { "codigo > 1 AND ROWNUM <= 2", {}, { "2", "3" }, "counted after the other conditions" },
            { "ROWNUM <= :n AND codigo BETWEEN 2 AND 5", { { "n", "3" } }, { "2", "3", "4" },
                "a parameter, and the AND of BETWEEN is no conjunction" },
            { "3 > ROWNUM", {}, { "1", "2" }, "written the other way round" },
            { "ROWNUM <= NULL", {}, {}, "NULL lets nothing through" },
            { "(ROWNUM <= 2)", {}, { "1", "2" }, "in parentheses" },
            { "codigo > 1 AND (ROWNUM <= 2 AND codigo < 5)", {}, { "2", "3" }, "in a parenthesised conjunction" },
        };
        for (const auto& c : cases) {
            QStringList codes;
            // For "codigo > 1 AND ROWNUM <= 2", row 1 is dropped by the other condition first. Row
            // 2 then gets number 1 and row 3 gets number 2, so the result is 2 and 3, not 2 alone.
            for (const QStringList& row :
                query(QStringLiteral("SELECT codigo FROM korva_ven.item WHERE %1").arg(QLatin1String(c.where)), c.binds))
                codes << row.at(0);
            // The WHERE text and the reason are both reported, so one failing case does not hide
            // behind the loop.
            EXPECT_EQ(codes, c.codes) << c.where << ": " << c.why;
        }
    }

    // Numbers are given in read order and the sort happens afterwards. Água was read third, so it
    // keeps 3 even though it sorts first. A ROWNUM <= 3 filter keeps codes 1 to 3 (Queijo, arroz,
    // Água) and only then sorts them. In the top-N form, the inner ORDER BY preco DESC puts Água
    // (27.87) and Queijo (12.15) first, so they get 1 and 2.
    TEST_F(Items, RownumNumbersRowsBeforeTheSort)
    {
        // In the select list: the numbers of the rows as read, then sorted by name.
        EXPECT_EQ(lines(QStringLiteral("SELECT ROWNUM, nome FROM korva_ven.item ORDER BY nome")),
            QStringList({ "3|Água", "2|arroz", "4|Banana", "5|Café", "1|Queijo" }));
        // The pseudo-column is reported as ROWNUM, and the unquoted nome as NOME. In the later
        // checks, codigo > 1 leaves four rows numbered 1 to 4: SUM is 10 and MAX is 4. The query
        // is run twice to show that numbering starts again at 1 on each execution.
        EXPECT_EQ(columnNames(QStringLiteral("SELECT ROWNUM, nome FROM korva_ven.item")),
            QStringList({ "ROWNUM", "NOME" }));
        // A limit before ORDER BY takes the first rows read, then sorts them.
        EXPECT_EQ(lines(QStringLiteral("SELECT nome FROM korva_ven.item i WHERE ROWNUM <= 3 ORDER BY i.nome")),
            QStringList({ "Água", "arroz", "Queijo" }));
        // The top-N idiom: sorted in a sub-query, the first rows of the sorted list.
        EXPECT_EQ(lines(QStringLiteral(
                      "SELECT ROWNUM, nome FROM (SELECT nome FROM korva_ven.item ORDER BY preco DESC) WHERE ROWNUM <= 2")),
            QStringList({ "1|Água", "2|Queijo" }));
        // An aggregate counts the rows ROWNUM let through.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM korva_ven.item WHERE ROWNUM <= 3")), QStringLiteral("3"));
        // Inside an aggregate: the numbers of the rows it sees, numbered afresh each time.
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(lines(QStringLiteral("SELECT SUM(ROWNUM), MAX(ROWNUM) FROM korva_ven.item WHERE codigo > 1")),
                QStringList({ "10|4" }));
        // ROWNUM of a query numbers each row once, also in an expression.
        EXPECT_EQ(lines(QStringLiteral("SELECT ROWNUM * 10 FROM korva_ven.item WHERE ROWNUM < 3")),
            QStringList({ "10", "20" }));
    }

    // Each query puts ROWNUM where a plain limit on the first rows cannot express it. Refusals are
    // checked either by the quoted condition text or by the ORA-00900 prefix.
    TEST_F(Items, RownumWhereItCannotBeTranslatedNamesTheCondition)
    {
        // Under OR, ROWNUM <= 2 does not hold for every returned row, so the error quotes the
        // condition up to the OR.
        EXPECT_TRUE(errorOf(QStringLiteral("SELECT 1 FROM korva_ven.item WHERE ROWNUM <= 2 OR codigo = 3"))
                        .contains(QLatin1String("ROWNUM <= 2 OR")));
        // Inside MOD, ROWNUM feeds a computed value rather than a bound on the row count, and the
        // error quotes the whole comparison.
        EXPECT_TRUE(errorOf(QStringLiteral("SELECT 1 FROM korva_ven.item WHERE MOD(ROWNUM, 2) = 0"))
                        .contains(QLatin1String("MOD(ROWNUM, 2) = 0")));
        // A two-table join with a ROWNUM limit and ORDER BY is refused outright.
        EXPECT_TRUE(errorOf(QStringLiteral("SELECT a.codigo FROM korva_ven.item a, korva_ven.item b WHERE ROWNUM <= 2 "
                                           "ORDER BY 1"))
                        .startsWith(QLatin1String("ORA-00900")));
        // A ROWNUM condition under OR: its conjunctions do not each hold for the rows.
        EXPECT_TRUE(errorOf(QStringLiteral("SELECT 1 FROM korva_ven.item WHERE ROWNUM <= 2 AND codigo = 4 OR codigo = 5"))
                        .startsWith(QLatin1String("ORA-00900")));
        // Per-group ROWNUM inside SUM with GROUP BY is refused, unlike the ungrouped SUM(ROWNUM)
        // that works in the previous test.
        EXPECT_TRUE(errorOf(QStringLiteral("SELECT nome, SUM(ROWNUM) FROM korva_ven.item GROUP BY nome"))
                        .startsWith(QLatin1String("ORA-00900")));
    }

    // One ALTER SESSION may carry several settings, and each of them takes effect.
    TEST_F(Items, AlterSessionSetsWhatTheDialectHas)
    {
        // The statement is run through query even though it returns no rows. Both settings in it
        // apply.
        query(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY' NLS_NUMERIC_CHARACTERS = ',.'"));
        // Row 1 holds 2024-01-05, so with DD/MM/YYYY it prints as 05/01/2024.
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(cadastro) FROM korva_ven.item WHERE codigo = 1")),
            QStringLiteral("05/01/2024"));
        // TO_DATE reads '10/02/2024' with the session format (day first), and the value comes back
        // in the stored 'YYYY-MM-DD HH:MI:SS' form.
        EXPECT_EQ(value(QStringLiteral("SELECT TO_DATE('10/02/2024') FROM DUAL")), QStringLiteral("2024-02-10 00:00:00"));
        // With ',.' the D element prints ',' and G prints '.', so 1234.5 becomes 1.234,50.
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(1234.5, 'FM9G999D00') FROM DUAL")), QStringLiteral("1.234,50"));
        EXPECT_EQ(value(QStringLiteral("SELECT TO_NUMBER('1.234,5', '9G999D9') FROM DUAL")), QStringLiteral("1234.5"));
        // Literal '.' and ',' in a model stay themselves.
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(1234.5, 'FM9,999.00') FROM DUAL")), QStringLiteral("1,234.50"));

        // The default sort ignores case and accents: Água sorts with the other A words before
        // arroz, and Café sorts after Banana.
        const QStringList linguistic { "Água", "arroz", "Banana", "Café", "Queijo" };
        EXPECT_EQ(lines(QStringLiteral("SELECT nome FROM korva_ven.item ORDER BY nome")), linguistic);
        // A binary sort compares code values. Capitals come before lower case, and the accented
        // Água comes after arroz.
        query(QStringLiteral("alter session set nls_sort = binary"));
        EXPECT_EQ(lines(QStringLiteral("SELECT nome FROM korva_ven.item ORDER BY nome")),
            QStringList({ "Banana", "Café", "Queijo", "arroz", "Água" }));
        // In one statement, the explicit NLS_SORT is kept even though AMERICAN alone would switch
        // the sort to binary.
        query(QStringLiteral("ALTER SESSION SET NLS_SORT = WEST_EUROPEAN NLS_LANGUAGE = AMERICAN"));
        EXPECT_EQ(lines(QStringLiteral("SELECT nome FROM korva_ven.item ORDER BY nome")), linguistic)
            << "a sort the statement names wins over the language's default";
    }

    // Setting a language by itself replaces an earlier WEST_EUROPEAN sort with binary. The
    // language name is matched whatever its case.
    TEST_F(Items, ALanguageBringsItsDefaultSort)
    {
        const QStringList binary { "Banana", "Café", "Queijo", "arroz", "Água" };
        for (const char* language : { "AMERICAN", "english" }) {
            // The sort is reset to WEST_EUROPEAN before each language, so each iteration checks
            // the switch again rather than the state left by the previous one.
            query(QStringLiteral("ALTER SESSION SET NLS_SORT = WEST_EUROPEAN"));
            query(QStringLiteral("ALTER SESSION SET NLS_LANGUAGE = %1").arg(QLatin1String(language)));
            EXPECT_EQ(lines(QStringLiteral("SELECT nome FROM korva_ven.item ORDER BY nome")), binary)
                << language;
        }
        // The date language alone leaves the sort as it is.
        query(QStringLiteral("ALTER SESSION SET NLS_SORT = WEST_EUROPEAN NLS_DATE_LANGUAGE = AMERICAN"));
        // The fixture's session state is read directly. binarySort stays false because only the
        // date language was named besides the sort.
        EXPECT_FALSE(session.binarySort);
    }

    // Each statement pairs an acceptable setting with a refused one, in either order. The checks
    // show that none of them is kept.
    TEST_F(Items, AnAlterSessionThatFailsOnOneSettingChangesNone)
    {
        // The refused values are a FRENCH sort, the 'QQX' format, ',,' as numeric characters and
        // PORTUGUESE as date language.
        const char* statements[] = {
            "ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY' NLS_SORT = FRENCH",
            "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.' NLS_DATE_FORMAT = 'QQX'",
            "ALTER SESSION SET NLS_LANGUAGE = AMERICAN NLS_NUMERIC_CHARACTERS = ',,'",
            "ALTER SESSION SET NLS_SORT = BINARY NLS_DATE_LANGUAGE = PORTUGUESE",
        };
        for (const char* statement : statements) {
            EXPECT_TRUE(errorOf(QLatin1String(statement)).startsWith(QLatin1String("ORA-"))) << statement;
            // An empty dateFormat, '.' as decimalSign and binarySort false are the values the
            // session holds before any ALTER SESSION succeeds.
            EXPECT_TRUE(session.dateFormat.isEmpty()) << statement;
            EXPECT_EQ(session.decimalSign, QLatin1Char('.')) << statement;
            EXPECT_FALSE(session.binarySort) << statement;
        }
    }

    TEST_F(Items, DateFunctionsReadTextWithTheSessionDateFormat)
    {
        query(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-RR'"));
        // With DD-MON-RR, text arguments of the date functions are read in that format. ADD_MONTHS
        // from 31 January lands on the last day of February, which is 29 in 2024.
        // MONTHS_BETWEEN('02-FEB-95', '01-JAN-95') is one whole month plus 1/31, which gives
        // 1.03225806451613.
        const struct {
            const char* expression;
            const char* expected;
        } cases[] = {
            { "NEXT_DAY('02-FEB-01', 'TUESDAY')", "2001-02-06 00:00:00" },
            { "NEXT_DAY('02-FEB-2001', 'TUESDAY')", "2001-02-06 00:00:00" }, // RR reads four digits too
            { "ADD_MONTHS('31-JAN-24', 1)", "2024-02-29 00:00:00" },
            { "LAST_DAY('15-FEB-24')", "2024-02-29 00:00:00" },
            { "MONTHS_BETWEEN('02-FEB-95', '01-JAN-95')", "1.03225806451613" },
            { "ADD_MONTHS('2024-01-31', 1)", "2024-02-29 00:00:00" }, // the stored form is still read
            { "TO_CHAR(TO_DATE('27-OCT-98'), 'YYYY-MM-DD')", "1998-10-27" },
        };
        // Each case is evaluated FROM DUAL and compared as text.
        for (const auto& c : cases)
            expectValue(c.expression, c.expected);
    }

    // After ',.', every implicit and explicit text-to-number conversion reads ',' as the decimal
    // sign.
    TEST_F(Items, NumericCharactersReachEveryConversionOfText)
    {
        query(QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'"));
        // '0,3' / '0,1' must give exactly 3. The sub-query finds code 1 because '12,15' reads as
        // 12.15.
        const struct {
            const char* expression;
            const char* expected;
        } cases[] = {
            { "TO_NUMBER('1234,5')", "1234.5" },
            { "'1,5' + 1", "2.5" },
            { "'0,3' / '0,1'", "3" },
            { "MOD('5,5', 1)", "0.5" },
            { "(SELECT codigo FROM korva_ven.item WHERE preco = '12,15')", "1" },
            { "TO_NUMBER('1.234,5', '9G999D9')", "1234.5" },
        };
        for (const auto& c : cases)
            expectValue(c.expression, c.expected);
        // The period is no decimal sign any more.
        EXPECT_TRUE(errorOf(QStringLiteral("SELECT TO_NUMBER('1.5') FROM DUAL"))
                        .startsWith(QLatin1String("ORA-01722")));
        // Once ',' is the decimal sign, '1.5' is no longer a number and fails with ORA-01722, just
        // as TO_NUMBER('1.5') does above.
        EXPECT_TRUE(
            errorOf(QStringLiteral("SELECT '1.5' + 1 FROM DUAL")).startsWith(QLatin1String("ORA-01722")));
    }

    // Each refused statement must give the expected ORA code and name the setting. Unsupported
    // parameters or values give ORA-02248, ',,' gives ORA-12705, a bad date model gives ORA-01821,
    // and a setting without a value gives ORA-00922.
    TEST_F(Items, AlterSessionRefusesWhatItCannotHonourNamingIt)
    {
        const struct {
            const char* statement;
            const char* start;
            const char* named;
        } cases[] = {
            { "ALTER SESSION SET NLS_LANGUAGE = 'BRAZILIAN PORTUGUESE'", "ORA-02248", "NLS_LANGUAGE" },
            { "ALTER SESSION SET NLS_SORT = FRENCH", "ORA-02248", "NLS_SORT" },
            { "ALTER SESSION SET NLS_DATE_LANGUAGE = 'BRAZILIAN PORTUGUESE'", "ORA-02248",
                "NLS_DATE_LANGUAGE" },
            { "ALTER SESSION SET NLS_TERRITORY = BRAZIL", "ORA-02248", "NLS_TERRITORY" },
            { "ALTER SESSION SET CURRENT_SCHEMA = korva_ven", "ORA-02248", "CURRENT_SCHEMA" },
            { "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',,'", "ORA-12705", "NLS_NUMERIC_CHARACTERS" },
            { "ALTER SESSION SET NLS_DATE_FORMAT = 'QQX'", "ORA-01821", "NLS_DATE_FORMAT" },
            { "ALTER SESSION SET NLS_DATE_FORMAT", "ORA-00922", "NLS_DATE_FORMAT" },
        };
        for (const auto& c : cases) {
            const QString error = errorOf(QLatin1String(c.statement));
            // The actual error text is printed beside the statement when the check fails.
            EXPECT_TRUE(error.startsWith(QLatin1String(c.start))) << c.statement << " -> " << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.statement << " -> " << error.toStdString();
        }
        // A refused setting changes nothing.
        EXPECT_TRUE(session.dateFormat.isEmpty());
        // After all eight refusals, the date format and the decimal sign still hold their starting
        // values.
        EXPECT_EQ(session.decimalSign, QLatin1Char('.'));
    }

    // SUM must produce the exact decimal total rather than an accumulated binary one.
    TEST_F(Items, SumsKeepTheDecimalTotal)
    {
        // 0.1 added 1,000 times drifts to 99.9999999999986 in plain doubles.
        exec(QStringLiteral("CREATE TABLE KORVA_VEN.CENTAVO(V NUMBER)"));
        // The recursive CTE yields i from 1 to 1000 and stops when i reaches 1000, so exactly 1000
        // rows of 0.1 are inserted.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                            "INSERT INTO KORVA_VEN.CENTAVO SELECT 0.1 FROM n"));
        // The NULL is skipped by SUM. The 1000 rows of 0.1 make 100, and 100 + 9860530.09 gives
        // 9860630.09.
        exec(QStringLiteral("INSERT INTO KORVA_VEN.CENTAVO VALUES (9860530.09), (NULL)"));
        EXPECT_EQ(value(QStringLiteral("SELECT SUM(v) FROM korva_ven.centavo")), QStringLiteral("9860630.09"));
        // v < 1 keeps the 1000 rows of 0.1 and drops the NULL. TO_CHAR prints the total as 100,
        // with no decimal part.
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(SUM(v)) FROM korva_ven.centavo WHERE v < 1")),
            QStringLiteral("100"));
        EXPECT_EQ(value(QStringLiteral("SELECT AVG(v) FROM korva_ven.centavo WHERE v < 1")), QStringLiteral("0.1"));
        // Integers stay integers; no value gives NULL; a window sum moves its frame.
        EXPECT_EQ(value(QStringLiteral("SELECT SUM(codigo) FROM korva_ven.item")), QStringLiteral("15"));
        // A SUM over no rows is NULL, which value() returns as the text NULL.
        EXPECT_EQ(value(QStringLiteral("SELECT SUM(preco) FROM korva_ven.item WHERE codigo > 9")), QStringLiteral("NULL"));
        // Each row adds its own price to the previous row's price, in code order: 12.15;
        // 12.15+0.1=12.25; 0.1+27.87=27.97; 27.87+0.2=28.07; 0.2+5=5.2.
        EXPECT_EQ(lines(QStringLiteral("SELECT SUM(preco) OVER (ORDER BY codigo ROWS BETWEEN 1 PRECEDING AND CURRENT "
                                       "ROW) FROM korva_ven.item")),
            QStringList({ "12.15", "12.25", "27.97", "28.07", "5.2" }));
    }

} // namespace
} // namespace dialect_test
