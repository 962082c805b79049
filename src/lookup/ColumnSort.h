#pragma once
// The statement rewrite behind a click on a column title of TF_PesquisaGlobal: the statement
// is cut at its WHERE and ORDER BY keywords, the filter kept, the old order dropped, and an
// order on the clicked column appended, ascending or, when the statement already holds the
// ascending order on that column, descending. A comment after the direction marks it for the
// next click.

#include <QString>

namespace lookup {

// `statement` is the whole text, each line followed by CR LF; `quotedColumn` the clicked
// column's name in double quotes. Returns the new statement (one line).
//
// WHERE and ORDER BY count as keywords where they stand as words outside literals, quoted
// names, comments and parentheses; a sub-query's own clauses stay inside it.
QString sortedStatement(const QString& statement, const QString& quotedColumn);

} // namespace lookup
