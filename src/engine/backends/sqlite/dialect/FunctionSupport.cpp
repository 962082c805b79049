/*
 * Converts SQLite argument values into the text, number and date forms the emulated Oracle
 * functions expect, and writes function results back under Oracle's rules. The readers branch on
 * the stored SQLite type and hand text to the OracleValues parsers. The result writers report
 * every failure through resultError, and addFunction registers callbacks as UTF-8.
 */
#include "engine/backends/sqlite/dialect/FunctionSupport.h"

#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/OracleValues.h"

#include <cmath>

namespace db::sqlite::dialect {

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool isNumeric(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

QString textOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        // Floats use oracleNumberText rather than SQLite's own text form, so numbers print as
        // Oracle would show them.
        return oracleNumberText(sqlite3_value_double(v));
    default:
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

std::optional<OracleDate> dateOf(sqlite3_value* v)
{
    // Only stored text can be a date; numbers and NULL never parse as one.
    if (isNumeric(v) || isNull(v))
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return parseStoredDate(std::string_view(text, size_t(sqlite3_value_bytes(v))));
}

std::optional<double> numberOf(sqlite3_value* v, QChar decimalSign)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        // Text and blobs go through textOf, so a NULL reaches the parser as an empty string.
        return parseOracleNumber(textOf(v), decimalSign);
    }
}

bool textFits(sqlite3_context* ctx, qsizetype bytes)
{
    if (bytes <= kMaxTextBytes)
        return true;
    resultError(ctx, QStringLiteral("ORA-01489: result of string concatenation is too long (more than %1 bytes)").arg(kMaxTextBytes));
    return false;
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // When the text is too long, textFits has already set the ORA-01489 error, so no result is set
    // here; SQLITE_TRANSIENT makes SQLite copy the local buffer.
    if (textFits(ctx, utf8.size()))
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const OracleDate& date)
{
    char text[kStoredDateLength];
    // The fixed buffer holds exactly kStoredDateLength bytes with no terminator; if writing fails,
    // the QString path also checks the size.
    if (writeStoredDate(date, text))
        return sqlite3_result_text(ctx, text, kStoredDateLength, SQLITE_TRANSIENT);
    resultText(ctx, storedDate(date));
}

void resultNumber(sqlite3_context* ctx, double value)
{
    // Below 9.0e15, under 2^53, an integral double converts exactly: 3.0 becomes INTEGER 3, while
    // 3.5, 1e16 and NaN stay REAL.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(value));
    else
        sqlite3_result_double(ctx, value);
}

void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

void resultInvalidNumber(sqlite3_context* ctx)
{
    resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
}

void addFunction(
    sqlite3* db, const char* name, int nArgs, ScalarFunction f, void* userData, bool deterministic)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    // No destructor is passed, so the caller keeps ownership of userData.
    if (sqlite3_create_function_v2(db, name, nArgs, flags, userData, f, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("cannot register SQL function %1: %2")
                                 .arg(QLatin1String(name), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace db::sqlite::dialect
