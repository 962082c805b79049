#pragma once
// `tabela-preco sql "<statement>"`: runs one statement of the Oracle dialect on the embedded
// database and prints its rows (a header line with the column names, then one tab-separated
// line per row, NULL as an empty field) or the number of rows it changed.

#include <QString>
#include <QTextStream>

namespace db {
class Session;
}

// Runs `statement` on the database named "HostConnection" of `session`. Throws
// db::EDatabaseError.
void runSqlCommand(db::Session& session, const QString& statement, QTextStream& out, QTextStream& messages);
