#pragma once
// Process-wide format settings for converting numbers and dates to and from text:
// decimal and thousands separators and the short date format. Defaults are Brazilian
// ("," decimal, "." thousands, "dd/mm/yyyy"). The module sets them at load; tests set
// them explicitly. Read and written on the user-interface thread only.

#include <QChar>
#include <QString>

namespace core {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy"); // d, m, y letters as the system writes them
};

FormatSettings& formatSettings();

// The short date format as a QDateTime pattern ("dd/mm/yyyy" -> "dd/MM/yyyy").
QString qtDatePattern(const QString& shortDateFormat);

} // namespace core
