#pragma once
// What statements from outside the engine may do on an embedded-database connection: read and
// write the schemas' tables, but never attach or detach files, vacuum, load extensions, create
// objects in the connection's in-memory main database (lost when it closes) or change the
// connection through PRAGMAs. Installed once the engine has set the connection up.

struct sqlite3;

namespace db::sqlite {

void installAuthorizer(sqlite3* connection);

} // namespace db::sqlite
