#pragma once
// Reading NAME=VALUE connection parameter lines.

#include <QString>
#include <QStringList>

namespace db::detail {

// Value of the first line whose name (trimmed) equals `name` without regard to case; "" when
// there is no such line.
QString paramLineValue(const QStringList& lines, const QString& name);

// The whole number of seconds of parameter `name` (a time limit, 0: none), `fallback` when it
// is absent. Throws EDatabaseError for anything but a number of seconds.
int secondsParam(const QStringList& lines, const QString& name, int fallback);

} // namespace db::detail
