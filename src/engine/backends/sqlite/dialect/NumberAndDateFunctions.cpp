// Oracle's conversion, number and date functions. Dates are text "YYYY-MM-DD HH24:MI:SS";
// a text argument that is such a date takes the date path of TO_CHAR, TRUNC and ROUND.
#include "engine/backends/sqlite/dialect/DateFormat.h"
#include "engine/backends/sqlite/dialect/FunctionSupport.h"
#include "engine/backends/sqlite/dialect/NumberFormat.h"

#include <QtGlobal>
#include <cmath>

namespace db::sqlite::dialect {

namespace {

    std::optional<OracleDate> dateOf(sqlite3_value* v)
    {
        return isNumeric(v) || isNull(v) ? std::nullopt : parseStoredDate(textOf(v));
    }

    void resultDate(sqlite3_context* ctx, const OracleDate& d) { resultText(ctx, storedDate(d)); }

    // TO_CHAR(x [, format]): x in Oracle's text form, or formatted by a number or date model;
    // NULL when x or the format is NULL.
    void toCharFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (isNull(argv[0]) || (argc == 2 && isNull(argv[1])))
            return sqlite3_result_null(ctx);
        if (argc == 1)
            return resultText(ctx, textOf(argv[0]));
        const QString format = textOf(argv[1]);
        QString error;
        std::optional<QString> out;
        if (const auto date = dateOf(argv[0])) {
            out = formatDate(*date, format, &error);
        } else {
            const auto number = numberOf(argv[0]);
            if (!number)
                return resultInvalidNumber(ctx);
            out = formatNumber(*number, format, &error);
        }
        if (!out)
            return resultError(ctx, error);
        resultText(ctx, *out);
    }

    // TO_NUMBER(x [, format]) and ora_to_number(x): x as a number; NULL for NULL; ORA-01722
    // for text that is no number. A format only tells which group and currency signs to skip.
    void toNumberFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (isNull(argv[0]))
            return sqlite3_result_null(ctx);
        if (isNumeric(argv[0]))
            return sqlite3_result_value(ctx, argv[0]);
        QString text = textOf(argv[0]);
        if (argc == 2) {
            const QString format = textOf(argv[1]).toUpper();
            if (format.contains(QLatin1Char(',')) || format.contains(QLatin1Char('G')))
                text.remove(QLatin1Char(','));
            text.remove(QLatin1Char('$'));
        }
        const auto n = parseOracleNumber(text);
        if (!n)
            return resultInvalidNumber(ctx);
        resultNumber(ctx, *n);
    }

    // TO_DATE(text [, format]): the date in stored form; NULL for NULL. Without a format the
    // text must be "YYYY-MM-DD[ HH24:MI:SS]" or "DD/MM/YYYY[ HH24:MI:SS]".
    void toDateFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (isNull(argv[0]) || (argc == 2 && isNull(argv[1])))
            return sqlite3_result_null(ctx);
        const QString text = textOf(argv[0]).trimmed();
        QString error;
        std::optional<OracleDate> date;
        const QDate today = QDate::currentDate();
        if (argc == 2) {
            date = parseDate(text, textOf(argv[1]), today, &error);
        } else if (!(date = parseStoredDate(text))) {
            date = parseDate(text,
                QString::fromLatin1(text.size() > 10 ? "DD/MM/YYYY HH24:MI:SS" : "DD/MM/YYYY"), today,
                &error);
            if (!date)
                error = QStringLiteral("ORA-01861: literal does not match format string");
        }
        if (!date)
            return resultError(ctx, error);
        resultDate(ctx, *date);
    }

    // A date cut to the unit a TRUNC/ROUND format names; nullopt for an unknown unit.
    std::optional<OracleDate> truncDate(const OracleDate& d, const QString& unit)
    {
        const QString u = unit.toUpper();
        OracleDate out { d.date, QTime(0, 0) };
        if (u == QLatin1String("DD") || u == QLatin1String("DDD") || u == QLatin1String("J"))
            return out;
        if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH")
            || u == QLatin1String("RM"))
            return OracleDate { QDate(d.date.year(), d.date.month(), 1), QTime(0, 0) };
        if (u == QLatin1String("Q"))
            return OracleDate { QDate(d.date.year(), (d.date.month() - 1) / 3 * 3 + 1, 1), QTime(0, 0) };
        if (u == QLatin1String("YYYY") || u == QLatin1String("YYY") || u == QLatin1String("YY")
            || u == QLatin1String("Y") || u == QLatin1String("YEAR") || u == QLatin1String("SYYYY"))
            return OracleDate { QDate(d.date.year(), 1, 1), QTime(0, 0) };
        if (u == QLatin1String("HH") || u == QLatin1String("HH12") || u == QLatin1String("HH24"))
            return OracleDate { d.date, QTime(d.time.hour(), 0) };
        if (u == QLatin1String("MI"))
            return OracleDate { d.date, QTime(d.time.hour(), d.time.minute()) };
        return std::nullopt;
    }

    template <bool Round>
    // TRUNC/ROUND(number [, digits]): toward zero / half away from zero at `digits` decimals
    // (negative: left of the point). TRUNC/ROUND(date [, unit]): the date cut (rounded) to the
    // unit, a day by default. NULL when an argument is NULL.
    void truncRoundFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (isNull(argv[0]) || (argc == 2 && isNull(argv[1])))
            return sqlite3_result_null(ctx);
        if (const auto date = dateOf(argv[0])) {
            const QString unit = argc == 2 ? textOf(argv[1]) : QStringLiteral("DD");
            auto cut = truncDate(*date, unit);
            if (!cut)
                return resultError(ctx, QStringLiteral("ORA-01899: bad precision specifier"));
            if (Round) {
                const QString u = unit.toUpper();
                if (u == QLatin1String("DD") && date->time.hour() >= 12)
                    cut->date = cut->date.addDays(1);
                else if ((u == QLatin1String("MM") || u == QLatin1String("MON")) && date->date.day() >= 16)
                    cut->date = cut->date.addMonths(1);
                else if (u.startsWith(QLatin1Char('Y')) && date->date.month() >= 7)
                    cut->date = cut->date.addYears(1);
            }
            return resultDate(ctx, *cut);
        }
        const auto value = numberOf(argv[0]);
        const auto digits = argc == 2 ? numberOf(argv[1]) : std::optional<double>(0);
        if (!value || !digits)
            return resultInvalidNumber(ctx);
        const double factor = std::pow(10.0, std::trunc(*digits));
        const double scaled = decimalSnap(*value * factor);
        const double cut = Round ? std::round(scaled) : std::trunc(scaled);
        resultNumber(ctx, decimalSnap(cut / factor));
    }

} // namespace

void registerNumberAndDateFunctions(sqlite3* db)
{
    for (int n : { 1, 2 }) {
        addFunction(db, "to_char", n, toCharFunction);
        addFunction(db, "to_number", n, toNumberFunction);
        addFunction(db, "to_date", n, toDateFunction);
        addFunction(db, "trunc", n, truncRoundFunction<false>);
        addFunction(db, "round", n, truncRoundFunction<true>);
    }
    addFunction(db, "ora_to_number", 1, toNumberFunction);
}

} // namespace db::sqlite::dialect
