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
            ExprCase { "'a' || -1", "a-1" },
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
            ExprCase { "CASE WHEN '' IS NULL THEN 'null' END", "null" }));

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
            { "SELECT TO_DATE('31/02/2024', 'DD/MM/YYYY') FROM DUAL", "ORA-01847" },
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
