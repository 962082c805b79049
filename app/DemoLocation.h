#pragma once
// Where tabela-preco finds its embedded database, and its creation on first use.

#include <QString>
#include <QTextStream>

// The demo database folder in the user's data directory (~/.local/share/tabelapreco/demo).
QString defaultDatabaseDirectory();

// Makes sure `directory` holds a database: a folder that does not exist or is empty is
// created and filled with demo data, and a line on `messages` says where. Anything else is
// left as it is for the engine to open (or refuse). Throws db::EDatabaseError.
void ensureDatabase(const QString& directory, QTextStream& messages);
