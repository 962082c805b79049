#pragma once
// The text a field value prints as: numbers by display format (format-float rules), dates in the
// short date format with the time when it is not midnight, null as nothing.

#include <QString>
#include <QVariant>

namespace report {

QString valueText(const QVariant& value, const QString& displayFormat);

} // namespace report
