// The emulated Oracle functions, each case an expression evaluated FROM DUAL.
#include "DialectFixture.h"

namespace dialect_test {
namespace {

    struct ExprCase {
        const char* expression;
        const char* expected; // text of the single value, "NULL" for NULL
    };

    class OracleExpressions : public DialectFixture, public ::testing::WithParamInterface<ExprCase> { };

    TEST_P(OracleExpressions, EvaluateAsOracle)
    {
        const ExprCase& c = GetParam();
        EXPECT_EQ(
            value(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expression))).toStdString(),
            std::string(c.expected))
            << c.expression;
    }

    INSTANTIATE_TEST_SUITE_P(Functions, OracleExpressions,
        ::testing::Values(
            // NVL: Oracle's empty text is NULL
            ExprCase { "NVL(NULL, 'x')", "x" }, ExprCase { "NVL('a', 'x')", "a" },
            ExprCase { "NVL('', 0)", "0" },
            // TO_CHAR of numbers: blank for the sign, zero fill, overflow, FM, groups, rounding half away
            // from zero
            ExprCase { "'['||TO_CHAR(1, '09')||']'", "[ 01]" }, ExprCase { "TO_CHAR(-1, '09')", "-01" },
            ExprCase { "TO_CHAR(100, '09')", "###" }, ExprCase { "TO_CHAR(1, 'FM09')", "01" },
            ExprCase { "TO_CHAR(1234.5, 'FM9G999D00')", "1,234.50" },
            ExprCase { "TO_CHAR(-1234.567, '9,999.99')", "-1,234.57" },
            ExprCase { "TO_CHAR(2.5, 'FM9')", "3" }, ExprCase { "TO_CHAR(-2.5, 'FM9')", "-3" },
            ExprCase { "'['||TO_CHAR(0.5, '9.99')||']'", "[  .50]" },
            ExprCase { "'['||TO_CHAR(0, '999')||']'", "[   0]" }, ExprCase { "TO_CHAR(5, 'S9')", "+5" },
            ExprCase { "TO_CHAR(-5, '9MI')", "5-" }, ExprCase { "TO_CHAR(1.5, 'FM9.99')", "1.5" },
            // TO_CHAR without a format: Oracle's text form of numbers
            ExprCase { "TO_CHAR(0.5)", ".5" }, ExprCase { "TO_CHAR(-0.5)", "-.5" },
            ExprCase { "TO_CHAR(1.0)", "1" }, ExprCase { "TO_CHAR(0.1 + 0.2)", ".3" },
            ExprCase { "TO_CHAR(NULL)", "NULL" },
            // TO_CHAR of dates
            ExprCase { "TO_CHAR('2024-01-05 10:11:12', 'DD/MM/YYYY')", "05/01/2024" },
            ExprCase { "TO_CHAR('2024-01-05 15:11:12', 'YYYY-MM-DD HH24:MI:SS')", "2024-01-05 15:11:12" },
            ExprCase { "TO_CHAR('2024-01-05 15:11:12', 'HH:MI PM Mon DY')", "03:11 PM Jan FRI" },
            ExprCase { "TO_CHAR('2024-01-05 15:11:12', 'FMDD \"de\" MONTH')", "5 de JANUARY" },
            // TO_NUMBER and TO_DATE
            ExprCase { "TO_NUMBER(' 12.50 ')", "12.5" },
            ExprCase { "TO_NUMBER('1,234.5', '9G999D9')", "1234.5" },
            ExprCase { "TO_DATE('05/01/2024', 'DD/MM/YYYY')", "2024-01-05 00:00:00" },
            ExprCase { "TO_DATE('2024-01-05')", "2024-01-05 00:00:00" },
            ExprCase { "TO_DATE('5-jan-24 1:02:03 pm', 'DD-MON-RR HH:MI:SS AM')", "2024-01-05 13:02:03" },
            // TRUNC and ROUND on numbers and dates
            ExprCase { "TRUNC(-1.7)", "-1" }, ExprCase { "TRUNC(1.789, 2)", "1.78" },
            ExprCase { "TRUNC(1234, -2)", "1200" }, ExprCase { "ROUND(1.005, 2)", "1.01" },
            ExprCase { "ROUND(-2.5)", "-3" }, ExprCase { "TRUNC(SYSDATE)", "2024-03-15 00:00:00" },
            ExprCase { "TRUNC(SYSDATE, 'MM')", "2024-03-01 00:00:00" },
            ExprCase { "ROUND(SYSDATE)", "2024-03-16 00:00:00" },
            ExprCase { "TRUNC(SYSDATE, 'YYYY')", "2024-01-01 00:00:00" },
            // character functions: NULL for empty results, characters not bytes
            ExprCase { "SUBSTR('ação', 2, 2)", "çã" }, ExprCase { "SUBSTR('abcdef', -2)", "ef" },
            ExprCase { "SUBSTR('abc', 0, 1)", "a" }, ExprCase { "SUBSTR('abc', 5)", "NULL" },
            ExprCase { "SUBSTR('abc', 1, 0)", "NULL" }, ExprCase { "INSTR('banana', 'an')", "2" },
            ExprCase { "INSTR('banana', 'an', 1, 2)", "4" }, ExprCase { "INSTR('banana', 'an', -1)", "4" },
            ExprCase { "INSTR('banana', 'x')", "0" }, ExprCase { "LENGTH('ação')", "4" },
            ExprCase { "LENGTH('')", "NULL" }, ExprCase { "LENGTH(12.5)", "4" },
            ExprCase { "TRIM('  a b  ')", "a b" }, ExprCase { "TRIM('   ')", "NULL" },
            ExprCase { "LTRIM('xxa', 'x')", "a" }, ExprCase { "RTRIM('a  ')||'|'", "a|" },
            ExprCase { "LPAD('7', 3, '0')", "007" }, ExprCase { "RPAD('abcd', 2)", "ab" },
            ExprCase { "LPAD('a', 0)", "NULL" }, ExprCase { "REPLACE('aXbX', 'X')", "ab" },
            ExprCase { "REPLACE('X', 'X', '')", "NULL" }, ExprCase { "REPLACE('abc', NULL, 'z')", "abc" },
            ExprCase { "UPPER('ação é ü')", "AÇÃO É Ü" }, ExprCase { "LOWER('ÁÉÍÓÚÇÃÕ')", "áéíóúçãõ" },
            // || with Oracle's NULL rules and precedence
            ExprCase { "'a'||NULL", "a" }, ExprCase { "NVL(NULL||NULL, 'null')", "null" },
            ExprCase { "1+2||3", "33" }, ExprCase { "'x'||1.0", "x1" }, ExprCase { "'x'||0.5", "x.5" },
            ExprCase { "2*3||4", "64" }, ExprCase { "10-2||1", "81" }, ExprCase { "'a'||'b'||'c'", "abc" },
            ExprCase { "'a' || -1", "a-1" }, ExprCase { "'a' || 9007199254740993", "a9007199254740993" },
            ExprCase { "'ç' || NULL || 'é' || 2.50", "çé2.5" },
            // DECODE: NULL matches NULL, no match gives NULL, first search value's type decides the
            // comparison
            ExprCase { "DECODE(NULL, NULL, 'a', 'b')", "a" },
            ExprCase { "DECODE(3, 1, 'um', 2, 'dois')", "NULL" },
            ExprCase { "DECODE('0', 0, 'a', 'b')", "a" }, ExprCase { "DECODE(0, '0', 'a', 'b')", "a" },
            ExprCase { "DECODE('00', 0, 'a', 'b')", "a" }, ExprCase { "DECODE('00', '0', 'a', 'b')", "b" },
            ExprCase { "DECODE(2, 1, 'x', 2, 'y', 'z')", "y" }, ExprCase { "DECODE(1, 1, 5, '7')", "5" },
            ExprCase { "DECODE(2, 1, 5, '7') + 1", "8" }, ExprCase { "DECODE(2, 1, 'a', 7)", "7" },
            ExprCase { "DECODE(1, 1, 'a', LENGTH(SUBSTR('x', 1, 'bad')))", "a" },
            // SYSDATE and USER come from the session
            ExprCase { "SYSDATE", "2024-03-15 14:30:05" }, ExprCase { "USER", "KORVA" },
            ExprCase { "TRIM(user)", "KORVA" },
            // LIKE is case-sensitive, _ is one character
            ExprCase { "CASE WHEN 'abc' LIKE 'ABC' THEN 1 ELSE 0 END", "0" },
            ExprCase { "CASE WHEN 'á' LIKE '_' THEN 1 ELSE 0 END", "1" },
            ExprCase { "CASE WHEN 'a%b' LIKE 'a\\%%' ESCAPE '\\' THEN 1 ELSE 0 END", "1" },
            // '' is NULL
            ExprCase { "CASE WHEN '' IS NULL THEN 'null' END", "null" },
            // ... also written hard against the next word (found by fuzzing: the NULL put in its
            // place fused with IS into one name)
            ExprCase { "CASE WHEN ''IS NULL THEN 'null' END", "null" },
            // / binds tighter than ||; a later DECODE search value of another type compares in the
            // first one's type; HH/HH12 of 12:30 and 00:30 are 12; no group separator left of the
            // first digit
            ExprCase { "'x' || 6/2", "x3" }, ExprCase { "DECODE(2, 1, 'x', '2', 'y')", "y" },
            ExprCase { "TO_CHAR('2024-01-05 12:30:00', 'HH')", "12" },
            ExprCase { "TO_CHAR('2024-01-05 00:30:00', 'HH12')", "12" },
            ExprCase { "'['||TO_CHAR(5, '9,999.99')||']'", "[     5.00]" },
            // NUMBER division never truncates
            ExprCase { "7/2", "3.5" }, ExprCase { "-7/2", "-3.5" }, ExprCase { "TO_CHAR(1/3)", ".333333333333333" },
            ExprCase { "TO_CHAR(1/3*3)", "1" }, ExprCase { "6/3", "2" }, ExprCase { "'7'/2", "3.5" },
            ExprCase { "NULL/0", "NULL" }, ExprCase { "0.1 + 0.2 - 0.3", "0" }, ExprCase { "'2' * 3", "6" },
            // MOD keeps the dividend's sign and the dividend for 0; REMAINDER rounds the quotient
            ExprCase { "MOD(7, 0)", "7" }, ExprCase { "MOD(-7, 3)", "-1" }, ExprCase { "MOD(7, -3)", "1" },
            ExprCase { "MOD(7.5, 2)", "1.5" }, ExprCase { "REMAINDER(7, 3)", "1" },
            ExprCase { "REMAINDER(8, 3)", "-1" },
            // date arithmetic: days, fractions of a day, date minus date
            ExprCase { "SYSDATE - 1", "2024-03-14 14:30:05" }, ExprCase { "TRUNC(SYSDATE) - 7", "2024-03-08 00:00:00" },
            ExprCase { "TO_DATE('2024-01-31','YYYY-MM-DD') + 1", "2024-02-01 00:00:00" },
            ExprCase { "SYSDATE + 0.5", "2024-03-16 02:30:05" }, ExprCase { "1 + TRUNC(SYSDATE)", "2024-03-16 00:00:00" },
            ExprCase { "SYSDATE + 1/24", "2024-03-15 15:30:05" },
            ExprCase { "TO_DATE('2024-03-01','YYYY-MM-DD') - TO_DATE('2024-02-01','YYYY-MM-DD')", "29" },
            ExprCase { "ROUND(SYSDATE - TRUNC(SYSDATE), 4)", "0.6042" },
            ExprCase { "DATE '2024-01-31' + 1", "2024-02-01 00:00:00" },
            ExprCase { "DATE '0044-03-15' + 1", "0044-03-16 00:00:00" },
            ExprCase { "TRUNC(TO_DATE('0999-12-31 23:59:59', 'YYYY-MM-DD HH24:MI:SS'))", "0999-12-31 00:00:00" },
            // a text meets a number: the text becomes a number
            ExprCase { "CASE WHEN '1' = 1 THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN 1 = ' 1.0 ' THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN 2 IN ('1', '2') THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN '5' BETWEEN 1 AND 10 THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN '10' > 9 THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN SYSDATE > '2024-03-15' THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN TRUNC(SYSDATE) = '15/03/2024' THEN 'y' ELSE 'n' END", "y" },
            // NVL2, GREATEST/LEAST in the first argument's type, CONCAT
            ExprCase { "NVL2(NULL, 1, 2)", "2" }, ExprCase { "NVL2('a', 1, 2)", "1" },
            ExprCase { "GREATEST(1, '3', 2)", "3" }, ExprCase { "GREATEST('10', '9')", "9" },
            ExprCase { "GREATEST(1, NULL)", "NULL" }, ExprCase { "LEAST(3, 1, 2)", "1" },
            ExprCase { "LEAST('b', 'a', 'c')", "a" }, ExprCase { "CONCAT('a', NULL)", "a" },
            ExprCase { "CONCAT(NULL, NULL)", "NULL" }, ExprCase { "CONCAT('a', 1.5)", "a1.5" },
            // month arithmetic keeps month ends
            ExprCase { "ADD_MONTHS(DATE '2024-01-31', 1)", "2024-02-29 00:00:00" },
            ExprCase { "ADD_MONTHS(DATE '2024-02-29', 1)", "2024-03-31 00:00:00" },
            ExprCase { "ADD_MONTHS(DATE '2024-03-15', -14)", "2023-01-15 00:00:00" },
            ExprCase { "ADD_MONTHS(SYSDATE, 1)", "2024-04-15 14:30:05" },
            ExprCase { "LAST_DAY(SYSDATE)", "2024-03-31 14:30:05" },
            ExprCase { "NEXT_DAY(DATE '2024-03-15', 'MONDAY')", "2024-03-18 00:00:00" },
            ExprCase { "NEXT_DAY(DATE '2024-03-15', 'fri')", "2024-03-22 00:00:00" },
            // characters after a valid abbreviation are ignored, as Oracle documents
            ExprCase { "NEXT_DAY(DATE '2024-03-15', 'sunAAA')", "2024-03-17 00:00:00" },
            ExprCase { "NEXT_DAY(DATE '2024-03-15', 'Tuesdays')", "2024-03-19 00:00:00" },
            ExprCase { "MONTHS_BETWEEN(DATE '2024-03-31', DATE '2024-02-29')", "1" },
            ExprCase { "MONTHS_BETWEEN(DATE '2024-02-15', DATE '2024-01-01')", "1.45161290322581" },
            ExprCase { "MONTHS_BETWEEN(DATE '2024-01-01', DATE '2024-03-15')", "-2.45161290322581" },
            ExprCase { "ROUND(MONTHS_BETWEEN(SYSDATE, DATE '2024-03-01'), 4)", "0.4711" },
            // ROUND and TRUNC of dates by unit
            ExprCase { "ROUND(DATE '2024-02-16', 'Q')", "2024-04-01 00:00:00" },
            ExprCase { "ROUND(DATE '2024-02-15', 'Q')", "2024-01-01 00:00:00" },
            ExprCase { "TRUNC(DATE '2024-06-30', 'Q')", "2024-04-01 00:00:00" },
            ExprCase { "ROUND(DATE '2024-03-16', 'MONTH')", "2024-04-01 00:00:00" },
            ExprCase { "ROUND(DATE '2024-03-15', 'MM')", "2024-03-01 00:00:00" },
            ExprCase { "ROUND(DATE '2024-07-01', 'YYYY')", "2025-01-01 00:00:00" },
            ExprCase { "TRUNC(SYSDATE, 'DAY')", "2024-03-10 00:00:00" },
            ExprCase { "ROUND(SYSDATE, 'DAY')", "2024-03-17 00:00:00" },
            ExprCase { "ROUND(DATE '2024-03-12', 'DAY')", "2024-03-10 00:00:00" },
            ExprCase { "TRUNC(SYSDATE, 'IW')", "2024-03-11 00:00:00" },
            ExprCase { "ROUND(SYSDATE, 'HH')", "2024-03-15 15:00:00" },
            ExprCase { "TRUNC(SYSDATE, 'HH24')", "2024-03-15 14:00:00" },
            ExprCase { "ROUND(SYSDATE, 'MI')", "2024-03-15 14:30:00" },
            ExprCase { "ROUND(TO_DATE('2024-12-31 23:59:45', 'YYYY-MM-DD HH24:MI:SS'), 'MI')", "2025-01-01 00:00:00" },
            ExprCase { "ROUND(SYSDATE, 'DD')", "2024-03-16 00:00:00" },
            // TO_DATE: two-digit years in the nearest century, quoted text in the model
            ExprCase { "TO_DATE('05/01/75', 'DD/MM/RR')", "1975-01-05 00:00:00" },
            ExprCase { "TO_DATE('05/01/24', 'DD/MM/RRRR')", "2024-01-05 00:00:00" },
            ExprCase { "TO_DATE('05/01/1975', 'DD/MM/RRRR')", "1975-01-05 00:00:00" },
            ExprCase { "TO_DATE('5 de 01, ano 2024', 'DD \"de\" MM \", ano\" YYYY')", "2024-01-05 00:00:00" }));

    TEST_F(DialectFixture, ErrorsCarryOracleCodes)
    {
        const struct {
            const char* statement;
            const char* code;
        } cases[] = {
            { "SELECT TO_NUMBER('abc') FROM DUAL", "ORA-01722" },
            { "SELECT DECODE('x', 0, 'a', 'b') FROM DUAL", "ORA-01722" }, // compared as numbers
            { "SELECT TO_CHAR(1, 'X9') FROM DUAL", "ORA-01481" },
            { "SELECT TO_CHAR(12, 'DD') FROM DUAL", "ORA-01481" }, // a date model for a number
            { "SELECT TO_DATE('31/02/2024', 'DD/MM/YYYY') FROM DUAL", "ORA-01839" },
            { "SELECT TO_DATE('32/01/2024', 'DD/MM/YYYY') FROM DUAL", "ORA-01847" },
            { "SELECT DATE '2023-02-29' FROM DUAL", "ORA-01839" },
            { "SELECT TO_DATE('5 of 2024', 'DD \"de\" YYYY') FROM DUAL", "ORA-01861" },
            { "SELECT 5/0 FROM DUAL", "ORA-01476" },
            { "SELECT REMAINDER(5, 0) FROM DUAL", "ORA-01476" },
            { "SELECT 'x'/2 FROM DUAL", "ORA-01722" },
            { "SELECT 'abc' + 1 FROM DUAL", "ORA-01722" },
            // text is a number in arithmetic, even when it looks like a date
            { "SELECT '2024-01-31' + 1 FROM DUAL", "ORA-01722" },
            { "SELECT 1 - '2024-01-31 00:00:00' FROM DUAL", "ORA-01722" },
            { "SELECT 'abc' * 1 FROM DUAL", "ORA-01722" },
            { "SELECT 1 FROM DUAL WHERE 'x' = 1", "ORA-01722" },
            { "SELECT 1 FROM DUAL WHERE 2 IN ('1', 'x')", "ORA-01722" },
            { "SELECT SYSDATE + SYSDATE FROM DUAL", "ORA-00975" },
            { "SELECT 1 - SYSDATE FROM DUAL", "ORA-00932" },
            { "SELECT GREATEST(1, 'x') FROM DUAL", "ORA-01722" },
            { "SELECT NEXT_DAY(SYSDATE, 'Segunda') FROM DUAL", "ORA-01846" },
            { "SELECT NEXT_DAY(SYSDATE, 'su') FROM DUAL", "ORA-01846" },
            { "SELECT ROUND(SYSDATE, 'XX') FROM DUAL", "ORA-01899" },
            { "SELECT 'a'q'[b]' FROM DUAL", "ORA-00933" },
            { "SELECT 'a' 'b' FROM DUAL", "ORA-00933" },
            { "SELECT 'a'n'b' FROM DUAL", "ORA-00933" },
            { "SELECT TO_DATE('2024', 'DD/MM/YYYY') FROM DUAL", "ORA-" },
            { "SELECT TO_CHAR(SYSDATE, 'QQX') FROM DUAL", "ORA-01821" },
            { "SELECT TRUNC(SYSDATE, 'XX') FROM DUAL", "ORA-01899" },
            { "SELECT DECODE(1, 2) FROM DUAL", "ORA-00938" },
        };
        for (const auto& c : cases) {
            try {
                query(QLatin1String(c.statement));
                ADD_FAILURE() << "no error for " << c.statement;
            } catch (const db::EDatabaseError& e) {
                EXPECT_TRUE(e.message().contains(QLatin1String(c.code)))
                    << c.statement << " -> " << e.message().toStdString();
            }
        }
    }

    TEST_F(DialectFixture, NvlOverAStoredEmptyTextGivesTheFallback)
    {
        // Another program may store '' where Oracle would have NULL.
        exec(QStringLiteral("CREATE TABLE KORVA.TEXTOS(T VARCHAR2(10))"));
        exec(QStringLiteral("INSERT INTO KORVA.TEXTOS VALUES ('')"));
        EXPECT_EQ(value(QStringLiteral("SELECT NVL(t, 'vazio') FROM korva.textos")), QStringLiteral("vazio"));
        EXPECT_EQ(value(QStringLiteral("SELECT DECODE(t, NULL, 'nulo', 'texto') FROM korva.textos")),
            QStringLiteral("nulo"));
    }

    TEST_F(DialectFixture, ToCharOfEveryRowFollowsItsOwnValue)
    {
        // A constant format remembers the last value it formatted: repeated and alternating
        // values, a NULL between them and a text that is a number must each give their own text.
        exec(QStringLiteral("CREATE TABLE KORVA.DATAS(ORDEM NUMBER, D VARCHAR2(20))"));
        exec(QStringLiteral("INSERT INTO KORVA.DATAS VALUES (1, '2024-01-05 00:00:00'), (2, '2024-01-05 00:00:00'), "
                            "(3, '2024-02-06 10:00:00'), (4, NULL), (5, '2024-01-05 00:00:00'), (6, '7')"));
        const Rows rows = query(QStringLiteral("SELECT TO_CHAR(d, 'DD/MM/YYYY'), TO_CHAR(d, 'FM09') "
                                               "FROM korva.datas WHERE ordem <> 6 ORDER BY ordem"));
        ASSERT_EQ(rows.size(), 5u);
        const char* expected[] = { "05/01/2024", "05/01/2024", "06/02/2024", "NULL", "05/01/2024" };
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].at(0).toStdString(), expected[i]) << "row " << i;
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(d, 'FM09') FROM korva.datas WHERE ordem = 6")),
            QStringLiteral("07"));
        // The model still decides each row: a date model refuses the number row.
        EXPECT_THROW(query(QStringLiteral("SELECT TO_CHAR(d, 'DD/MM/YYYY') FROM korva.datas ORDER BY ordem")),
            db::EDatabaseError);
    }

    TEST_F(DialectFixture, SysdateIsConstantWithinOneExecution)
    {
        session.clockFixed = false;
        exec(QStringLiteral("CREATE TABLE KORVA.NUMEROS(N NUMBER)"));
        exec(QStringLiteral("WITH RECURSIVE C(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM C WHERE N < 20000) "
                            "INSERT INTO KORVA.NUMEROS SELECT N FROM C"));
        EXPECT_EQ(
            value(QStringLiteral("SELECT COUNT(DISTINCT SYSDATE) FROM korva.numeros")), QStringLiteral("1"));
    }

    TEST_F(DialectFixture, SysdateFollowsTheSessionClockOffset)
    {
        session.clockFixed = false;
        session.clockOffsetDays = -2;
        const QString expected = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL")), expected);
    }

} // namespace
} // namespace dialect_test
