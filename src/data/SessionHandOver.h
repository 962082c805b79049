#pragma once
// The hand-over of the host's connection parameters: rows of korva.korva_session whose name
// begins with "*BDE*", which the host writes in its own session and the module reads once
// (in n_value order) and deletes. Runs on the database "Data_Base", which must be connected.

#include <QString>
#include <QStringList>

namespace data {

// The parameter list text: one NAME=VALUE line per hand-over row in ascending n_value order,
// NAME being the row's name with every "*BDE*" removed and VALUE its c_value ("" for null),
// each line ended by CR LF. Deletes every hand-over row afterwards (no commit of its own).
// Rows whose names lack the prefix are neither read nor touched. Throws db::EDatabaseError
// (a missing table, a failing delete); the temporary query is released on every path.
QString LerParametrosSessao();

// The lines of a parameter list text: split at CR LF, LF or CR, without the empty line after
// the last terminator; "" gives no lines.
QStringList linesOfText(const QString& text);

} // namespace data
