#pragma once
// The shallow tree the rewrite passes work on: tokens, with every parenthesised group and
// every CASE ... END block folded into one node. A "level" is the list of nodes between a pair
// of parentheses (or the whole statement); passes walk levels, never a full SQL grammar.

#include "engine/backends/sqlite/dialect/SqlToken.h"

#include <functional>
#include <initializer_list>

namespace db::sqlite::dialect {

// The type of an expression as far as the statement's text and the schema show it.
// Parameter: a bind variable's value (or a function passing one through), whose type is the
// one bound at run time.
enum class SqlType { Unknown, Null, Number, Text, Date, Parameter };

// Whether the statement shows the type: a number, a text or a date.
inline bool isKnown(SqlType t) { return t == SqlType::Number || t == SqlType::Text || t == SqlType::Date; }

// One item of a list: a column a query returns (its name as Oracle reports it) or an argument of
// a call, with its type; `parameter` names the bind variable (upper case, no colon) when the item
// is one bind variable and nothing else.
struct ItemType {
    QString name;
    SqlType type = SqlType::Unknown;
    QString parameter;
};

struct Node {
    enum class Kind { Leaf, Paren, Case };
    Kind kind = Kind::Leaf;
    // Of a group: of the (first) expression inside it; of a CASE, of its first result whose type
    // the statement shows; of a stored function's name, of its result.
    SqlType type = SqlType::Unknown;
    // Of a group, set by the expression pass: each comma-separated item inside it (a call's
    // arguments); of a sub-query, each column it returns, stars expanded (empty when the
    // columns cannot be lined up with what it returns).
    std::vector<ItemType> items;
    Token tok; // the token of a leaf, or the opening "(" / CASE
    std::vector<Node> kids; // inside a group
    Token close; // ")" or END of a group

    bool isLeaf() const { return kind == Kind::Leaf; }
    bool is(TokenKind k) const { return kind == Kind::Leaf && tok.kind == k; }
    bool isWord(const char* upperWord) const { return kind == Kind::Leaf && tok.isWord(upperWord); }
    bool isOperator(const char* op) const { return kind == Kind::Leaf && tok.isOperator(op); }
    // A parenthesised group whose first node is SELECT or WITH.
    bool isSubquery() const;
};

using Nodes = std::vector<Node>;

// Deepest nesting of parentheses and CASE blocks a statement may have. Every pass walks the
// tree recursively, so this bounds their stack use; SQLite itself refuses expressions nested
// more than 1000 deep.
inline constexpr qsizetype kMaxNesting = 10000;

// Most + - || operators of one expression: each one becomes a nested function call, and
// SQLite refuses expressions nested more than 1000 deep anyway.
inline constexpr int kMaxOperatorsInExpression = 1000;

// Throws db::EDatabaseError on unbalanced parentheses, CASE without END, or nesting deeper
// than kMaxNesting.
Nodes buildTree(const Tokens& tokens);
// `map`, when given, receives where each token of the Oracle text landed.
QString render(const Nodes& nodes, SourceMap* map = nullptr);
QString render(const Node& node);
// The tokens of `nodes` without the source's spacing and comments (a space only where two tokens
// would fuse): how an expression is named in a message, however the statement was laid out.
QString spell(const Nodes& nodes);

Node leaf(TokenKind kind, const QString& text, const QString& lead = QStringLiteral(" "));
Node word(const QString& text, const QString& lead = QStringLiteral(" "));
Node paren(Nodes kids, const QString& lead = QString());
// name(args...) as a leaf and a group. The arguments are moved in: a statement's deepest
// parts pass through here, and copying them at every level would cost the square of the depth.
Nodes call(const QString& name, std::vector<Nodes>&& args, const QString& lead = QStringLiteral(" "));
// The argument list of call(), each argument moved in.
template <typename... Args>
std::vector<Nodes> arguments(Args&&... args)
{
    std::vector<Nodes> list;
    list.reserve(sizeof...(args));
    (list.push_back(std::forward<Args>(args)), ...);
    return list;
}

// The node lists between depth-0 commas.
std::vector<Nodes> splitAtCommas(const Nodes& level);
std::vector<Nodes> splitAtCommas(Nodes&& level);
// Number of nodes of a list, groups counted with everything inside them.
qsizetype nodeCount(const Nodes& nodes);
Nodes joinWithCommas(std::vector<Nodes>&& parts);

// Whether `n` is a leaf word among `upperWords`.
bool isAnyWord(const Node& n, std::initializer_list<const char*> upperWords);
// Index of the first leaf word `upperWord` at or after `from` on this level, or -1.
qsizetype findWord(const Nodes& level, const char* upperWord, qsizetype from = 0);

// Calls `visit` on every level, innermost levels first, the given level last.
void forEachLevel(Nodes& level, const std::function<void(Nodes&)>& visit);

// The lead whitespace of a node list (of its first token), moved out of it.
QString takeLead(Nodes& nodes);

} // namespace db::sqlite::dialect
