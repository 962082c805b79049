/*
 * Turns a field's QVariant into printed text by its type. Floating values always go through the
 * display format, integers only when one is given, and dates print in short form.
 */
#include "report/model/ValueText.h"

#include "core/DateTime.h"
#include "core/FormatFloat.h"

namespace report {

QString valueText(const QVariant& value, const QString& displayFormat)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return core::formatFloat(displayFormat, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // An integer with no format prints as is (1500 gives "1500"); with a format it goes
        // through the float path as a double.
        return displayFormat.isEmpty() ? value.toString()
                                       : core::formatFloat(displayFormat, value.toDouble());
    case QMetaType::QDate:
        return core::toShortDate(core::toTDateTime(QDateTime(value.toDate(), QTime(0, 0))));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QString date = core::toShortDate(core::toTDateTime(dt));
        // A midnight time counts as a date alone, so a QDateTime at 00:00 prints like a QDate.
        return dt.time() == QTime(0, 0)
            ? date
            : date + QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

} // namespace report
