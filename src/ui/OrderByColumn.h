#pragma once
// The statement rewriting behind a consult grid's title click: the query's SQL lines re-sorted
// by one column. From the last line holding the ORDER BY marker "/* Clausula ORDER BY */" to
// the end, the lines are replaced (a marker on the first line counts as none); without a
// marker the WHERE marker line "/* Clausula WHERE */" is appended first. Then come the ORDER BY
// marker and "ORDER BY" with the field name in double quotes (inner quotes doubled), so the
// name is used exactly as written, letter case and accents included.

#include <QStringList>

namespace ui {

QStringList orderByColumn(const QStringList& sql, const QString& fieldName);

} // namespace ui
