#pragma once
// Value conversions shared by the emulated Oracle functions: Oracle's text form of numbers,
// Oracle's number parsing, and dates as the embedded database stores them
// ("YYYY-MM-DD HH24:MI:SS" text).

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <string_view>

namespace db::sqlite::dialect {

// TO_CHAR(n) without a format: shortest decimal text, no exponent, no leading zero
// (0.5 -> ".5", -0.5 -> "-.5"), at most 15 significant digits so binary noise never shows.
QString oracleNumberText(double value);

// Oracle's implicit text-to-number conversion: blanks around, sign, digits, one decimal sign
// (the session's NLS_NUMERIC_CHARACTERS: '1,5' under ',.', where '1.5' is no number),
// exponent. nullopt for anything else (the caller raises ORA-01722).
std::optional<double> parseOracleNumber(const QString& text, QChar decimalSign = QLatin1Char('.'));

// A number with binary noise removed, to 15 significant digits (1.005 * 100 -> 100.5).
double decimalSnap(double value);

// A number read to 15 significant digits as digits x 10^exponent, trailing zeros dropped
// (1.1 -> 11 x 10^-1, 300 -> 3 x 10^2, 0 -> 0 x 10^0); nullopt for an infinity or NaN.
struct DecimalNumber {
    qint64 digits = 0;
    int exponent = 0;
};
std::optional<DecimalNumber> decimalOf(double value);

struct OracleDate {
    QDate date;
    QTime time { 0, 0 };
};

// "YYYY-MM-DD HH24:MI:SS" or "YYYY-MM-DD"; nullopt for any other text.
std::optional<OracleDate> parseStoredDate(const QString& text);
std::optional<OracleDate> parseStoredDate(std::string_view text); // the bytes of a stored value
QString storedDate(const OracleDate& value);
// The stored form of a date of the years 0 to 9999 in out[0..18], without a heap block (a
// statement can store a date for every row it reads); false for any other date.
inline constexpr int kStoredDateLength = 19;
bool writeStoredDate(const OracleDate& value, char* out);

} // namespace db::sqlite::dialect
