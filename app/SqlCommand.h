#pragma once
// `tabela-preco sql`: runs one statement of the Oracle dialect on the embedded database and
// prints its rows (a header line with the column names, then one tab-separated line per row,
// NULL as an empty field) or the number of rows it changed. The statement comes from the
// command line, from a file (-f FILE) or from standard input (-): a regular file or a pipe (or a
// terminal on standard input) of at most 1 MiB.

#include <QString>
#include <QTextStream>

namespace db {
class Session;
}

// Runs `statement` on the database named `databaseName` of `session`. Throws
// db::EDatabaseError.
void runSqlCommand(db::Session& session, const QString& databaseName, const QString& statement,
    QTextStream& out, QTextStream& messages);
