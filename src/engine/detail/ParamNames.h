#pragma once
// Finds the named parameters (:name, :1) of an Oracle statement, skipping literals, quoted
// names and comments, and the ":=" assignment of PL/SQL.

#include <QString>
#include <QStringList>
#include <vector>

namespace db::detail {

// One occurrence of a parameter: `length` characters from `position`, the colon included.
struct ParameterMarker {
    qsizetype position;
    qsizetype length;
    QString name; // without the colon, as written
};

// Every occurrence, in statement order.
std::vector<ParameterMarker> parameterMarkers(const QString& sql);

// Names without the colon, each once (first spelling, compared without regard to case), in
// order of first occurrence.
QStringList parameterNames(const QString& sql);

} // namespace db::detail
