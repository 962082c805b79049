#pragma once
// Helpers for writing the emulated Oracle functions against SQLite's C API: reading
// arguments as Oracle would convert them, returning results with Oracle's "empty text is
// NULL" rule, raising ORA- errors, and registering functions.

#include "engine/backends/sqlite/dialect/OracleValues.h"

#include <QString>
#include <optional>
#include <sqlite3.h>

namespace db::sqlite {
struct OracleSession;
}

namespace db::sqlite::dialect {

bool isNull(sqlite3_value* v);
bool isNumeric(sqlite3_value* v); // stored as INTEGER or REAL
// Text of a value as Oracle would convert it (numbers in Oracle's text form).
QString textOf(sqlite3_value* v);
// Number of a value; nullopt when text does not convert (the caller raises ORA-01722). Text
// takes `decimalSign` as its decimal point (see parseOracleNumber).
std::optional<double> numberOf(sqlite3_value* v, QChar decimalSign = QLatin1Char('.'));
// Date of a value stored as a date (text "YYYY-MM-DD[ HH24:MI:SS]"); nullopt for anything else.
std::optional<OracleDate> dateOf(sqlite3_value* v);

// The longest text a function returns: a VARCHAR2 with Oracle's extended strings, in bytes.
// Longer results raise ORA-01489, as Oracle's concatenation does past that size.
inline constexpr qsizetype kMaxTextBytes = 32767;
// Raises ORA-01489 and returns false when `bytes` exceed kMaxTextBytes.
bool textFits(sqlite3_context* ctx, qsizetype bytes);

void resultText(sqlite3_context* ctx, const QString& text); // empty text -> NULL
void resultDate(sqlite3_context* ctx, const OracleDate& date); // in the stored form
void resultNumber(sqlite3_context* ctx, double value); // integral values as INTEGER
void resultError(sqlite3_context* ctx, const QString& message);
void resultInvalidNumber(sqlite3_context* ctx);

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
// nArgs -1 for any count. Deterministic unless said otherwise.
void addFunction(sqlite3* db, const char* name, int nArgs, ScalarFunction f, void* userData = nullptr,
    bool deterministic = true);

void registerTextFunctions(sqlite3* db);
// The functions and the sort that follow the session's ALTER SESSION settings read `session`.
void registerNumberAndDateFunctions(sqlite3* db, OracleSession* session);
void registerLinguisticSort(sqlite3* db, const OracleSession* session);
void registerArithmeticFunctions(sqlite3* db, OracleSession* session);
void registerAggregateFunctions(sqlite3* db);

} // namespace db::sqlite::dialect
