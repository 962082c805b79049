#pragma once
// The wrapped statement of the predicate-search dialogs: the caller's select as a sub-query,
// followed by two marker comments. The search rewrites the entries between the filter marker
// and the order marker; column sorting rewrites everything from the order marker on.
//
// A marker entry is one that contains the marker text; when several do, the last one counts;
// when none does, the first entry (position 0) stands for it.

#include <QString>
#include <QStringList>

namespace lookup {

inline const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");

// Position of the last entry containing `text`, 0 when none does.
int markerPosition(const QStringList& lines, const QString& text);

// Drops the filter marker and any earlier filter line, then puts the filter marker and
// `filter` back before the order marker.
void replaceFilter(QStringList& lines, const QString& filter);

// Drops everything from the order marker on and appends the marker and `order`.
void replaceOrder(QStringList& lines, const QString& order);

} // namespace lookup
