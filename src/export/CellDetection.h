#pragma once
// How a spreadsheet program reads a text typed into a cell, under the process format settings
// (core::formatSettings()): a number in the plain form ("00123", "-12,5", "1E3" with the
// decimal separator, no thousands separators), else a date in the short date format,
// optionally followed by a time ("05/01/2024", "05/01/2024 10:30:00"), else text.

#include <QString>
#include <optional>

namespace exporting {

// The number the text stands for; nullopt when it is not a plain number.
std::optional<double> textAsNumber(const QString& text);
// The date-time (days since 1899-12-30) the text stands for; nullopt when it is no date.
std::optional<double> textAsDate(const QString& text);

} // namespace exporting
