#pragma once
// The rewrite passes of the translator, in the order translateOracle() runs them. Each one
// changes the tree in place and throws db::EDatabaseError naming a construct it cannot
// translate.

#include "engine/backends/sqlite/dialect/SqlTree.h"

namespace db::sqlite {
class StoredCodeCatalog;
}

namespace db::sqlite::dialect {

// Gives every unaliased select-list item the column name Oracle reports for it, taken from
// the original text: AS "NAME". Runs first, before any rewrite changes the text.
void nameSelectColumns(Nodes& statement);
// Upper-cases identifiers and bind names; '' -> NULL; SYSDATE/USER -> ora_sysdate()/ora_user();
// ^= ~= -> <>; MINUS -> EXCEPT; UNIQUE -> DISTINCT; DUAL as a one-row sub-query; quotes names
// holding $ or #.
void rewriteWords(Nodes& statement);
// PKG.F(...) and SCHEMA.PKG.F(...) -> "SCHEMA.PKG.F"(...); TABLE(pkg.f(args)) -> "PKG.F"(args).
void rewriteStoredCode(Nodes& statement, const StoredCodeCatalog& catalog);
// DECODE(...) -> CASE with Oracle's NULL matching, comparison type and result type.
void rewriteDecode(Nodes& statement);
// a || b -> ora_concat(a, b) with Oracle precedence.
void rewriteConcat(Nodes& statement);
// The (+) outer join -> LEFT JOIN, per SELECT block.
void rewriteOuterJoins(Nodes& statement);
// DELETE t WHERE -> DELETE FROM t WHERE; UPDATE t x SET -> UPDATE t AS x SET.
void rewriteDml(Nodes& statement);

} // namespace db::sqlite::dialect
