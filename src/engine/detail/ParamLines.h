#pragma once
// Reading NAME=VALUE connection parameter lines.

#include <QString>
#include <QStringList>

namespace db::detail {

// Value of the first line whose name (trimmed) equals `name` without regard to case; "" when
// there is no such line.
QString paramLineValue(const QStringList& lines, const QString& name);

} // namespace db::detail
