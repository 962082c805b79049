#pragma once
// Locating the clauses of SELECT blocks on one level of the tree, and the items of their
// FROM lists. Sub-queries live in their own levels, so everything here is depth 0.

#include "engine/backends/sqlite/dialect/SqlTree.h"

#include <QSet>
#include <span>

namespace db::sqlite::dialect {

struct SelectBlock {
    qsizetype select = -1; // the SELECT keyword
    qsizetype listBegin = -1; // first node of the select list (after DISTINCT/UNIQUE/ALL)
    qsizetype from = -1; // FROM keyword, -1 without one
    qsizetype where = -1; // WHERE keyword, -1 without one
    qsizetype fromEnd = -1; // end of the FROM list (WHERE or the next clause)
    qsizetype whereEnd = -1; // end of the WHERE condition
    qsizetype end = -1; // set operator or end of level
};

std::vector<SelectBlock> selectBlocks(const Nodes& level);

// One comma-separated entry of a FROM list: its nodes and the name it is referred to by
// (the alias, else the table name without schema), upper case.
struct FromItem {
    Nodes nodes;
    QString name;
    bool hasAlias = false;
};
FromItem fromItem(Nodes nodes);

// A table or sub-query that a FROM list (or an ANSI join in it) names: [schema.]table [[AS] alias]
// or (sub-query) [[AS] alias]. `subquery` points into the level it was found on.
struct FromSource {
    QString name; // the alias, else the table name, upper case; empty for an unnamed sub-query
    QString schema, table; // upper case; empty for a sub-query
    const Node* subquery = nullptr;
};
std::vector<FromSource> fromSources(const Nodes& level, const SelectBlock& block);

// Whether a word ends an expression rather than naming one (clause and operator keywords).
bool isKeyword(const Node& node);

// Whether `n` can end an operand, so that a name after it is an alias: a group, a name that is
// no keyword, a literal, a bind variable or the (+) of an outer join.
bool endsOperand(const Node& n);

// Whether `n` is one of the comparison operators = <> != < > <= >=.
bool isComparison(const Node& n);

// Whether nodes[k] calls an aggregate function (COUNT, SUM, AVG, MIN, MAX, STDDEV, VARIANCE,
// MEDIAN, LISTAGG) as an aggregate, not as an analytic function (no OVER after its arguments).
bool isAggregateCall(std::span<const Node> nodes, size_t k);

// Whether a select-list item ends in a column alias: [AS] name after an expression.
bool hasAlias(std::span<const Node> item);

// Every FROM alias and table name of the statement, all levels, upper case.
QSet<QString> fromNames(const Nodes& statement);

} // namespace db::sqlite::dialect
