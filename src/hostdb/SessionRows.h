#pragma once
// KORVA.KORVA_SESSION as a session-private table, as a global temporary table of the host's
// Oracle database would hold it: a virtual table whose rows live in the connection that wrote
// them. Each connection sees and deletes only its own rows, and they go with the connection,
// so a run can neither read another process's hand-over nor leave rows behind when it fails.
// The schema file stores only the declaration (CREATE VIRTUAL TABLE ... USING korva_session_rows).
// Transactions are honoured: a rollback restores the rows as they were at BEGIN.

struct sqlite3;

namespace hostdb {

// The module name used in the schema's declaration.
inline constexpr const char* kSessionRowsModule = "korva_session_rows";

// Registers the module on `connection` (every connection that touches the table needs it).
// Returns SQLite's result code.
int registerSessionRows(sqlite3* connection);

} // namespace hostdb
