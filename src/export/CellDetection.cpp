/*
 * textAsNumber rebuilds its pattern from the current decimal separator on every call, and both
 * functions trim the text first.
 */
#include "export/CellDetection.h"

#include "core/DateTime.h"
#include "core/FormatSettings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace exporting {

std::optional<double> textAsNumber(const QString& text)
{
    const QString sep = QRegularExpression::escape(QString(core::formatSettings().decimalSeparator));
    const QRegularExpression plain(
        QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(sep));
    QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    trimmed.replace(core::formatSettings().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt; // out of range: not a number
}

std::optional<double> textAsDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    // Without a space, the whole text must be a date and the date alone is returned.
    const std::optional<double> date = core::parseShortDate(space < 0 ? trimmed : trimmed.left(space));
    if (!date || space < 0)
        return date;
    const QString clock = trimmed.mid(space + 1).trimmed();
    QTime time = QTime::fromString(clock, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("H:mm"));
    if (!time.isValid())
        return std::nullopt;
    // The time becomes a fraction of a day: 10:30:00 is 37800000 ms, and 37800000 / 86400000 gives
    // 0.4375.
    return *date + time.msecsSinceStartOfDay() / 86400000.0;
}

} // namespace exporting
