/*
 * Keeps one lazily built FormatSettings for the process and converts a short date format to a Qt
 * date pattern.
 */
#include "core/FormatSettings.h"

namespace core {

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString qtDatePattern(const QString& shortDateFormat)
{
    QString pattern;
    pattern.reserve(shortDateFormat.size());
    for (QChar c : shortDateFormat) {
        // Either case of m becomes M, since Qt reads lowercase m as minutes; D and Y become
        // lowercase.
        if (c == QLatin1Char('m') || c == QLatin1Char('M'))
            pattern += QLatin1Char('M');
        else if (c == QLatin1Char('D'))
            pattern += QLatin1Char('d');
        else if (c == QLatin1Char('Y'))
            pattern += QLatin1Char('y');
        else
            pattern += c;
    }
    return pattern;
}

} // namespace core
