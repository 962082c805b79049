// ROWNUM, Oracle's number of a row as it passes the WHERE clause, before any sort:
// - in the select list (and ORDER BY) it is row_number() OVER (), which numbers the rows as they
//   come, before the ORDER BY of the same query sorts them; inside an aggregate (SUM(ROWNUM)) of
//   a query without GROUP BY it is ora_rownum(k), which counts the rows the aggregate sees;
// - a condition ROWNUM < n, <= n, = n, > n, >= n or <> n joined by AND to the WHERE clause
//   keeps as many of the first rows as Oracle would (ora_rownum_limit) through LIMIT: appended
//   to a query that neither sorts, groups nor aggregates, else on the query's one table (or
//   sub-query) before the rest runs. Any other use in WHERE raises an error naming it.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

    bool isRownum(const Node& n) { return n.isWord("ROWNUM"); }

    // Whether ROWNUM stands in the nodes, sub-queries (which have their own) aside.
    bool mentionsRownum(const Nodes& nodes, qsizetype from = 0, qsizetype to = -1)
    {
        if (to < 0)
            to = nodes.size();
        for (qsizetype i = from; i < to; ++i) {
            const Node& n = nodes[i];
            if (isRownum(n) || (!n.isLeaf() && !n.isSubquery() && mentionsRownum(n.kids)))
                return true;
        }
        return false;
    }

    // How ROWNUM is numbered in one SELECT block: by a window over the rows as they come, and
    // inside an aggregate (where a window may not stand) by a counter of the rows the aggregate
    // sees, one per occurrence in the statement (ora_rownum(k)).
    struct Numbering {
        bool countsInAggregates = false; // a block without GROUP BY that no query encloses
        int* occurrences = nullptr;
    };

    [[noreturn]] void unsupportedInAggregate()
    {
        throw EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement: ROWNUM inside an aggregate is supported "
                                            "in a query without GROUP BY that no other query encloses"));
    }

    void numberRows(Nodes& nodes, qsizetype from, qsizetype to, const Numbering& numbering, bool inAggregate = false)
    {
        for (qsizetype i = from; i < to; ++i) {
            Node& n = nodes[i];
            if (isRownum(n)) {
                if (!inAggregate) {
                    n.tok.text = QStringLiteral("row_number() OVER ()");
                } else if (numbering.countsInAggregates) {
                    n.tok.text = QStringLiteral("ora_rownum(%1)").arg((*numbering.occurrences)++);
                } else {
                    unsupportedInAggregate();
                }
            } else if (!n.isLeaf() && !n.isSubquery()) {
                numberRows(n.kids, 0, n.kids.size(), numbering, inAggregate || (i > 0 && isAggregateCall(nodes, i - 1)));
            }
        }
    }

    // The comparison seen from ROWNUM's side: 5 > ROWNUM is ROWNUM < 5.
    QString mirrored(const QString& op)
    {
        if (op.startsWith(QLatin1Char('<')) && op != QLatin1String("<>"))
            return QString(op).replace(0, 1, QLatin1Char('>'));
        if (op.startsWith(QLatin1Char('>')))
            return QString(op).replace(0, 1, QLatin1Char('<'));
        return op;
    }

    // ora_rownum_limit('op', n) for a conjunct ROWNUM op n (or n op ROWNUM); nullopt when the
    // conjunct is not one.
    std::optional<Nodes> limitOf(const Nodes& conjunct)
    {
        const qsizetype n = conjunct.size();
        if (n < 3)
            return std::nullopt;
        Nodes value;
        QString op;
        if (isRownum(conjunct.front()) && isComparison(conjunct[1])) {
            op = conjunct[1].tok.text;
            value.assign(conjunct.begin() + 2, conjunct.end());
        } else if (isRownum(conjunct.back()) && isComparison(conjunct[n - 2])) {
            op = mirrored(conjunct[n - 2].tok.text);
            value.assign(conjunct.begin(), conjunct.end() - 2);
        } else {
            return std::nullopt;
        }
        const bool oneOperand = std::none_of(
            value.begin(), value.end(), [](const Node& v) { return isKeyword(v) || isComparison(v); });
        if (!oneOperand || mentionsRownum(value))
            return std::nullopt;
        takeLead(value);
        return call(QStringLiteral("ora_rownum_limit"),
            arguments(Nodes { leaf(TokenKind::String, QLatin1Char('\'') + op + QLatin1Char('\''), QString()) },
                Nodes { paren(std::move(value)) }));
    }

    // The condition split at its AND operators (not the AND of BETWEEN); a parenthesised part
    // that mentions ROWNUM split in turn, so (ROWNUM <= 3) is a ROWNUM condition. A condition
    // with OR at its top stays whole: its parts do not each hold for the rows.
    std::vector<Nodes> conjuncts(const Nodes& level, qsizetype from, qsizetype to)
    {
        if (std::any_of(level.begin() + from, level.begin() + to, [](const Node& n) { return n.isWord("OR"); }))
            return { Nodes(level.begin() + from, level.begin() + to) };
        std::vector<Nodes> parts(1);
        bool between = false;
        for (qsizetype i = from; i < to; ++i) {
            const Node& n = level[i];
            if (n.isWord("BETWEEN"))
                between = true;
            if (n.isWord("AND")) {
                if (!between) {
                    parts.emplace_back();
                    continue;
                }
                between = false;
            }
            parts.back().push_back(n);
        }
        std::vector<Nodes> flat;
        for (Nodes& part : parts) {
            if (part.size() == 1 && part.front().kind == Node::Kind::Paren && !part.front().isSubquery()
                && mentionsRownum(part)) {
                const Nodes& inner = part.front().kids;
                for (Nodes& innerPart : conjuncts(inner, 0, qsizetype(inner.size())))
                    flat.push_back(std::move(innerPart));
            } else {
                flat.push_back(std::move(part));
            }
        }
        return flat;
    }

    // Whether a condition lacks an operand of AND, OR, NOT or an operator (`x = 1 AND`,
    // `AND x = 1`, `x = 1 AND AND y = 2`, `ROWNUM <`), also inside its parentheses. Taken apart at
    // its ANDs such a condition would lose the gap without a word; left as written, SQLite reports
    // the missing expression where the user left it out, as for a condition without ROWNUM.
    bool lacksOperand(const Nodes& level, qsizetype from, qsizetype to)
    {
        const auto joins = [](const Node& n) { return n.isWord("AND") || n.isWord("OR"); };
        for (qsizetype i = from; i < to; ++i) {
            const Node& n = level[i];
            if (n.kind == Node::Kind::Paren && !n.isSubquery() && lacksOperand(n.kids, 0, qsizetype(n.kids.size())))
                return true;
            if (i == from && joins(n))
                return true;
            const bool needsOperand = n.is(TokenKind::Operator) || joins(n) || n.isWord("NOT");
            if (needsOperand && (i + 1 == to || joins(level[i + 1])))
                return true;
        }
        return false;
    }

    [[noreturn]] void unsupported(const Nodes& condition)
    {
        throw EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement: ROWNUM is supported in the select list "
                                            "and in conditions ROWNUM < n, <= n, = n joined by AND to the WHERE "
                                            "clause, not in: %1")
                                 .arg(render(condition).trimmed()));
    }

    bool sortsOrGroups(const Nodes& level, const SelectBlock& block, qsizetype blocksOnLevel)
    {
        if (blocksOnLevel > 1 || block.listBegin != block.select + 1)
            return true; // a set operator, or DISTINCT
        static const char* const aggregates[] = { "COUNT", "SUM", "AVG", "MIN", "MAX", "STDDEV", "VARIANCE", "LISTAGG" };
        for (qsizetype i = block.select; i < block.end; ++i) {
            const Node& n = level[i];
            if (n.isWord("ORDER") || n.isWord("GROUP") || n.isWord("HAVING"))
                return true;
            if (i < block.from && i + 1 < block.end && level[i + 1].kind == Node::Kind::Paren) {
                for (const char* aggregate : aggregates) {
                    if (n.isWord(aggregate))
                        return true;
                }
            }
        }
        return false;
    }

    // Takes the ROWNUM conditions out of the block's WHERE clause and keeps the rows they let
    // through with a LIMIT.
    void limitRows(Nodes& level, const SelectBlock& block, qsizetype blocksOnLevel)
    {
        std::vector<Nodes> kept;
        std::vector<Nodes> limits;
        const std::vector<Nodes> parts = conjuncts(level, block.where + 1, block.whereEnd);
        for (const Nodes& part : parts) {
            if (!mentionsRownum(part)) {
                kept.push_back(part);
                continue;
            }
            std::optional<Nodes> limit = limitOf(part);
            if (!limit)
                unsupported(part);
            limits.push_back(std::move(*limit));
        }
        Nodes limit = limits.size() == 1 ? std::move(limits.front()) : call(QStringLiteral("min"), std::move(limits));
        takeLead(limit);
        Nodes condition;
        for (Nodes& part : kept) {
            if (!condition.empty())
                condition.push_back(word(QStringLiteral("AND")));
            condition.insert(condition.end(), part.begin(), part.end());
        }
        Nodes where;
        if (!condition.empty()) {
            where.push_back(word(QStringLiteral("WHERE")));
            where.insert(where.end(), condition.begin(), condition.end());
        }

        if (!sortsOrGroups(level, block, blocksOnLevel)) {
            where.push_back(word(QStringLiteral("LIMIT")));
            where.insert(where.end(), limit.begin(), limit.end());
            level.erase(level.begin() + block.where, level.begin() + block.whereEnd);
            level.insert(level.begin() + block.where, where.begin(), where.end());
            return;
        }
        // The rows are counted before the sort, the grouping or the set operator: on the one
        // source, under its own name.
        const std::vector<FromSource> sources = fromSources(level, block);
        const qsizetype join = findWord(level, "JOIN", block.from);
        if (sources.size() != 1 || (join >= 0 && join < block.fromEnd))
            throw EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement: a ROWNUM condition with ORDER BY, GROUP "
                                                "BY, DISTINCT or a set operator needs a query of one table; put the join "
                                                "in a sub-query"));
        Nodes inner { word(QStringLiteral("SELECT"), QString()), leaf(TokenKind::Operator, QStringLiteral("*")),
            word(QStringLiteral("FROM")) };
        inner.insert(inner.end(), level.begin() + block.from + 1, level.begin() + block.fromEnd);
        inner.insert(inner.end(), where.begin(), where.end());
        inner.push_back(word(QStringLiteral("LIMIT")));
        inner.insert(inner.end(), limit.begin(), limit.end());
        // OFFSET keeps SQLite from merging the sub-query into the query, which would move the
        // LIMIT after the sort.
        inner.push_back(word(QStringLiteral("OFFSET")));
        inner.push_back(leaf(TokenKind::Number, QStringLiteral("0")));
        Nodes source { paren(std::move(inner), QStringLiteral(" ")) };
        if (!sources.front().name.isEmpty())
            source.push_back(leaf(TokenKind::QuotedName, QLatin1Char('"') + sources.front().name + QLatin1Char('"')));
        level.erase(level.begin() + block.from + 1, level.begin() + block.whereEnd);
        level.insert(level.begin() + block.from + 1, source.begin(), source.end());
    }

    void rewriteRownumLevel(Nodes& level, int& occurrences, bool outermost)
    {
        for (Node& n : level) {
            if (!n.isLeaf())
                rewriteRownumLevel(n.kids, occurrences, false);
        }
        const std::vector<SelectBlock> blocks = selectBlocks(level);
        // From the last block back, so that the positions of the earlier ones stay right.
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
            const qsizetype group = findWord(level, "GROUP", block->select);
            const Numbering numbering { outermost && (group < 0 || group >= block->end), &occurrences };
            if (block->where < 0) {
                numberRows(level, block->select, block->end, numbering);
                continue;
            }
            numberRows(level, block->select, block->where, numbering);
            numberRows(level, block->whereEnd, block->end, numbering);
            if (mentionsRownum(level, block->where + 1, block->whereEnd)
                && !lacksOperand(level, block->where + 1, block->whereEnd))
                limitRows(level, *block, qsizetype(blocks.size()));
        }
    }

    bool anyRownum(const Nodes& nodes)
    {
        return std::any_of(
            nodes.begin(), nodes.end(), [](const Node& n) { return isRownum(n) || (!n.isLeaf() && anyRownum(n.kids)); });
    }

} // namespace

void rewriteRownum(Nodes& statement)
{
    int occurrences = 0;
    if (anyRownum(statement))
        rewriteRownumLevel(statement, occurrences, true);
}

} // namespace db::sqlite::dialect
