#pragma once
// ODBC knows only positional "?" markers: the statement's named parameters (":name", found as
// the engine finds them, outside literals, quoted names and comments) are replaced by "?", and
// the name of each marker is listed in order, a name once per occurrence.

#include <QString>
#include <QStringList>

namespace db::odbc {

struct PositionalStatement {
    QString sql;
    QStringList markerNames;
};

PositionalStatement toPositional(const QString& sql);

} // namespace db::odbc
