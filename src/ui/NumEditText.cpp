/*
 * Converts between numbers and edit-box text using the process decimal separator and
 * core::formatFloat patterns.
 */
#include "ui/NumEditText.h"

#include "core/FormatFloat.h"
#include "core/FormatSettings.h"

#include <algorithm>
#include <limits>

namespace ui {
namespace {

    QString formatWith(const QString& integerPart, double value, int decimals)
    {
        // Builds patterns such as "#,0.00" for two decimals, or just the integer part when
        // decimals is 0.
        QString format = integerPart;
        if (decimals > 0)
            format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        return core::formatFloat(format, value);
    }

} // namespace

double parseNumEditText(const QString& text)
{
    const QChar separator = core::formatSettings().decimalSeparator;
    // Starting with "0" lets empty text or a leading separator parse: ",5" becomes "0.5".
    QString buffer = QStringLiteral("0");
    bool hasSeparator = false;
    // With ',' as the separator, "-1.234,5" collects "01234.5" and returns -1234.5.
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            buffer += c;
        } else if (c == separator && !hasSeparator) {
            buffer += QLatin1Char('.');
            hasSeparator = true;
        }
    }
    // C-locale conversion: '.' is the separator here. More digits than a double holds read as
    // the largest double, never as infinity.
    const double value = std::min(buffer.toDouble(), std::numeric_limits<double>::max());
    return value != 0 && text.startsWith(QLatin1Char('-')) ? -value : value; // no negative zero
}

QString fixedNumEditText(double value, int decimals)
{
    return formatWith(QStringLiteral("0"), value, decimals);
}

QString numberNumEditText(double value, int decimals)
{
    return formatWith(QStringLiteral("#,0"), value, decimals);
}

} // namespace ui
