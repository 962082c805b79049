// The emulated Oracle functions, each case an expression evaluated FROM DUAL.
#include "DialectFixture.h"

namespace dialect_test {
namespace {

    // One parameter of the expression suites: a SQL expression and the exact text its single
    // result must read as. Both are UTF-8 literals, so cases can carry accented letters and
    // outlive every test that reads them.
    struct ExprCase {
        // Written as one expression, because it fills the select list of SELECT ... FROM DUAL in
        // expectTheCasesAnswer.
        const char* expression;
        // Compared byte for byte, so blanks a format model adds are part of the expectation. This
        // is why padded cases wrap the result in '[' and ']' or append '|', which makes leading
        // and trailing blanks visible.
        const char* expected; // text of the single value, "NULL" for NULL
    };

    // Parameterized fixture. Each instantiation below runs EvaluateAsOracle once per ExprCase,
    // each time in a fresh fixture object that is set up anew. ReferenceExamples derives from it
    // to reuse the same check under a different session setting.
    class OracleExpressions : public DialectFixture, public ::testing::WithParamInterface<ExprCase> {
    protected:
        // The check shared by both parameterized suites. It builds the statement, fetches its one
        // value through the fixture and compares the text with the case's expectation. It reads
        // only GetParam, so a subclass changes the outcome by preparing the session in SetUp, not
        // by overriding this.
        void expectTheCasesAnswer()
        {
            // A reference is enough, because GetParam hands back the case the test framework holds
            // for the whole test.
            const ExprCase& c = GetParam();
            // arg puts the expression where %1 stands, and fromUtf8 keeps literals such as 'ação'
            // intact. Both sides become std::string so a mismatch prints as readable text.
            // Streaming the expression labels the failure, since parameter instances are otherwise
            // named only by their index.
            EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expression)))
                          .toStdString(),
                std::string(c.expected))
                << c.expression;
        }
    };

    // One test body for every case below. A failure message names the expression, while the
    // instance name gives only its position in the list.
    TEST_P(OracleExpressions, EvaluateAsOracle) { expectTheCasesAnswer(); }

    // The expected texts assume the fixture's session, where SYSDATE reads 2024-03-15 14:30:05.
    // Worked cases: ROUND(SYSDATE - TRUNC(SYSDATE), 4) is 52205 seconds over 86400 = 0.604224,
    // shown as 0.6042. MONTHS_BETWEEN(SYSDATE, DATE '2024-03-01') is (14 + 0.604224) / 31 =
    // 0.4711. SYSDATE + 0.5 adds twelve hours and crosses into the 16th. TO_CHAR(1, '09') keeps
    // one blank column for the sign, hence '[ 01]', and 100 does not fit two digits, so it becomes
    // '###'.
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
            ExprCase { "7/2", "3.5" }, ExprCase { "-7/2", "-3.5" },
            ExprCase { "TO_CHAR(1/3)", ".333333333333333" }, ExprCase { "TO_CHAR(1/3*3)", "1" },
            ExprCase { "6/3", "2" }, ExprCase { "'7'/2", "3.5" }, ExprCase { "NULL/0", "NULL" },
            ExprCase { "0.1 + 0.2 - 0.3", "0" }, ExprCase { "'2' * 3", "6" },
            // MOD keeps the dividend's sign and the dividend for 0; REMAINDER rounds the quotient
            ExprCase { "MOD(7, 0)", "7" }, ExprCase { "MOD(-7, 3)", "-1" }, ExprCase { "MOD(7, -3)", "1" },
            ExprCase { "MOD(7.5, 2)", "1.5" }, ExprCase { "REMAINDER(7, 3)", "1" },
            ExprCase { "REMAINDER(8, 3)", "-1" },
            // ... computed on the decimal values, where binary doubles leave a remainder behind:
            // fmod(5.5, 1.1) is 1.1, fmod(1, 0.1) is 0.0999..., remainder(0.3, 0.1) is -2.8e-17
            ExprCase { "MOD(5.5, 1.1)", "0" }, ExprCase { "MOD(10.2, 0.2)", "0" },
            ExprCase { "MOD(12.15, 0.05)", "0" }, ExprCase { "MOD(1, 0.1)", "0" },
            ExprCase { "REMAINDER(0.3, 0.1)", "0" }, ExprCase { "MOD(-5.5, 1.1)", "0" },
            ExprCase { "MOD(11.6, 2.1)", "1.1" }, ExprCase { "MOD(-7.5, 2)", "-1.5" },
            ExprCase { "REMAINDER(5.5, 2)", "-0.5" }, ExprCase { "REMAINDER(0.25, 0.1)", "0.05" },
            ExprCase { "12.17 - MOD(12.17, 0.05)", "12.15" },
            ExprCase { "MOD(0.000001, 0.0000003)", "1.0e-07" }, ExprCase { "MOD(1e20, 3)", "1" },
            // ... and so is division, and FLOOR/CEIL read 15 significant digits
            ExprCase { "0.3 / 0.1", "3" }, ExprCase { "0.7 / 0.1", "7" },
            ExprCase { "FLOOR(0.3 / 0.1)", "3" }, ExprCase { "FLOOR(0.7 / 0.1)", "7" },
            ExprCase { "CEIL(0.3 / 0.1)", "3" },
            ExprCase { "CASE WHEN 0.3 / 0.1 = 3 THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN 100.05 / 3 = 33.35 THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "FLOOR(-2.5)", "-3" }, ExprCase { "CEIL(-2.5)", "-2" },
            ExprCase { "CEIL(2.000001)", "3" }, ExprCase { "FLOOR('7.9')", "7" },
            ExprCase { "FLOOR(NULL)", "NULL" },
            // date arithmetic: days, fractions of a day, date minus date
            ExprCase { "SYSDATE - 1", "2024-03-14 14:30:05" },
            ExprCase { "TRUNC(SYSDATE) - 7", "2024-03-08 00:00:00" },
            ExprCase { "TO_DATE('2024-01-31','YYYY-MM-DD') + 1", "2024-02-01 00:00:00" },
            ExprCase { "SYSDATE + 0.5", "2024-03-16 02:30:05" },
            ExprCase { "1 + TRUNC(SYSDATE)", "2024-03-16 00:00:00" },
            ExprCase { "SYSDATE + 1/24", "2024-03-15 15:30:05" },
            ExprCase { "TO_DATE('2024-03-01','YYYY-MM-DD') - TO_DATE('2024-02-01','YYYY-MM-DD')", "29" },
            ExprCase { "ROUND(SYSDATE - TRUNC(SYSDATE), 4)", "0.6042" },
            ExprCase { "DATE '2024-01-31' + 1", "2024-02-01 00:00:00" },
            ExprCase { "DATE '0044-03-15' + 1", "0044-03-16 00:00:00" },
            ExprCase {
                "TRUNC(TO_DATE('0999-12-31 23:59:59', 'YYYY-MM-DD HH24:MI:SS'))", "0999-12-31 00:00:00" },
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
            ExprCase { "ROUND(TO_DATE('2024-12-31 23:59:45', 'YYYY-MM-DD HH24:MI:SS'), 'MI')",
                "2025-01-01 00:00:00" },
            ExprCase { "ROUND(SYSDATE, 'DD')", "2024-03-16 00:00:00" },
            // TO_DATE: two-digit years in the nearest century, quoted text in the model
            ExprCase { "TO_DATE('05/01/75', 'DD/MM/RR')", "1975-01-05 00:00:00" },
            ExprCase { "TO_DATE('05/01/24', 'DD/MM/RRRR')", "2024-01-05 00:00:00" },
            ExprCase { "TO_DATE('05/01/1975', 'DD/MM/RRRR')", "1975-01-05 00:00:00" },
            ExprCase { "TO_DATE('5 de 01, ano 2024', 'DD \"de\" MM \", ano\" YYYY')", "2024-01-05 00:00:00" },
            // TO_DATE's string-to-date rules: YY and RR take four digits, MM a month's name,
            // punctuation may differ or be left out, trailing time fields may be left out
            ExprCase { "TO_DATE('27-OCT-1998', 'DD-MON-RR')", "1998-10-27 00:00:00" },
            ExprCase { "TO_DATE('27-10-1998', 'DD-MM-YY')", "1998-10-27 00:00:00" },
            ExprCase { "TO_DATE('27-OCT-98', 'DD-MM-RR')", "1998-10-27 00:00:00" },
            ExprCase { "TO_DATE('27 october 1998', 'DD/MM/YYYY')", "1998-10-27 00:00:00" },
            ExprCase { "TO_DATE('28/02/2001', 'DD/MM/YYYY HH24:MI:SS')", "2001-02-28 00:00:00" },
            ExprCase { "TO_DATE('28/02/2001 10', 'DD/MM/YYYY HH24:MI:SS')", "2001-02-28 10:00:00" },
            ExprCase { "TO_DATE('28/02/2001', 'DD/MM/YYYY HH:MI AM')", "2001-02-28 00:00:00" },
            ExprCase { "TO_DATE('20010228', 'YYYY-MM-DD')", "2001-02-28 00:00:00" },
            ExprCase { "TO_DATE('010228', 'YYMMDD')", "2001-02-28 00:00:00" },
            ExprCase { "TO_DATE('28.02.2001', 'DD/MM/YYYY')", "2001-02-28 00:00:00" },
            // TO_CHAR: ISO week, week of the month, ordinal suffix in capitals after an element
            // in capitals
            ExprCase { "TO_CHAR(DATE '2024-01-05', 'IW')", "01" },
            ExprCase { "TO_CHAR(DATE '2021-01-01', 'IW')", "53" },
            ExprCase { "TO_CHAR(DATE '2024-12-30', 'IW')", "01" },
            ExprCase { "TO_CHAR(DATE '2024-01-15', 'W')", "3" },
            ExprCase { "TO_CHAR(DATE '2024-01-07', 'W')", "1" },
            ExprCase { "TO_CHAR(DATE '2024-01-01', 'DDTH')", "01ST" },
            ExprCase { "TO_CHAR(DATE '2024-01-02', 'fmddth')", "2nd" },
            ExprCase { "TO_CHAR(DATE '2024-01-07', 'DdTH')", "07th" },
            ExprCase { "TO_CHAR(DATE '2024-01-23', 'fmDDTH')", "23RD" },
            ExprCase { "TO_CHAR(DATE '2024-01-12', 'DDTH \"of\" Month')", "12TH of January  " },
            ExprCase { "TO_CHAR(DATE '2024-03-01', 'fmMMTH')", "3RD" },
            // TRIM's standard form: one character, from either side or both
            ExprCase { "TRIM(0 FROM 0009872348900)", "98723489" },
            ExprCase { "TRIM(LEADING '0' FROM '00120')", "120" },
            ExprCase { "TRIM(TRAILING 'x' FROM 'axx')", "a" }, ExprCase { "TRIM(BOTH 'x' FROM 'xax')", "a" },
            ExprCase { "'|'||TRIM(LEADING FROM '  a ')||'|'", "|a |" },
            ExprCase { "trim(trailing from 'a  ')||'|'", "a|" }, ExprCase { "TRIM('x' FROM 'xxx')", "NULL" },
            ExprCase { "TRIM(NULL FROM 'a')", "NULL" },
            ExprCase { "TRIM(LEADING SUBSTR('0a', 1, 1) FROM LPAD('7', 3, '0'))", "7" },
            // text literals compare blank-padded
            ExprCase { "CASE WHEN 'a ' = 'a' THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN ' ' = '   ' THEN 'y' ELSE 'n' END", "y" },
            ExprCase { "CASE WHEN 'a  ' > 'a' THEN 'y' ELSE 'n' END", "n" },
            ExprCase { "CASE WHEN 'a ' <> 'a' THEN 'y' ELSE 'n' END", "n" }));

    // Examples of Oracle's SQL Language Reference over DUAL, with the answers it documents, in
    // the session its examples assume (AMERICAN: NLS_DATE_FORMAT 'DD-MON-RR'). A date the
    // reference shows in a display format is compared through TO_CHAR in that format.
    class ReferenceExamples : public OracleExpressions {
    protected:
        // Prepares the session for the reference's examples before each case runs.
        void SetUp() override
        {
            // Resolves to DialectFixture's SetUp, since OracleExpressions defines none. It must
            // run first, so the fixture is fully prepared before the session is altered.
            OracleExpressions::SetUp();
            // Text read as a date without a model now goes through 'DD-MON-RR'.
            // TO_DATE('27-OCT-00') and NEXT_DAY('02-FEB-2001', 'TUESDAY') below rely on this. RR
            // puts 00 in 2000, so rounding 2000-10-27 to the year, past July, gives 01-JAN-01.
            query(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-RR'"));
        }
    };

    // Same check as EvaluateAsOracle, but every case runs after SetUp has altered the session's
    // date format.
    TEST_P(ReferenceExamples, GiveTheDocumentedAnswer) { expectTheCasesAnswer(); }

    // Cases repeated from the suite above, such as ROUND(-2.5) and TRIM(0 FROM 0009872348900),
    // must also hold in this session. The MOD rows contrast with the classical modulus. MOD(11,
    // -4) keeps the dividend's sign and gives 3, while 11 - -4 * FLOOR(11 / -4) is 11 - (-4 * -3)
    // = -1. LEAST(1, '2.1', '.000832') compares and answers as numbers because the first argument
    // is one, so it prints 0.000832 and not the input text.
    INSTANTIATE_TEST_SUITE_P(OracleSqlReference, ReferenceExamples,
        ::testing::Values(
            // MOD, and the classical modulus n2 - n1 * FLOOR(n2 / n1) beside it
            ExprCase { "MOD(11, 4)", "3" }, ExprCase { "MOD(11, -4)", "3" }, ExprCase { "MOD(-11, 4)", "-3" },
            ExprCase { "MOD(-11, -4)", "-3" }, ExprCase { "11 - 4 * FLOOR(11 / 4)", "3" },
            ExprCase { "11 - -4 * FLOOR(11 / -4)", "-1" }, ExprCase { "-11 - 4 * FLOOR(-11 / 4)", "1" },
            ExprCase { "-11 - -4 * FLOOR(-11 / -4)", "-3" },
            // FLOOR, CEIL, ROUND, TRUNC of numbers
            ExprCase { "FLOOR(15.7)", "15" }, ExprCase { "CEIL(268651.8)", "268652" },
            ExprCase { "ROUND(15.193, 1)", "15.2" }, ExprCase { "ROUND(15.193, -1)", "20" },
            ExprCase { "ROUND(1.5)", "2" }, ExprCase { "ROUND(2.5)", "3" }, ExprCase { "ROUND(-1.5)", "-2" },
            ExprCase { "ROUND(-2.5)", "-3" }, ExprCase { "TRUNC(15.79, 1)", "15.7" },
            ExprCase { "TRUNC(15.79, -1)", "10" },
            // GREATEST and LEAST compare in the first argument's type
            ExprCase { "GREATEST('HARRY', 'HARRIOT', 'HAROLD')", "HARRY" },
            ExprCase { "LEAST('HARRY', 'HARRIOT', 'HAROLD')", "HAROLD" },
            ExprCase { "GREATEST(1, '3.925', '2.4')", "3.925" },
            ExprCase { "LEAST(1, '2.1', '.000832')", "0.000832" },
            // character functions
            ExprCase { "INSTR('CORPORATE FLOOR', 'OR', 3, 2)", "14" },
            ExprCase { "INSTR('CORPORATE FLOOR', 'OR', -3, 2)", "2" }, ExprCase { "LENGTH('CANDIDE')", "7" },
            ExprCase { "LOWER('MR. SCOTT MCMILLAN')", "mr. scott mcmillan" },
            ExprCase { "LPAD('Page 1', 15, '*.')", "*.*.*.*.*Page 1" },
            ExprCase { "LTRIM('xyxXxyLAST WORD', 'xy')", "XxyLAST WORD" },
            ExprCase { "RTRIM('BROWNINGyxXxy', 'xy')", "BROWNINGyxX" },
            ExprCase { "REPLACE('JACK and JUE', 'J', 'BL')", "BLACK and BLUE" },
            ExprCase { "SUBSTR('ABCDEFG', 3, 4)", "CDEF" }, ExprCase { "SUBSTR('ABCDEFG', -5, 4)", "CDEF" },
            ExprCase { "TRIM(0 FROM 0009872348900)", "98723489" },
            // dates: text read with the session's format, RR years, rounding to the year
            ExprCase { "TO_CHAR(NEXT_DAY('02-FEB-2001', 'TUESDAY'), 'DD-MON-YYYY')", "06-FEB-2001" },
            ExprCase { "ROUND(MONTHS_BETWEEN(TO_DATE('02-02-1995', 'MM-DD-YYYY'), TO_DATE('01-01-1995', "
                       "'MM-DD-YYYY')), 8)",
                "1.03225806" },
            ExprCase { "TO_CHAR(LAST_DAY(DATE '2009-05-30'), 'DD-MON-RR')", "31-MAY-09" },
            ExprCase { "LAST_DAY(DATE '2009-05-30') - DATE '2009-05-30'", "1" },
            ExprCase { "TO_CHAR(ROUND(TO_DATE('27-OCT-00'), 'YEAR'), 'DD-MON-RR')", "01-JAN-01" },
            ExprCase {
                "TO_CHAR(TRUNC(TO_DATE('27-OCT-92', 'DD-MON-YY'), 'YEAR'), 'DD-MON-YY')", "01-JAN-92" },
            ExprCase { "TO_CHAR(TO_DATE('27-OCT-98', 'DD-MON-RR'), 'YYYY')", "1998" },
            ExprCase { "TO_CHAR(TO_DATE('27-OCT-17', 'DD-MON-RR'), 'YYYY')", "2017" },
            ExprCase { "TO_DATE('January 15, 1989, 11:00 A.M.', 'Month dd, YYYY, HH:MI A.M.')",
                "1989-01-15 11:00:00" },
            // format models: the ordinal suffix and fill mode (the reference's "Ides" of April 3rd, 2008)
            ExprCase {
                "TO_CHAR(DATE '2008-04-03', 'fmDDTH') || ' of ' || TO_CHAR(DATE '2008-04-03', 'fmMonth') || "
                "', ' || TO_CHAR(DATE '2008-04-03', 'YYYY')",
                "3RD of April, 2008" },
            ExprCase {
                "TO_CHAR(DATE '2008-04-03', 'DDTH') || ' of ' || TO_CHAR(DATE '2008-04-03', 'Month') || ', ' "
                "|| TO_CHAR(DATE '2008-04-03', 'YYYY')",
                "03RD of April    , 2008" },
            // TO_DATE matching text to the model, with and without FX
            ExprCase { "TO_CHAR(TO_DATE('15/ JAN /1998', 'DD-MON-YYYY'), 'DD-MON-YYYY')", "15-JAN-1998" },
            ExprCase { "TO_CHAR(TO_DATE(' 15! JAN % /1998', 'DD-MON-YYYY'), 'DD-MON-YYYY')", "15-JAN-1998" },
            ExprCase { "TO_CHAR(TO_DATE('15-JAN-1998', 'FXDD-MON-YYYY'), 'DD-MON-YYYY')", "15-JAN-1998" },
            ExprCase { "TO_CHAR(TO_DATE('01-JAN-1998', 'FXDD-MON-YYYY'), 'DD-MON-YYYY')", "01-JAN-1998" },
            ExprCase { "TO_CHAR(TO_DATE('1-JAN-1998', 'FXFMDD-MON-YYYY'), 'DD-MON-YYYY')", "01-JAN-1998" },
            // number format models (the reference's table of results)
            ExprCase { "'['||TO_CHAR(0, '99.99')||']'", "[   .00]" },
            ExprCase { "'['||TO_CHAR(+0.1, '99.99')||']'", "[   .10]" },
            ExprCase { "'['||TO_CHAR(-0.2, '99.99')||']'", "[  -.20]" },
            ExprCase { "'['||TO_CHAR(0, '90.99')||']'", "[  0.00]" },
            ExprCase { "'['||TO_CHAR(+0.1, '90.99')||']'", "[  0.10]" },
            ExprCase { "'['||TO_CHAR(-0.2, '90.99')||']'", "[ -0.20]" },
            ExprCase { "'['||TO_CHAR(0, '9999')||']'", "[    0]" },
            ExprCase { "'['||TO_CHAR(1, '9999')||']'", "[    1]" },
            ExprCase { "'['||TO_CHAR(+123.456, '999.999')||']'", "[ 123.456]" },
            ExprCase { "'['||TO_CHAR(-123.456, '999.999')||']'", "[-123.456]" },
            ExprCase { "TO_CHAR(+123.456, 'FM999.009')", "123.456" },
            ExprCase { "TO_CHAR(+123.45, 'FM999.009')", "123.45" },
            ExprCase { "TO_CHAR(+123.0, 'FM999.009')", "123.00" },
            ExprCase { "TO_CHAR(+1234567890, '9999999999S')", "1234567890+" },
            ExprCase { "TO_CHAR('01110' + 1)", "1111" }));

    // Runs directly on DialectFixture, with no session change, over tables created in the KORVA
    // schema. Each statement orders its rows, so the expected lists compare position by position.
    // NVL2 gives 6200 + 6200 * .1 = 6820 and 7300 + 7300 * .15 = 8395 where a commission exists.
    // COALESCE gives 0.9 * 48 = 43.2, then min_price 73 for a NULL list price, then the constant 5
    // when both are NULL.
    TEST_F(DialectFixture, ReferenceExamplesOverAFewRowsGiveTheDocumentedAnswers)
    {
        // The reference's NVL, NVL2, COALESCE and DECODE examples, over the rows of its sample
        // schema they show.
        exec(QStringLiteral("CREATE TABLE KORVA.EMPLOYEES(LAST_NAME VARCHAR2(25), SALARY NUMBER(8,2), "
                            "COMMISSION_PCT NUMBER(2,2))"));
        // Two rows with a NULL commission and two with one, so NVL and NVL2 each take both
        // branches.
        exec(QStringLiteral("INSERT INTO KORVA.EMPLOYEES VALUES ('Baer', 10000, NULL), ('Baida', 2900, NULL), "
                            "('Banda', 6200, .1), ('Bates', 7300, .15)"));
        // The columns COALESCE and DECODE read: two prices that may be NULL and a warehouse
        // number.
        exec(QStringLiteral("CREATE TABLE KORVA.PRODUCT_INFORMATION(PRODUCT_ID NUMBER(6), LIST_PRICE NUMBER(8,2), "
                            "MIN_PRICE NUMBER(8,2), WAREHOUSE_ID NUMBER(3))"));
        // Product ids rise with insertion order and cover each COALESCE path: list price present,
        // only the minimum present, and both NULL. Warehouse 9 matches none of DECODE's search
        // values and gets the default.
        exec(QStringLiteral("INSERT INTO KORVA.PRODUCT_INFORMATION VALUES (1769, 48, 43, 1), (1770, NULL, 73, 2), "
                            "(2378, 305, 247, 4), (3355, NULL, NULL, 9)"));
        // Local case table. Each statement is paired with the first-column texts it must return,
        // in row order. The brace lists become QStringLists through QString's conversion from
        // const char*.
        const struct {
            // Run as written, which is why every statement names its schema and carries its own
            // ORDER BY.
            const char* statement;
            QStringList values;
        } cases[] = {
            { "SELECT NVL(TO_CHAR(commission_pct), 'Not Applicable') FROM korva.employees ORDER BY last_name",
                { "Not Applicable", "Not Applicable", ".1", ".15" } },
            { "SELECT NVL2(commission_pct, salary + (salary * commission_pct), salary) FROM korva.employees "
              "ORDER BY last_name",
                { "10000", "2900", "6820", "8395" } },
            { "SELECT COALESCE(0.9 * list_price, min_price, 5) FROM korva.product_information ORDER BY product_id",
                { "43.2", "73", "274.5", "5" } },
            { "SELECT DECODE(warehouse_id, 1, 'Southlake', 2, 'San Francisco', 3, 'New Jersey', 4, 'Seattle', "
              "'Non domestic') FROM korva.product_information ORDER BY product_id",
                { "Southlake", "San Francisco", "Seattle", "Non domestic" } },
        };
        // Every case is checked even after an earlier one fails, because EXPECT_EQ does not stop
        // the test.
        for (const auto& c : cases) {
            QStringList values;
            // Each row is a QStringList, and only its first column is collected.
            for (const QStringList& row : query(QLatin1String(c.statement)))
                values << row.at(0);
            // Comparing whole lists catches a missing row, an extra row or a wrong order, and the
            // statement labels the failure.
            EXPECT_EQ(values, c.values) << c.statement;
        }
    }

    // Each statement must fail with db::EDatabaseError whose message contains the given text. Most
    // texts are full codes. Two are just 'ORA-', which accepts any code. The last expects the
    // engine's own message text instead of a code.
    TEST_F(DialectFixture, ErrorsCarryOracleCodes)
    {
        // The code is searched as a substring of the message, not matched exactly.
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
            { "SELECT TRIM('ab' FROM 'abc') FROM DUAL", "ORA-30001" },
            { "SELECT TRIM(LEADING 'a' FROM) FROM DUAL", "ORA-00936" },
            { "SELECT TO_CHAR(SYSDATE, 'TH') FROM DUAL", "ORA-01821" },
            { "SELECT TO_DATE('2024-10', 'YYYY-MM-DD') FROM DUAL", "ORA-" }, // a date field left out
            { "SELECT FLOOR('x') FROM DUAL", "ORA-01722" },
            // The rest of the reference's examples over DUAL. FX: punctuation and widths must
            // match the model exactly (Oracle's errors).
            { "SELECT TO_DATE('15/JAN/1998', 'FXDD-MON-YYYY') FROM DUAL", "ORA-01861" },
            { "SELECT TO_DATE('1-JAN-1998', 'FXDD-MON-YYYY') FROM DUAL", "ORA-01862" },
            // Number elements the dialect lacks: B, EEEE, L.
            { "SELECT TO_CHAR(0, 'B9999') FROM DUAL", "ORA-01481" },
            { "SELECT TO_CHAR(+123.456, '9.9EEEE') FROM DUAL", "ORA-01481" },
            { "SELECT TO_CHAR(+123.45, 'L999.99') FROM DUAL", "ORA-01481" },
            { "SELECT TO_CHAR(-10000, 'L99G999D99MI') FROM DUAL", "ORA-01481" },
            // The third, NLS argument of the conversion functions (the engine reports SQLite's
            // refusal as ORA-00909).
            { "SELECT TO_DATE('January 15, 1989, 11:00 A.M.', 'Month dd, YYYY, HH:MI A.M.', "
              "'NLS_DATE_LANGUAGE = American') FROM DUAL",
                "wrong number of arguments" },
        };
        // Every statement is tried even after an earlier case fails.
        for (const auto& c : cases) {
            try {
                // If this returns, the statement was accepted.
                query(QLatin1String(c.statement));
                // ADD_FAILURE records the acceptance without leaving the loop, so later cases
                // still run.
                ADD_FAILURE() << "no error for " << c.statement;
            } catch (const db::EDatabaseError& e) {
                // The statement and the full message are printed on mismatch, so a wrong code can
                // be told apart from a different error.
                EXPECT_TRUE(e.message().contains(QLatin1String(c.code)))
                    << c.statement << " -> " << e.message().toStdString();
            }
        }
    }

    // A value stored in a column as empty text must be handled like NULL by NVL and by DECODE's
    // NULL match, not only the '' written in an expression.
    TEST_F(DialectFixture, NvlOverAStoredEmptyTextGivesTheFallback)
    {
        // Another program may store '' where Oracle would have NULL.
        exec(QStringLiteral("CREATE TABLE KORVA.TEXTOS(T VARCHAR2(10))"));
        exec(QStringLiteral("INSERT INTO KORVA.TEXTOS VALUES ('')"));
        // An emulation that tested only for SQL NULL would return the empty text here instead of
        // 'vazio'.
        EXPECT_EQ(value(QStringLiteral("SELECT NVL(t, 'vazio') FROM korva.textos")), QStringLiteral("vazio"));
        // DECODE's rule that NULL matches NULL must reach this row too, giving 'nulo' and not the
        // default 'texto'.
        EXPECT_EQ(value(QStringLiteral("SELECT DECODE(t, NULL, 'nulo', 'texto') FROM korva.textos")),
            QStringLiteral("nulo"));
    }

    // In ordem order the stored values run A, A, B, NULL, A. A text kept from the row before would
    // therefore surface at rows 2 to 5 as a wrong or missing result.
    TEST_F(DialectFixture, ToCharOfEveryRowFollowsItsOwnValue)
    {
        // A constant format remembers the last value it formatted: repeated and alternating
        // values, a NULL between them and a text that is a number must each give their own text.
        exec(QStringLiteral("CREATE TABLE KORVA.DATAS(ORDEM NUMBER, D VARCHAR2(20))"));
        // Dates are held as text in a VARCHAR2 column, so TO_CHAR must read each row's text as a
        // date. Row 6 holds '7', a number and not a date.
        exec(QStringLiteral("INSERT INTO KORVA.DATAS VALUES (1, '2024-01-05 00:00:00'), (2, '2024-01-05 00:00:00'), "
                            "(3, '2024-02-06 10:00:00'), (4, NULL), (5, '2024-01-05 00:00:00'), (6, '7')"));
        // Row 6 is left out because the date model refuses it, as the last check shows. The loop
        // below checks only the first column.
        const Rows rows = query(QStringLiteral("SELECT TO_CHAR(d, 'DD/MM/YYYY'), TO_CHAR(d, 'FM09') "
                                               "FROM korva.datas WHERE ordem <> 6 ORDER BY ordem"));
        // ASSERT stops the test on a wrong row count, before expected[i] could be read past its
        // five entries.
        ASSERT_EQ(rows.size(), 5u);
        // Row 4 comes back as the text 'NULL', the same convention the ExprCase expectations use.
        const char* expected[] = { "05/01/2024", "05/01/2024", "06/02/2024", "NULL", "05/01/2024" };
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].at(0).toStdString(), expected[i]) << "row " << i;
        // '7' is read as the number 7, and FM09 zero-fills it to two digits, giving '07'.
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(d, 'FM09') FROM korva.datas WHERE ordem = 6")),
            QStringLiteral("07"));
        // The model still decides each row: a date model refuses the number row.
        EXPECT_THROW(query(QStringLiteral("SELECT TO_CHAR(d, 'DD/MM/YYYY') FROM korva.datas ORDER BY ordem")),
            db::EDatabaseError);
    }

    // With the clock left running, SYSDATE must still give one value for the whole statement.
    // 20000 rows take long enough that reading the clock per row could cross a second.
    TEST_F(DialectFixture, SysdateIsConstantWithinOneExecution)
    {
        // Turns off the fixed clock the other SYSDATE cases expect, so this test sees real time.
        session.clockFixed = false;
        exec(QStringLiteral("CREATE TABLE KORVA.NUMEROS(N NUMBER)"));
        // The recursive CTE starts at 1 and adds one while N < 20000, inserting the rows 1 to
        // 20000 in one statement.
        exec(QStringLiteral("WITH RECURSIVE C(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM C WHERE N < 20000) "
                            "INSERT INTO KORVA.NUMEROS SELECT N FROM C"));
        // COUNT(DISTINCT SYSDATE) is 1 only if every row saw the same SYSDATE.
        EXPECT_EQ(
            value(QStringLiteral("SELECT COUNT(DISTINCT SYSDATE) FROM korva.numeros")), QStringLiteral("1"));
    }

    // The session's day offset must shift SYSDATE when the clock is not fixed.
    TEST_F(DialectFixture, SysdateFollowsTheSessionClockOffset)
    {
        // Without this the fixed clock would apply, so the offset would be checked against the
        // pinned date and not against today.
        session.clockFixed = false;
        // A shift of two days back, which SYSDATE must carry.
        session.clockOffsetDays = -2;
        // Computed from the machine's local date. Qt's 'yyyy-MM-dd' writes the same text as the
        // SQL model 'YYYY-MM-DD'.
        const QString expected = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
        // Only the date part is compared, so the time of day of the shifted clock does not affect
        // the result.
        EXPECT_EQ(value(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL")), expected);
    }

} // namespace
} // namespace dialect_test
