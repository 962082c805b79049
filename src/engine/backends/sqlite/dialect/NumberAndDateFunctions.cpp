// Oracle's conversion, number and date functions. Dates are text "YYYY-MM-DD HH24:MI:SS";
// a text argument that is such a date takes the date path of TO_CHAR, TRUNC and ROUND.
#include "engine/backends/sqlite/dialect/DateFormat.h"
#include "engine/backends/sqlite/dialect/FunctionSupport.h"
#include "engine/backends/sqlite/dialect/NumberFormat.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <QtGlobal>
#include <cmath>
#include <cstring>
#include <string>

namespace db::sqlite::dialect {

namespace {

    // TO_CHAR(x [, format]) of values that are not NULL: x in Oracle's text form, or formatted
    // by a number or date model; nullopt with `error` set for a bad model, or with
    // `invalidNumber` for a text that is no number.
    std::optional<QString> toCharText(
        const OracleSession& session, int argc, sqlite3_value** argv, QString* error, bool* invalidNumber)
    {
        const auto date = dateOf(argv[0]);
        if (argc == 1 && !(date && !session.dateFormat.isEmpty()))
            return textOf(argv[0]);
        const QString format = argc == 2 ? textOf(argv[1]) : session.dateFormat;
        if (date)
            return formatDate(*date, format, error);
        const auto number = numberOf(argv[0]);
        if (!number) {
            *invalidNumber = true;
            return std::nullopt;
        }
        return formatNumber(*number, format, error, session.decimalSign, session.groupSign);
    }

    // The last text (a stored date) a TO_CHAR with a constant format converted, and the result
    // (UTF-8): a report formats the same dates of its price table on every row. SQLite keeps it
    // with the format argument for one run of the statement, in which the session's settings
    // cannot change.
    struct LastFormatted {
        std::string value;
        std::string text;

        bool holds(sqlite3_value* v) const
        {
            return sqlite3_value_type(v) == SQLITE_TEXT && size_t(sqlite3_value_bytes(v)) == value.size()
                && std::memcmp(sqlite3_value_text(v), value.data(), value.size()) == 0;
        }
        static void remove(void* last) { delete static_cast<LastFormatted*>(last); }
    };

    void toCharFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (isNull(argv[0]) || (argc == 2 && isNull(argv[1])))
            return sqlite3_result_null(ctx);
        if (argc == 2) {
            if (const auto* last = static_cast<const LastFormatted*>(sqlite3_get_auxdata(ctx, 1));
                last && last->holds(argv[0]))
                return last->text.empty() ? sqlite3_result_null(ctx)
                                          : sqlite3_result_text64(ctx, last->text.data(), last->text.size(),
                                                SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        QString error;
        bool invalidNumber = false;
        const std::optional<QString> out = toCharText(
            *static_cast<const OracleSession*>(sqlite3_user_data(ctx)), argc, argv, &error, &invalidNumber);
        if (!out)
            return invalidNumber ? resultInvalidNumber(ctx) : resultError(ctx, error);
        resultText(ctx, *out);
        if (argc == 2 && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
            auto* last = new LastFormatted;
            last->value.assign(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                size_t(sqlite3_value_bytes(argv[0])));
            last->text = out->toStdString();
            sqlite3_set_auxdata(ctx, 1, last, LastFormatted::remove);
        }
    }

    // TO_NUMBER(x [, format]) and ora_to_number(x): x as a number; NULL for NULL; ORA-01722
    // for text that is no number. A format only tells which group and currency signs to skip;
    // without one the decimal sign is the session's (NLS_NUMERIC_CHARACTERS).
    void toNumberFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (isNull(argv[0]))
            return sqlite3_result_null(ctx);
        if (isNumeric(argv[0]))
            return sqlite3_result_value(ctx, argv[0]);
        QString text = textOf(argv[0]);
        const auto* session = static_cast<const OracleSession*>(sqlite3_user_data(ctx));
        QChar decimalSign = session->decimalSign;
        if (argc == 2) {
            decimalSign = QLatin1Char('.');
            const QString format = textOf(argv[1]).toUpper();
            if (format.contains(QLatin1Char(',')))
                text.remove(QLatin1Char(','));
            if (format.contains(QLatin1Char('G')))
                text.remove(session->groupSign);
            if (format.contains(QLatin1Char('D')))
                text.replace(session->decimalSign, QLatin1Char('.'));
            text.remove(QLatin1Char('$'));
        }
        const auto n = parseOracleNumber(text, decimalSign);
        if (!n)
            return resultInvalidNumber(ctx);
        resultNumber(ctx, *n);
    }

    // ora_text_bind(:p, ':P'): a parameter compared with text, unchanged when it holds text or
    // NULL. For a bound number Oracle would convert the text side instead; that comparison is
    // refused rather than made between texts.
    void textBindFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNumeric(argv[0])) {
            return resultError(ctx,
                QStringLiteral("ORA-00932: inconsistent datatypes: expected CHAR got NUMBER (the number bound to %1 "
                               "is compared with text: bind it as text, or compare with TO_NUMBER)")
                    .arg(textOf(argv[1])));
        }
        sqlite3_result_value(ctx, argv[0]);
    }

    // Text read as a date without a model, as Oracle's implicit conversion reads it: the stored
    // form "YYYY-MM-DD[ HH24:MI:SS]", the session's NLS_DATE_FORMAT when one is set, or
    // "DD/MM/YYYY[ HH24:MI:SS]"; nullopt with *error set (ORA-01861) for anything else.
    std::optional<OracleDate> implicitDate(const OracleSession& session, const QString& text, QString* error)
    {
        std::optional<OracleDate> date = parseStoredDate(text);
        const QDate today = QDate::currentDate();
        if (!date && !session.dateFormat.isEmpty())
            date = parseDate(text, session.dateFormat, today, error);
        if (!date)
            date = parseDate(text, QStringLiteral("DD/MM/YYYY HH24:MI:SS"), today, error);
        if (!date)
            *error = QStringLiteral("ORA-01861: literal does not match format string");
        return date;
    }

    // TO_DATE(text [, format]): the date in stored form; NULL for NULL. Without a format the
    // text is read as implicitDate() reads it.
    void toDateFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (isNull(argv[0]) || (argc == 2 && isNull(argv[1])))
            return sqlite3_result_null(ctx);
        const QString text = textOf(argv[0]).trimmed();
        const auto* session = static_cast<const OracleSession*>(sqlite3_user_data(ctx));
        QString error;
        const std::optional<OracleDate> date = argc == 2
            ? parseDate(text, textOf(argv[1]), QDate::currentDate(), &error)
            : implicitDate(*session, text, &error);
        if (!date)
            return resultError(ctx, error);
        resultDate(ctx, *date);
    }

    enum class Unit { Year, Quarter, Month, Week, Day, Hour, Minute };

    struct DateUnit {
        Unit unit;
        QDate (*weekStart)(const QDate&) = nullptr; // for Unit::Week
    };

    // Weeks start on Sunday (DAY), on Monday (IW), on the weekday of January 1st (WW) or of
    // the month's first day (W).
    QDate sundayWeek(const QDate& d) { return d.addDays(-(d.dayOfWeek() % 7)); }
    QDate isoWeek(const QDate& d) { return d.addDays(-(d.dayOfWeek() - 1)); }
    QDate yearWeek(const QDate& d) { return d.addDays(-((d.dayOfYear() - 1) % 7)); }
    QDate monthWeek(const QDate& d) { return d.addDays(-((d.day() - 1) % 7)); }

    // The unit a TRUNC/ROUND date format names; nullopt for an unknown one (ORA-01899).
    std::optional<DateUnit> dateUnit(const QString& format)
    {
        const QString u = format.trimmed().toUpper();
        const auto any = [&u](std::initializer_list<const char*> names) {
            for (const char* n : names) {
                if (u == QLatin1String(n))
                    return true;
            }
            return false;
        };
        if (any({ "SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y" }))
            return DateUnit { Unit::Year };
        if (any({ "Q" }))
            return DateUnit { Unit::Quarter };
        if (any({ "MONTH", "MON", "MM", "RM" }))
            return DateUnit { Unit::Month };
        if (any({ "DAY", "DY", "D" }))
            return DateUnit { Unit::Week, sundayWeek };
        if (any({ "IW" }))
            return DateUnit { Unit::Week, isoWeek };
        if (any({ "WW" }))
            return DateUnit { Unit::Week, yearWeek };
        if (any({ "W" }))
            return DateUnit { Unit::Week, monthWeek };
        if (any({ "DDD", "DD", "J" }))
            return DateUnit { Unit::Day };
        if (any({ "HH", "HH12", "HH24" }))
            return DateUnit { Unit::Hour };
        if (any({ "MI" }))
            return DateUnit { Unit::Minute };
        return std::nullopt;
    }

    // TRUNC(date, unit): the start of the unit the date falls in.
    OracleDate truncDate(const OracleDate& d, const DateUnit& u)
    {
        const QDate& day = d.date;
        switch (u.unit) {
        case Unit::Year:
            return { QDate(day.year(), 1, 1) };
        case Unit::Quarter:
            return { QDate(day.year(), (day.month() - 1) / 3 * 3 + 1, 1) };
        case Unit::Month:
            return { QDate(day.year(), day.month(), 1) };
        case Unit::Week:
            return { u.weekStart(day) };
        case Unit::Day:
            return { day };
        case Unit::Hour:
            return { day, QTime(d.time.hour(), 0) };
        case Unit::Minute:
            return { day, QTime(d.time.hour(), d.time.minute()) };
        }
        return d;
    }

    // ROUND(date, unit): the start of the unit, or of the next one from its middle on, as
    // Oracle rounds: years from July 1st, quarters from the 16th of their second month, months
    // from the 16th, weeks from half a week, days from noon, hours from :30, minutes from :30.
    OracleDate roundDate(const OracleDate& d, const DateUnit& u)
    {
        OracleDate cut = truncDate(d, u);
        const QDate& day = d.date;
        switch (u.unit) {
        case Unit::Year:
            if (day.month() >= 7)
                cut.date = cut.date.addYears(1);
            break;
        case Unit::Quarter: {
            const int monthInQuarter = (day.month() - 1) % 3;
            if (monthInQuarter == 2 || (monthInQuarter == 1 && day.day() >= 16))
                cut.date = cut.date.addMonths(3);
            break;
        }
        case Unit::Month:
            if (day.day() >= 16)
                cut.date = cut.date.addMonths(1);
            break;
        case Unit::Week: {
            const qint64 seconds = cut.date.daysTo(day) * 86400 + d.time.msecsSinceStartOfDay() / 1000;
            if (seconds >= 7 * 86400 / 2)
                cut.date = cut.date.addDays(7);
            break;
        }
        case Unit::Day:
            if (d.time.hour() >= 12)
                cut.date = cut.date.addDays(1);
            break;
        case Unit::Hour:
            if (d.time.minute() >= 30) {
                if (cut.time.hour() == 23)
                    cut = { cut.date.addDays(1) };
                else
                    cut.time = cut.time.addSecs(3600);
            }
            break;
        case Unit::Minute:
            if (d.time.second() >= 30) {
                if (cut.time == QTime(23, 59))
                    cut = { cut.date.addDays(1) };
                else
                    cut.time = cut.time.addSecs(60);
            }
            break;
        }
        return cut;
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
            const auto unit = dateUnit(argc == 2 ? textOf(argv[1]) : QStringLiteral("DD"));
            if (!unit)
                return resultError(ctx, QStringLiteral("ORA-01899: bad precision specifier"));
            return resultDate(ctx, Round ? roundDate(*date, *unit) : truncDate(*date, *unit));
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

    // The date argument of a date function (ADD_MONTHS, LAST_DAY, NEXT_DAY, MONTHS_BETWEEN): a
    // date, or text read as TO_DATE reads it without a model; false after raising the error.
    bool dateArg(sqlite3_context* ctx, sqlite3_value* v, OracleDate* out)
    {
        if (const auto d = dateOf(v)) {
            *out = *d;
            return true;
        }
        QString error;
        const auto* session = static_cast<const OracleSession*>(sqlite3_user_data(ctx));
        if (const auto d = implicitDate(*session, textOf(v).trimmed(), &error)) {
            *out = *d;
            return true;
        }
        resultError(ctx, error);
        return false;
    }

    bool isLastDay(const QDate& d) { return d.day() == d.daysInMonth(); }

    // ADD_MONTHS(date, n): n (truncated) months later, the time kept; the last day of a month
    // goes to the last day of the result's month, and a day the result's month lacks to its end.
    void addMonthsFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        OracleDate d;
        if (!dateArg(ctx, argv[0], &d))
            return;
        const auto n = numberOf(argv[1]);
        if (!n)
            return resultInvalidNumber(ctx);
        if (std::fabs(*n) > 12.0 * 20000)
            return resultError(ctx, QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
        QDate first = QDate(d.date.year(), d.date.month(), 1).addMonths(int(std::trunc(*n)));
        const int day = isLastDay(d.date) ? first.daysInMonth() : std::min(d.date.day(), first.daysInMonth());
        resultDate(ctx, OracleDate { QDate(first.year(), first.month(), day), d.time });
    }

    // LAST_DAY(date): the last day of the date's month, the time kept.
    void lastDayFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        if (isNull(argv[0]))
            return sqlite3_result_null(ctx);
        OracleDate d;
        if (!dateArg(ctx, argv[0], &d))
            return;
        resultDate(ctx, OracleDate { QDate(d.date.year(), d.date.month(), d.date.daysInMonth()), d.time });
    }

    // NEXT_DAY(date, weekday): the first such weekday after the date, the time kept. The day
    // is named in English by its first three letters (MON, ...), whatever follows them ignored
    // as Oracle does ('SUNDAY', 'sunAAA'); ORA-01846 otherwise.
    void nextDayFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        OracleDate d;
        if (!dateArg(ctx, argv[0], &d))
            return;
        static const char* const days[]
            = { "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY" };
        const QString abbreviation = textOf(argv[1]).trimmed().left(3).toUpper();
        int weekday = 0;
        for (int k = 0; k < 7 && weekday == 0; ++k) {
            if (abbreviation.size() == 3 && QLatin1String(days[k]).startsWith(abbreviation))
                weekday = k + 1;
        }
        if (weekday == 0)
            return resultError(ctx, QStringLiteral("ORA-01846: not a valid day of the week"));
        const int ahead = (weekday - d.date.dayOfWeek() + 7) % 7;
        resultDate(ctx, OracleDate { d.date.addDays(ahead == 0 ? 7 : ahead), d.time });
    }

    // MONTHS_BETWEEN(d1, d2): whole months when the days of month are equal or both the last
    // day of their month; otherwise the difference of days (with the time of day) over 31.
    void monthsBetweenFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        OracleDate a, b;
        if (!dateArg(ctx, argv[0], &a) || !dateArg(ctx, argv[1], &b))
            return;
        const double months = (a.date.year() - b.date.year()) * 12.0 + (a.date.month() - b.date.month());
        if (a.date.day() == b.date.day() || (isLastDay(a.date) && isLastDay(b.date)))
            return resultNumber(ctx, months);
        const auto dayWithTime
            = [](const OracleDate& d) { return d.date.day() + d.time.msecsSinceStartOfDay() / 86400000.0; };
        resultNumber(ctx, decimalSnap(months + (dayWithTime(a) - dayWithTime(b)) / 31.0));
    }

} // namespace

void registerNumberAndDateFunctions(sqlite3* db, OracleSession* session)
{
    for (int n : { 1, 2 }) {
        addFunction(db, "to_char", n, toCharFunction, session);
        addFunction(db, "to_number", n, toNumberFunction, session);
        addFunction(db, "to_date", n, toDateFunction, session);
        addFunction(db, "trunc", n, truncRoundFunction<false>);
        addFunction(db, "round", n, truncRoundFunction<true>);
    }
    addFunction(db, "ora_to_number", 1, toNumberFunction, session);
    addFunction(db, "ora_text_bind", 2, textBindFunction);
    addFunction(db, "add_months", 2, addMonthsFunction, session);
    addFunction(db, "last_day", 1, lastDayFunction, session);
    addFunction(db, "next_day", 2, nextDayFunction, session);
    addFunction(db, "months_between", 2, monthsBetweenFunction, session);
}

} // namespace db::sqlite::dialect
