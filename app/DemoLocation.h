#pragma once
// Where tabela-preco finds its embedded database, and the demo database's creation.

#include <QString>
#include <QTextStream>

// The demo database folder in the user's data directory (~/.local/share/tabelapreco/demo; with
// HOME unset, the home of the password database). Throws std::runtime_error for a user without
// one.
QString defaultDatabaseDirectory();

// The absolute folder of the database to open (its name as bytes, core/FileName.h).
// `directory` empty means the default folder, which is created and filled with demo data on
// first use. Any other folder must exist and hold files, unless `demo` asks for demo data: then
// a missing or empty folder (also one reached through a symbolic link) is created and filled,
// with `demoItems` price items (0: the generator's default). A folder that cannot be read, or a
// link to nothing, is refused before anything is built. Lines on `messages` say where demo data
// goes. A path that is not a folder is left for the engine to refuse.
//
// Runs that create the same folder at once take turns (DemoBuild.h): the second waits and then
// opens the finished database, and no run ever sees half of one. Throws std::runtime_error for
// a folder that cannot be used, db::EDatabaseError when the demo data cannot be written.
QString resolveDatabase(const QString& directory, bool demo, int demoItems, QTextStream& messages);
