#pragma once
// Date-time values as the system holds them: a double counting days since 1899-12-30,
// the time of day as the fraction. Conversions to and from Qt types and the text forms used
// by the embedded database ("YYYY-MM-DD HH24:MI:SS") and by users (the short date format).

#include <QDateTime>
#include <QString>
#include <optional>

namespace core {

using TDateTime = double;

TDateTime toTDateTime(const QDateTime& value);
QDateTime fromTDateTime(TDateTime value); // local time, rounded to the millisecond

// "2024-01-05 10:11:12" (also accepts "2024-01-05"); nullopt when the text is not of that form.
std::optional<TDateTime> parseDatabaseDate(const QString& text);
QString toDatabaseDate(TDateTime value);

// Text in the process short date format (FormatSettings); nullopt when it does not parse.
std::optional<TDateTime> parseShortDate(const QString& text);
QString toShortDate(TDateTime value);

} // namespace core
