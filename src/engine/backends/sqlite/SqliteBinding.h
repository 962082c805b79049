#pragma once
// Binding a query's parameters to a SQLite statement by name. The translator writes every
// parameter as :NAME in upper case; the query's parameters are found without regard to case.

struct sqlite3_stmt;

namespace db {
class TParams;
}

namespace db::sqlite {

// Floats bind as REAL, integers as INTEGER, text as TEXT (empty text is NULL), dates as TEXT
// "YYYY-MM-DD HH:MM:SS", NULL as NULL. Throws EDatabaseError("No value for parameter 'X'")
// for a parameter that was never given a value, and for positional markers.
void bindParams(sqlite3_stmt* stmt, const TParams& params);

} // namespace db::sqlite
