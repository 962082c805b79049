/*
 * Rebuilds a query's line list so that it ends with an ORDER BY on the given field, placed after a
 * marker comment line.
 */
#include "ui/OrderByColumn.h"

namespace ui {

QStringList orderByColumn(const QStringList& sql, const QString& fieldName)
{
    const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");
    qsizetype marker = 0;
    // The last line containing the marker wins; that line and everything after it are cut before
    // the new clause is added.
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql[i].contains(orderByMarker))
            marker = i;
    }
    QStringList result = sql;
    if (marker != 0)
        result.erase(result.begin() + marker, result.end());
    else
        result << QStringLiteral("/* Clausula WHERE */");
    QString quoted = fieldName;
    // Doubling embedded quotes keeps the field name a single quoted identifier.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    result << orderByMarker << QStringLiteral("ORDER BY \"") + quoted + QLatin1Char('"');
    return result;
}

} // namespace ui
