#include "engine/backends/sqlite/dialect/OracleValues.h"

#include <cmath>

namespace db::sqlite::dialect {

double decimalSnap(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    return QString::number(value, 'g', 15).toDouble();
}

QString oracleNumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 14 - magnitude);
    QString text = QString::number(decimalSnap(value), 'f', std::min(decimals, 60));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    if (text == QLatin1String("-0") || text.isEmpty())
        text = QStringLiteral("0");
    return text;
}

std::optional<double> parseOracleNumber(const QString& raw)
{
    const QString text = raw.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++digits;
    }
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
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<OracleDate> parseStoredDate(const QString& text)
{
    const auto digitsAt = [&text](qsizetype at, qsizetype count) -> int {
        int v = 0;
        for (qsizetype k = at; k < at + count; ++k) {
            if (k >= text.size() || !text[k].isDigit() || text[k].unicode() > 127)
                return -1;
            v = v * 10 + text[k].digitValue();
        }
        return v;
    };
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    if (text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    OracleDate d;
    d.date = QDate(digitsAt(0, 4), digitsAt(5, 2), digitsAt(8, 2));
    if (!d.date.isValid())
        return std::nullopt;
    if (text.size() == 19) {
        if (text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':') || text[16] != QLatin1Char(':'))
            return std::nullopt;
        d.time = QTime(digitsAt(11, 2), digitsAt(14, 2), digitsAt(17, 2));
        if (!d.time.isValid())
            return std::nullopt;
    }
    return d;
}

QString storedDate(const OracleDate& value)
{
    return value.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
        + value.time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace db::sqlite::dialect
