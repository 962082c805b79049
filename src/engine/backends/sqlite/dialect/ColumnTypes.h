#pragma once
// The types of the columns a statement names, as the schema declares them: a table's column, or
// a sub-query's column that passes a table's column through unchanged.

#include "engine/backends/sqlite/dialect/SqlTree.h"

#include <QStringList>

namespace db::sqlite {
class SchemaTypes;
}

namespace db::sqlite::dialect {

// "NUMBER(4)" -> Number, "VARCHAR2(60)" -> Text, "DATE" -> Date; Unknown for anything else.
SqlType declaredSqlType(const QString& declared);

// The type of the column `parts` ([qualifier.]column, upper case) that an ORDER BY of `level`
// names: a name of the level's select list first, then a column of its FROM list. Unknown where
// the level is a set operation or the column is an expression.
SqlType orderedColumnType(const Nodes& level, const QStringList& parts, const SchemaTypes& schema);

// The parts of a column reference (NAME, "Quoted", a.b.NAME), upper case unless quoted; empty
// when `nodes` is anything else.
QStringList columnReference(const Nodes& nodes, qsizetype begin, qsizetype end);

} // namespace db::sqlite::dialect
