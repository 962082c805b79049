#pragma once
// The rewrite passes of the translator, in the order translateOracle() runs them. Each one
// changes the tree in place and throws db::EDatabaseError naming a construct it cannot
// translate.

#include "engine/backends/sqlite/dialect/SqlTree.h"

namespace db::sqlite {
class StoredCodeCatalog;
class SchemaTypes;
}

namespace db::sqlite::dialect {

// Refuses what Oracle refuses in select lists, as Oracle numbers it: no FROM, words after a
// star or a condition as a column (ORA-00923); in a grouped select, a column (ROWNUM too) neither
// grouped nor aggregated (ORA-00979, without GROUP BY ORA-00937); ROWNUM in a HAVING clause outside
// an aggregate (ORA-00979). Runs first, on the text as written.
void refuseSelectLists(const Nodes& statement);
// HAVING ... GROUP BY ... -> GROUP BY ... HAVING ..., the order SQLite takes (Oracle takes both).
void placeHavingAfterGroupBy(Nodes& statement);
// Gives every unaliased select-list item the column name Oracle reports for it, taken from
// the original text: AS "NAME". Runs first, before any rewrite changes the text.
void nameSelectColumns(Nodes& statement);
// Upper-cases identifiers and bind names; '' -> NULL; DATE 'YYYY-MM-DD' -> to_date(...); SYSDATE/USER -> ora_sysdate()/ora_user();
// ^= ~= -> <>; MINUS -> EXCEPT; UNIQUE -> DISTINCT; DUAL as a one-row sub-query; quotes names
// holding $ or #.
void rewriteWords(Nodes& statement);
// TRIM([LEADING | TRAILING | BOTH] [c] FROM s) -> ltrim/rtrim/trim(s, ora_trim_set(c)).
void rewriteTrimFrom(Nodes& statement);
// ROWNUM in select lists -> row_number() OVER (); ROWNUM conditions of WHERE clauses -> LIMIT.
void rewriteRownum(Nodes& statement);
// PKG.F(...) and SCHEMA.PKG.F(...) -> "SCHEMA.PKG.F"(...); TABLE(pkg.f(args)) -> "PKG.F"(args).
void rewriteStoredCode(Nodes& statement, const StoredCodeCatalog& catalog);
// DECODE(...) -> CASE with Oracle's NULL matching, comparison type and result type.
void rewriteDecode(Nodes& statement);
// Oracle's operators: a || b -> ora_concat(a, b) with Oracle precedence; a / b -> ora_div(a, b);
// + - * on dates or on operands not known to be numbers -> ora_add/ora_sub/ora_mul; text or a
// parameter compared with a number (or a date) converted as Oracle converts it. `schema` (may be
// null) gives the declared types of columns. Returns the columns a query returns with the types
// the statement shows (see queryColumns); empty for anything else.
std::vector<ItemType> rewriteExpressions(Nodes& statement, const SchemaTypes* schema);
// The (+) outer join -> LEFT JOIN, per SELECT block.
void rewriteOuterJoins(Nodes& statement);
// ORDER BY items: the linguistic collation for all but the columns `schema` (may be null) shows to
// be numbers or dates, and NULLs last going up, first going down.
void rewriteOrderBy(Nodes& statement, const SchemaTypes* schema);
// DELETE t WHERE -> DELETE FROM t WHERE; UPDATE t x SET -> UPDATE t AS x SET.
void rewriteDml(Nodes& statement);
// CREATE TABLE t / CREATE VIEW v -> CREATE TABLE LOGIN_SCHEMA.t ..., as Oracle creates an
// unqualified object in the session user's schema; refused (ORA-01031) when `loginSchema` is
// empty, since the object would land where no later connection finds it.
void qualifyCreatedObject(Nodes& statement, const QString& loginSchema);

} // namespace db::sqlite::dialect
