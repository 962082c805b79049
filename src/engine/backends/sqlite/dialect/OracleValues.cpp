/*
 * Converts between doubles and Oracle's text forms, and reads and writes the stored date text
 * "YYYY-MM-DD HH24:MI:SS". decimalSnap rounds a double to 15 significant digits, and
 * oracleNumberText formats that rounded value the way Oracle prints numbers. decimalOf splits a
 * double into an integer of at most 15 digits and a power-of-ten exponent. parseStoredDate accepts
 * the date alone or the date with its time, and storedDate wraps writeStoredDate with a Qt
 * fallback for dates it refuses.
 */
#include "engine/backends/sqlite/dialect/OracleValues.h"

#include <charconv>
#include <cmath>

namespace db::sqlite::dialect {

double decimalSnap(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // Rounding through 15 significant digits hides binary noise: 0.1 + 0.2 = 0.30000000000000004
    // prints as "0.3" and parses back as 0.3.
    return QString::number(value, 'g', 15).toDouble();
}

std::optional<DecimalNumber> decimalOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return DecimalNumber {};
    // "-d.dddddddddddddde-dd": the 15 digits and the exponent of the first one.
    char text[32];
    // Precision 14 after the point gives 15 significant digits. For example, 1234.5 gives
    // "1.23450000000000e+03".
    const char* const end
        = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
    DecimalNumber out;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.')
            out.digits = out.digits * 10 + (*p - '0');
    }
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is skipped. p points at 'e' here.
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    out.exponent = exponent - 14;
    // The loop ends because value is nonzero, so digits is nonzero. Tracing 1234.5:
    // 123450000000000 with exponent -11 becomes 12345 with exponent -1.
    while (out.digits % 10 == 0)
        out.digits /= 10, ++out.exponent;
    if (negative)
        out.digits = -out.digits;
    return out;
}

QString oracleNumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // Keeps 15 significant digits. For 1234.5, magnitude 3 gives 11 decimals, so
    // "1234.50000000000" is trimmed to "1234.5".
    const int decimals = std::max(0, 14 - magnitude);
    QString text = QString::number(decimalSnap(value), 'f', std::min(decimals, 60));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // Oracle drops the zero before the point: 0.5 becomes ".5" and -0.5 becomes "-.5".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    // A tiny negative value whose decimals round away leaves "-0".
    if (text == QLatin1String("-0") || text.isEmpty())
        text = QStringLiteral("0");
    return text;
}

std::optional<double> parseOracleNumber(const QString& raw, QChar decimalSign)
{
    QString text = raw.trimmed();
    // With another decimal sign, a '.' makes the text invalid rather than being read as a point.
    if (decimalSign != QLatin1Char('.')) {
        if (text.contains(QLatin1Char('.')))
            return std::nullopt;
        text.replace(decimalSign, QLatin1Char('.'));
    }
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    // Only ASCII digits count; isDigit alone would accept other scripts' digits.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++digits;
    }
    // The mantissa needs at least one digit, so "." and "-" are refused while ".5" and "5." are
    // accepted.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    // Anything left over, such as "12abc" or "1 2", refuses the whole text.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<OracleDate> parseStoredDate(std::string_view text)
{
    // A non-digit yields -1, which makes the QDate or QTime built from it invalid.
    const auto digitsAt = [text](size_t at, size_t count) -> int {
        int v = 0;
        for (size_t k = at; k < at + count; ++k) {
            if (text[k] < '0' || text[k] > '9')
                return -1;
            v = v * 10 + (text[k] - '0');
        }
        return v;
    };
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    OracleDate d;
    d.date = QDate(digitsAt(0, 4), digitsAt(5, 2), digitsAt(8, 2));
    if (!d.date.isValid())
        return std::nullopt;
    if (text.size() == 19) {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':')
            return std::nullopt;
        d.time = QTime(digitsAt(11, 2), digitsAt(14, 2), digitsAt(17, 2));
        if (!d.time.isValid())
            return std::nullopt;
    }
    return d;
}

std::optional<OracleDate> parseStoredDate(const QString& text)
{
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    // The length is checked first because toLatin1 keeps one byte per character.
    const QByteArray bytes = text.toLatin1(); // a character beyond Latin-1 turns into '?', no digit
    return parseStoredDate(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Writes exactly 19 characters with no terminator.
bool writeStoredDate(const OracleDate& value, char* out)
{
    const int year = value.date.year();
    if (!value.date.isValid() || year < 0 || year > 9999 || !value.time.isValid())
        return false;
    // Writes digits from right to left with zero padding, so month 3 becomes "03". The year check
    // above keeps the year within 4 digits.
    const auto put = [&out](int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            out[i] = char('0' + number % 10);
        out += digits;
    };
    put(year, 4);
    *out++ = '-';
    put(value.date.month(), 2);
    *out++ = '-';
    put(value.date.day(), 2);
    *out++ = ' ';
    put(value.time.hour(), 2);
    *out++ = ':';
    put(value.time.minute(), 2);
    *out++ = ':';
    put(value.time.second(), 2);
    return true;
}

QString storedDate(const OracleDate& value)
{
    char text[kStoredDateLength];
    if (writeStoredDate(value, text))
        return QString::fromLatin1(text, kStoredDateLength);
    // Reached for years outside 0..9999 or for an invalid date or time.
    return value.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
        + value.time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace db::sqlite::dialect
