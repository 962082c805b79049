/*
 * Finds the last marker entry by scanning backward and splices the new lines around it. For
 * example, with [S, W, F, O, R], replaceFilter removes W and F, giving [S, O, R], then inserts W
 * and the new filter at position 1, giving [S, W, f, O, R].
 */
#include "lookup/StatementMarkers.h"

namespace lookup {

int markerPosition(const QStringList& lines, const QString& text)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        if (lines[i].contains(text))
            return i;
    }
    return 0;
}

void replaceFilter(QStringList& lines, const QString& filter)
{
    const int w = markerPosition(lines, whereMarker);
    const int o = markerPosition(lines, orderMarker);
    if (o > w)
        lines.remove(w, o - w);
    lines.insert(w, whereMarker);
    lines.insert(w + 1, filter);
}

void replaceOrder(QStringList& lines, const QString& order)
{
    const int o = markerPosition(lines, orderMarker);
    lines.remove(o, lines.size() - o);
    lines.append(orderMarker);
    lines.append(order);
}

} // namespace lookup
