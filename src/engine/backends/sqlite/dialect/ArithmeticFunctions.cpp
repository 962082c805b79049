// Oracle's arithmetic where SQLite's differs: NUMBER division never truncates and refuses a
// zero divisor, text operands must be numbers, dates move by days (fractions are hours), a
// date minus a date is a number of days, MOD keeps the dividend for a zero divisor. Division,
// MOD and REMAINDER compute on the operands' decimal values (15 significant digits), as
// NUMBER does: MOD(5.5, 1.1) is 0 and 0.3 / 0.1 is 3, where binary doubles give 1.1 and 2.99...
#include "engine/backends/sqlite/dialect/FunctionSupport.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "engine/backends/sqlite/dialect/OracleValues.h"

#include <QtGlobal>
#include <cmath>

namespace db::sqlite::dialect {

namespace {

    constexpr qint64 kSecondsPerDay = 86400;

    qint64 secondsOf(const OracleDate& d) { return d.date.toJulianDay() * kSecondsPerDay + d.time.msecsSinceStartOfDay() / 1000; }

    OracleDate dateAt(qint64 seconds)
    {
        const qint64 day = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
        return OracleDate { QDate::fromJulianDay(day), QTime(0, 0).addSecs(int(seconds - day * kSecondsPerDay)) };
    }

    // date + days, to the second; ORA-01841 outside the years a date can hold.
    void resultDatePlus(sqlite3_context* ctx, const OracleDate& d, double days)
    {
        const double seconds = double(secondsOf(d)) + std::round(days * double(kSecondsPerDay));
        const OracleDate out = dateAt(qint64(seconds));
        if (!std::isfinite(days) || out.date.year() < -4712 || out.date.year() > 9999 || out.date.year() == 0)
            return resultError(ctx, QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
        resultDate(ctx, out);
    }

    // An operand as a number, text read with the session's decimal sign; nullopt when it is
    // no number.
    std::optional<double> operand(sqlite3_context* ctx, sqlite3_value* v)
    {
        return numberOf(v, static_cast<const OracleSession*>(sqlite3_user_data(ctx))->decimalSign);
    }

    // Both operands as numbers; false after raising ORA-01722.
    bool numbers(sqlite3_context* ctx, sqlite3_value** argv, double* a, double* b)
    {
        const auto x = operand(ctx, argv[0]), y = operand(ctx, argv[1]);
        if (!x || !y) {
            resultInvalidNumber(ctx);
            return false;
        }
        *a = *x;
        *b = *y;
        return true;
    }

    bool bothIntegers(sqlite3_value** argv)
    {
        return sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
    }

    // A double result of + - *, with binary noise beyond 15 digits removed (0.1 + 0.2 = 0.3).
    void resultArithmetic(sqlite3_context* ctx, double value) { resultNumber(ctx, decimalSnap(value)); }

    // Whole numbers below 2^53 are exact doubles, and so is every operation on them that has a
    // whole result.
    constexpr qint64 kExactWhole = qint64(1) << 53;

    // Two numbers as whole numbers of one decimal scale: 5.5 and 1.1 are 55 and 11 tenths.
    struct ScaledPair {
        qint64 a = 0, b = 0;
        int exponent = 0; // the values are a x 10^exponent and b x 10^exponent
    };

    // digits x 10^shift; false when it leaves the exact whole numbers.
    bool shiftLeft(qint64 digits, int shift, qint64* out)
    {
        for (; shift > 0; --shift) {
            if (qMulOverflow(digits, qint64(10), &digits))
                return false;
        }
        *out = digits;
        return digits > -kExactWhole && digits < kExactWhole;
    }

    // a and b at their common decimal scale, each read to 15 significant digits; nullopt when
    // one of them would not be an exact whole number there (the caller computes on the doubles).
    std::optional<ScaledPair> scaledPair(double a, double b)
    {
        const auto x = decimalOf(a), y = decimalOf(b);
        if (!x || !y)
            return std::nullopt;
        ScaledPair out;
        out.exponent = std::min(x->exponent, y->exponent);
        if (!shiftLeft(x->digits, x->exponent - out.exponent, &out.a)
            || !shiftLeft(y->digits, y->exponent - out.exponent, &out.b))
            return std::nullopt;
        return out;
    }

    // whole x 10^exponent as the nearest double.
    double scaledValue(qint64 whole, int exponent)
    {
        static constexpr double kExactPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
            1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
        const int magnitude = std::abs(exponent);
        const double power = magnitude <= 22 ? kExactPowers[magnitude] : std::pow(10.0, magnitude);
        return exponent >= 0 ? double(whole) * power : double(whole) / power;
    }

    // ora_add(a, b): a + b; a date plus a number of days is a date.
    void plusFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        const auto leftDate = dateOf(argv[0]), rightDate = dateOf(argv[1]);
        if (leftDate && rightDate)
            return resultError(ctx, QStringLiteral("ORA-00975: date + date not allowed"));
        if (leftDate || rightDate) {
            const auto days = operand(ctx, argv[leftDate ? 1 : 0]);
            if (!days)
                return resultInvalidNumber(ctx);
            return resultDatePlus(ctx, leftDate ? *leftDate : *rightDate, *days);
        }
        if (bothIntegers(argv)) {
            qint64 sum = 0;
            if (!qAddOverflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &sum))
                return sqlite3_result_int64(ctx, sum);
        }
        double a = 0, b = 0;
        if (numbers(ctx, argv, &a, &b))
            resultArithmetic(ctx, a + b);
    }

    // ora_sub(a, b): a - b; a date minus days is a date, a date minus a date a number of days.
    void subtractFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        const auto leftDate = dateOf(argv[0]), rightDate = dateOf(argv[1]);
        if (leftDate && rightDate)
            return resultNumber(
                ctx, double(secondsOf(*leftDate) - secondsOf(*rightDate)) / double(kSecondsPerDay));
        if (rightDate)
            return resultError(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
        if (leftDate) {
            const auto days = operand(ctx, argv[1]);
            if (!days)
                return resultInvalidNumber(ctx);
            return resultDatePlus(ctx, *leftDate, -*days);
        }
        if (bothIntegers(argv)) {
            qint64 difference = 0;
            if (!qSubOverflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &difference))
                return sqlite3_result_int64(ctx, difference);
        }
        double a = 0, b = 0;
        if (numbers(ctx, argv, &a, &b))
            resultArithmetic(ctx, a - b);
    }

    // ora_mul(a, b): a * b over numbers (text converted, ORA-01722 when it is no number).
    void multiplyFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        if (bothIntegers(argv)) {
            qint64 product = 0;
            if (!qMulOverflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &product))
                return sqlite3_result_int64(ctx, product);
        }
        double a = 0, b = 0;
        if (numbers(ctx, argv, &a, &b))
            resultArithmetic(ctx, a * b);
    }

    // ora_div(a, b): a / b as NUMBER divides (7 / 2 = 3.5); ORA-01476 for a zero divisor.
    void divideFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        double a = 0, b = 0;
        if (!numbers(ctx, argv, &a, &b))
            return;
        if (b == 0)
            return resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
        // The quotient of the decimal values, rounded once: 0.3 / 0.1 is 3 exactly.
        const std::optional<ScaledPair> scaled = scaledPair(a, b);
        resultNumber(ctx, scaled ? double(scaled->a) / double(scaled->b) : a / b);
    }

    // MOD(m, n): m - n * TRUNC(m / n), with the sign of m; m itself when n is 0.
    // REMAINDER(m, n): m - n * (m / n rounded to the nearest integer, ties to even);
    // ORA-01476 when n is 0. Both on the decimal values: MOD(5.5, 1.1) is 0.
    template <bool Remainder>
    void modFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        double m = 0, n = 0;
        if (!numbers(ctx, argv, &m, &n))
            return;
        if (n == 0) {
            if (Remainder)
                return resultError(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
            return resultNumber(ctx, m);
        }
        const std::optional<ScaledPair> scaled = scaledPair(m, n);
        if (!scaled)
            return resultArithmetic(ctx, Remainder ? std::remainder(m, n) : std::fmod(m, n));
        // Exact on whole numbers below 2^53.
        const double whole = Remainder ? std::remainder(double(scaled->a), double(scaled->b))
                                       : std::fmod(double(scaled->a), double(scaled->b));
        resultNumber(ctx, scaledValue(qint64(whole), scaled->exponent));
    }

    // FLOOR(n), CEIL(n): the integer below / above n read to 15 significant digits, so that
    // FLOOR(0.7 / 0.1) is 7 as on the decimal values; NULL for NULL, ORA-01722 for text that is
    // no number.
    template <bool Ceil> void floorCeilFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        if (isNull(argv[0]))
            return sqlite3_result_null(ctx);
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
            return sqlite3_result_value(ctx, argv[0]);
        const auto n = operand(ctx, argv[0]);
        if (!n)
            return resultInvalidNumber(ctx);
        const double snapped = decimalSnap(*n);
        resultNumber(ctx, Ceil ? std::ceil(snapped) : std::floor(snapped));
    }

    // ora_rownum_limit('op', n): how many of the first rows pass the condition ROWNUM op n as
    // Oracle numbers them (a row that fails leaves its number to the next row, which fails
    // too): <= n keeps floor(n), < n keeps ceil(n) - 1, = n keeps one row when n is 1, > n and
    // >= n keep every row when the first passes, <> n keeps n - 1 for a whole n of at least 1.
    // None for a NULL n; ORA-01722 for text that is no number.
    void rownumLimitFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        constexpr double kAll = 9.0e18;
        if (isNull(argv[1]))
            return sqlite3_result_int64(ctx, 0);
        const std::optional<double> value = numberOf(argv[1]);
        if (!value)
            return resultInvalidNumber(ctx);
        const double n = *value;
        const QString op = textOf(argv[0]);
        double rows = 0;
        if (op == QLatin1String("<="))
            rows = std::floor(n);
        else if (op == QLatin1String("<"))
            rows = std::ceil(n) - 1;
        else if (op == QLatin1String("="))
            rows = n == 1 ? 1 : 0;
        else if (op == QLatin1String(">="))
            rows = 1 >= n ? kAll : 0;
        else if (op == QLatin1String(">"))
            rows = 1 > n ? kAll : 0;
        else // <> and !=
            rows = n >= 1 && n == std::floor(n) ? n - 1 : kAll;
        sqlite3_result_int64(ctx, sqlite3_int64(std::clamp(rows, 0.0, kAll)));
    }

} // namespace

void registerArithmeticFunctions(sqlite3* db, OracleSession* session)
{
    addFunction(db, "ora_rownum_limit", 2, rownumLimitFunction);
    addFunction(db, "ora_add", 2, plusFunction, session);
    addFunction(db, "ora_sub", 2, subtractFunction, session);
    addFunction(db, "ora_mul", 2, multiplyFunction, session);
    addFunction(db, "ora_div", 2, divideFunction, session);
    addFunction(db, "mod", 2, modFunction<false>, session);
    addFunction(db, "remainder", 2, modFunction<true>, session);
    addFunction(db, "floor", 1, floorCeilFunction<false>, session);
    addFunction(db, "ceil", 1, floorCeilFunction<true>, session);
}

} // namespace db::sqlite::dialect
