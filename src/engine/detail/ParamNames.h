#pragma once
// Finds the named parameters (:name, :1) of an Oracle statement, skipping literals, quoted
// names and comments, and the ":=" assignment of PL/SQL.

#include <QString>
#include <QStringList>

namespace db::detail {

// Names without the colon, each once (first spelling, compared without regard to case), in
// order of first occurrence.
QStringList parameterNames(const QString& sql);

} // namespace db::detail
