/*
 * Converts between the day-count doubles and Qt date-times, and between those doubles and the two
 * text forms. Parsing goes text to QDateTime to toTDateTime, and writing goes fromTDateTime to
 * text, so both text forms share the epoch and millisecond rounding of these two conversions.
 * Short dates carry no time of day.
 */
#include "core/DateTime.h"

#include "core/FormatSettings.h"

#include <cmath>

namespace core {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

TDateTime toTDateTime(const QDateTime& value)
{
    // Example: 1900-01-01 12:00 gives days 2 and fraction 0.5, so 2.5.
    const double days = kEpoch.daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / kMsPerDay;
    // Dates before the epoch keep the time as a positive fraction in the text sense:
    // -1.25 is 1899-12-29 06:00, as the system counts them.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromTDateTime(TDateTime value)
{
    // The fraction is taken as a magnitude, so -1.25 splits into whole -1 and fraction 0.25, which
    // reads as 1899-12-29 06:00.
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    qint64 ms = std::llround(fraction * kMsPerDay);
    qint64 days = static_cast<qint64>(whole);
    // Rounding can reach a full day, as with 0.9999999999. QTime cannot hold 86400000 ms, so the
    // excess carries one day away from zero.
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ms -= static_cast<qint64>(kMsPerDay);
        days += value >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

std::optional<TDateTime> parseDatabaseDate(const QString& text)
{
    // The full form is tried first; a date-only text falls back to midnight.
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            return std::nullopt;
        dt = QDateTime(d, QTime(0, 0));
    }
    return toTDateTime(dt);
}

QString toDatabaseDate(TDateTime value)
{
    return fromTDateTime(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<TDateTime> parseShortDate(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), qtDatePattern(formatSettings().shortDateFormat));
    if (!d.isValid())
        return std::nullopt;
    // Only whole days are returned, so toShortDate followed by parseShortDate gives the same value
    // back.
    return static_cast<double>(kEpoch.daysTo(d));
}

QString toShortDate(TDateTime value)
{
    return fromTDateTime(value).date().toString(qtDatePattern(formatSettings().shortDateFormat));
}

} // namespace core
