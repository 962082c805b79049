/*
 * Finds the SELECT blocks on one level of a parsed SQL tree, records where each block's select
 * list, FROM list and WHERE condition start and end, and reads the tables and aliases out of those
 * FROM lists. selectBlocks produces the index ranges, and fromSources and fromNames read the FROM
 * section between `from` and `fromEnd`. The small predicates sort single nodes into keywords,
 * operand ends, alias positions and aggregate calls. All indexes refer to the level passed in.
 * Only fromNames reaches into nested levels, through forEachLevel.
 */
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

#include <algorithm>

namespace db::sqlite::dialect {

namespace {

    // isKeyword compares against this table only. NULL is absent, so hasAlias has to reject it
    // separately.
    const char* const kKeywords[] = { "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "LIKE", "BETWEEN", "IN",
        "IS", "THEN", "WHEN", "ELSE", "END", "AS", "ON", "GROUP", "BY", "ORDER", "HAVING", "UNION", "ALL",
        "DISTINCT", "UNIQUE", "INTERSECT", "MINUS", "EXCEPT", "EXISTS", "ESCAPE", "ASC", "DESC", "NULLS",
        "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "NATURAL", "USING", "SET", "VALUES",
        "INTO", "INSERT", "UPDATE", "DELETE", "WITH", "PRIOR", "CONNECT", "START", "FOR", "ANY", "SOME",
        "COLLATE", "RETURNING", "CASE" };

    bool isSetOperator(const Node& n)
    {
        return n.isWord("UNION") || n.isWord("INTERSECT") || n.isWord("MINUS") || n.isWord("EXCEPT");
    }

    // FOR is included so that a trailing FOR UPDATE closes the FROM list and the WHERE condition.
    bool endsWhere(const Node& n)
    {
        return n.isWord("GROUP") || n.isWord("HAVING") || n.isWord("ORDER") || n.isWord("CONNECT")
            || n.isWord("START") || n.isWord("FOR") || isSetOperator(n) || n.is(TokenKind::Semicolon);
    }

} // namespace

bool isKeyword(const Node& node)
{
    if (!node.is(TokenKind::Word))
        return false;
    for (const char* k : kKeywords) {
        if (node.tok.isWord(k))
            return true;
    }
    return false;
}

bool endsOperand(const Node& n)
{
    // A group such as a parenthesised expression or call arguments ends an operand whatever its
    // contents, so `(a+b) x` makes x an alias.
    if (!n.isLeaf())
        return true;
    switch (n.tok.kind) {
    case TokenKind::Word:
        return !isKeyword(n);
    case TokenKind::QuotedName:
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Bind:
    case TokenKind::OuterJoin:
        return true;
    // Operators, dots, commas and punctuation cannot end an operand, so in `t.col` the dot keeps
    // col from counting as an alias.
    default:
        return false;
    }
}

bool isComparison(const Node& n)
{
    for (const char* op : { "<", "<=", "=", ">", ">=", "<>", "!=" }) {
        if (n.isOperator(op))
            return true;
    }
    return false;
}

bool isAggregateCall(std::span<const Node> nodes, size_t k)
{
    static const char* const aggregates[]
        = { "COUNT", "SUM", "AVG", "MIN", "MAX", "STDDEV", "VARIANCE", "MEDIAN", "LISTAGG" };
    // The OVER check separates uses of the same name. `SUM(x)` is an aggregate, but `SUM(x) OVER
    // (...)` is an analytic call and returns false.
    return k + 1 < nodes.size() && nodes[k + 1].kind == Node::Kind::Paren
        && !(k + 2 < nodes.size() && nodes[k + 2].isWord("OVER"))
        && std::any_of(std::begin(aggregates), std::end(aggregates), [&](const char* a) { return nodes[k].isWord(a); });
}

bool hasAlias(std::span<const Node> item)
{
    const qsizetype n = item.size();
    if (n < 2)
        return false;
    const Node& last = item[n - 1];
    if (!(last.is(TokenKind::Word) && !isKeyword(last) && !last.isWord("NULL")) && !last.is(TokenKind::QuotedName))
        return false;
    return item[n - 2].isWord("AS") || endsOperand(item[n - 2]);
}

std::vector<SelectBlock> selectBlocks(const Nodes& level)
{
    std::vector<SelectBlock> blocks;
    const qsizetype size = level.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (!level[i].isWord("SELECT"))
            continue;
        SelectBlock b;
        b.select = i;
        qsizetype k = i + 1;
        // These modifiers are skipped so that listBegin points at the first real item.
        while (
            k < size && (level[k].isWord("DISTINCT") || level[k].isWord("UNIQUE") || level[k].isWord("ALL")))
            ++k;
        b.listBegin = k;
        for (; k < size && !isSetOperator(level[k]) && !level[k].is(TokenKind::Semicolon); ++k) {
            // Only the first FROM counts. WHERE is recorded only while the FROM list is still
            // open, so a WHERE that comes after GROUP BY is ignored.
            if (b.from < 0 && level[k].isWord("FROM"))
                b.from = k;
            else if (b.from >= 0 && b.where < 0 && b.fromEnd < 0 && level[k].isWord("WHERE"))
                b.where = k;
            // This runs in the same iteration as the WHERE assignment, so for `FROM t WHERE` both
            // where and fromEnd get WHERE's index.
            if (b.from >= 0 && b.fromEnd < 0 && k > b.from
                && (level[k].isWord("WHERE") || endsWhere(level[k])))
                b.fromEnd = k;
            if (b.where >= 0 && b.whereEnd < 0 && k > b.where && endsWhere(level[k]))
                b.whereEnd = k;
        }
        // The loop stopped at a set operator, a semicolon or the end of the level. Any clause
        // still open ends there.
        b.end = k;
        if (b.from >= 0 && b.fromEnd < 0)
            b.fromEnd = k;
        if (b.where >= 0 && b.whereEnd < 0)
            b.whereEnd = k;
        blocks.push_back(b);
        // The scan resumes at the set operator. For `SELECT a FROM t UNION SELECT b`, end is 4, so
        // the outer ++i revisits UNION and then finds the second SELECT at 5.
        i = k - 1;
    }
    return blocks;
}

FromItem fromItem(Nodes nodes)
{
    FromItem item;
    const qsizetype n = nodes.size();
    if (n >= 2) {
        const Node& last = nodes[n - 1];
        const Node& prev = nodes[n - 2];
        if ((last.is(TokenKind::Word) && !isKeyword(last)) || last.is(TokenKind::QuotedName)) {
            // A name after a dot is the table part of `schema.t`, not an alias.
            if (!prev.is(TokenKind::Dot)) {
                item.hasAlias = true;
                item.name = last.is(TokenKind::QuotedName) ? last.tok.text.mid(1, last.tok.text.size() - 2)
                                                           : last.tok.text;
            }
        }
    }
    // Without an alias, the trailing word names the item. A lone quoted name gives an empty name.
    if (!item.hasAlias && n >= 1 && nodes[n - 1].is(TokenKind::Word))
        item.name = nodes[n - 1].tok.text;
    // Quoted aliases are upper-cased here too, after their quotes are removed.
    item.name = item.name.toUpper();
    item.nodes = std::move(nodes);
    return item;
}

std::vector<FromSource> fromSources(const Nodes& level, const SelectBlock& block)
{
    std::vector<FromSource> sources;
    if (block.from < 0)
        return sources;
    const qsizetype end = block.fromEnd;
    const auto isName = [&level, end](qsizetype k) {
        return k < end && (level[k].is(TokenKind::Word) || level[k].is(TokenKind::QuotedName)) && !isKeyword(level[k]);
    };
    const auto upperName = [&level](qsizetype k) {
        const Token& t = level[k].tok;
        // Quoted names lose their quotes but keep their case, while plain words are upper-cased.
        // For example, `FROM s.t x` yields schema S, table T and name X.
        return t.kind == TokenKind::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text.toUpper();
    };
    for (qsizetype at = block.from + 1; at < end; ++at) {
        // A source starts only right after FROM, a comma or JOIN. Any other position inside an
        // entry is skipped.
        if (at != block.from + 1 && !level[at - 1].is(TokenKind::Comma) && !level[at - 1].isWord("JOIN"))
            continue;
        FromSource source;
        qsizetype k = at;
        if (level[k].isSubquery()) {
            source.subquery = &level[k];
        } else if (isName(k)) {
            source.table = upperName(k);
            if (k + 2 < end && level[k + 1].is(TokenKind::Dot) && isName(k + 2)) {
                source.schema = source.table;
                source.table = upperName(k + 2);
                k += 2;
            }
            source.name = source.table;
        } else {
            // Tokens such as LEFT, which only come before JOIN, start no source.
            continue;
        }
        ++k;
        if (k < end && level[k].isWord("AS"))
            ++k;
        if (isName(k))
            source.name = upperName(k);
        sources.push_back(std::move(source));
    }
    return sources;
}

QSet<QString> fromNames(const Nodes& statement)
{
    QSet<QString> names;
    // The callback is handed a copy, so the caller's const statement is left as it is.
    Nodes copy = statement;
    forEachLevel(copy, [&names](Nodes& level) {
        for (const SelectBlock& b : selectBlocks(level)) {
            if (b.from < 0)
                continue;
            const Nodes section(level.begin() + b.from + 1, level.begin() + b.fromEnd);
            for (Nodes& part : splitAtCommas(section)) {
                // ANSI joins: every "source [alias]" between join keywords counts.
                Nodes piece;
                for (Node& n : part) {
                    // JOIN and ON both close a piece. The text between ON and the next JOIN is
                    // also passed to fromItem.
                    if (n.isWord("JOIN") || n.isWord("ON")) {
                        names.insert(fromItem(std::move(piece)).name);
                        piece.clear();
                    } else {
                        piece.push_back(std::move(n));
                    }
                }
                names.insert(fromItem(std::move(piece)).name);
            }
        }
        // UPDATE t x / DELETE FROM t x
        for (qsizetype i = 0; i + 2 < qsizetype(level.size()); ++i) {
            if (level[i].isWord("UPDATE") || level[i].isWord("DELETE")) {
                qsizetype k = i + 1;
                if (level[k].isWord("FROM"))
                    ++k;
                // Schema qualifiers are skipped. For `UPDATE s.t x SET`, k moves from s to t, so T
                // and then X are inserted.
                while (k + 2 < qsizetype(level.size()) && level[k + 1].is(TokenKind::Dot))
                    k += 2;
                if (k < qsizetype(level.size()))
                    names.insert(level[k].tok.text.toUpper());
                if (k + 1 < qsizetype(level.size()) && level[k + 1].is(TokenKind::Word)
                    && !isKeyword(level[k + 1]))
                    names.insert(level[k + 1].tok.text.toUpper());
            }
        }
    });
    // Items that yield no name add an empty string, which is dropped here.
    names.remove(QString());
    return names;
}

} // namespace db::sqlite::dialect
