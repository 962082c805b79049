// What Oracle refuses in a select list, refused before anything is translated: a select
// without FROM, words after a star and a condition where a column belongs (ORA-00923); a
// column, ROWNUM included, outside the aggregates and the GROUP BY of a grouped select
// (ORA-00979), or beside an aggregate without GROUP BY (ORA-00937); ROWNUM in a HAVING clause
// outside an aggregate (ORA-00979). SQLite would answer the first with another error, the second
// with a value from an arbitrary row of each group and the third with a misused window function.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

#include <QSet>

namespace db::sqlite::dialect {

namespace {

    using Span = std::span<const Node>;

    // How much of the offending text a message quotes.
    constexpr qsizetype kQuotedLength = 60;

    [[noreturn]] void refuseAt(int number, const char* text, Span what)
    {
        QString quoted = render(Nodes(what.begin(), what.end())).simplified();
        if (quoted.size() > kQuotedLength)
            quoted = quoted.left(kQuotedLength) + QStringLiteral("...");
        throw EDatabaseError(QStringLiteral("ORA-%1: %2 (%3)")
                                 .arg(number, 5, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(text), quoted));
    }

    [[noreturn]] void refuseMissingFrom(Span what) { refuseAt(923, "FROM keyword not found where expected", what); }

    // A condition's operator, which Oracle does not take as a column of a select list.
    bool isConditionOperator(const Node& n)
    {
        static const char* const comparisons[] = { "=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">=" };
        if (n.is(TokenKind::Operator))
            return std::any_of(std::begin(comparisons), std::end(comparisons), [&n](const char* op) { return n.isOperator(op); });
        return isAnyWord(n, { "LIKE", "BETWEEN", "IN", "IS", "AND", "OR" });
    }

    // Words that stand in a select list without naming a column: literals' types, the
    // session's values, and the words some functions take among their arguments.
    bool isNoColumn(const Node& n)
    {
        return isAnyWord(n,
            { "NULL", "SYSDATE", "SYSTIMESTAMP", "USER", "UID", "CURRENT_DATE", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP",
                "LEVEL", "DATE", "TIMESTAMP", "INTERVAL", "LEADING", "TRAILING", "BOTH", "YEAR", "MONTH", "DAY", "HOUR",
                "MINUTE", "SECOND", "FIRST", "LAST" });
    }

    // The call at `k` (a name followed by its arguments) is an aggregate, not an analytic function.
    bool hasAggregate(Span nodes)
    {
        for (size_t k = 0; k < nodes.size(); ++k) {
            const Node& n = nodes[k];
            if (isAggregateCall(nodes, k))
                return true;
            if (!n.isLeaf() && !n.isSubquery() && !(k > 0 && nodes[k - 1].isWord("OVER")) && hasAggregate(n.kids))
                return true;
        }
        return false;
    }

    // Whether `nodes` hold at most `limit` nodes, groups counted with what is inside them;
    // stops counting there.
    bool fitsIn(Span nodes, qsizetype& limit)
    {
        for (const Node& n : nodes) {
            if (--limit < 0 || (!n.isLeaf() && !fitsIn(n.kids, limit)))
                return false;
        }
        return true;
    }

    // The GROUP BY of one SELECT block: its expressions (as their tokens spell them, upper
    // case), and the names of the columns among them.
    struct Grouping {
        bool present = false;
        QSet<QString> expressions;
        QSet<QString> columns;
        qsizetype largest = 0; // nodes of the largest expression

        void add(Nodes expression)
        {
            // ROLLUP (a, b), CUBE (...), GROUPING SETS ((a, b), c) and (a, b) group by each part.
            size_t at = 0;
            if (!expression.empty() && isAnyWord(expression.front(), { "ROLLUP", "CUBE" }))
                at = 1;
            else if (expression.size() > 1 && expression[0].isWord("GROUPING") && expression[1].isWord("SETS"))
                at = 2;
            if (expression.size() == at + 1 && expression[at].kind == Node::Kind::Paren && !expression[at].isSubquery()) {
                for (Nodes& part : splitAtCommas(std::move(expression[at].kids)))
                    add(std::move(part));
                return;
            }
            if (expression.empty())
                return;
            expressions.insert(spell(expression).toUpper());
            largest = std::max(largest, nodeCount(expression));
            const Node& last = expression.back();
            if (last.is(TokenKind::Word) || last.is(TokenKind::QuotedName))
                columns.insert(last.tok.text.toUpper());
        }

        bool contains(Span nodes) const
        {
            qsizetype limit = largest;
            return fitsIn(nodes, limit) && expressions.contains(spell(Nodes(nodes.begin(), nodes.end())).toUpper());
        }
    };

    // The columns of a grouped select list, each either grouped or inside an aggregate.
    class GroupedList {
    public:
        GroupedList(const Grouping& grouping, const QSet<QString>& fromNames)
            : grouping_(grouping)
            , fromNames_(fromNames)
        {
        }

        // Refuses the first column of `nodes` that is neither grouped nor aggregated.
        void check(Span nodes) const
        {
            if (grouping_.contains(nodes))
                return;
            const size_t size = nodes.size();
            for (size_t k = 0; k < size; ++k) {
                const Node& n = nodes[k];
                if (!n.isLeaf()) {
                    if (!n.isSubquery() && !grouping_.contains(nodes.subspan(k, 1)))
                        check(n.kids);
                    continue;
                }
                if (n.isWord("ROWNUM"))
                    refuseColumn(nodes.subspan(k, 1));
                if (!(n.is(TokenKind::Word) || n.is(TokenKind::QuotedName)) || isKeyword(n) || isNoColumn(n)
                    || (k > 0 && nodes[k - 1].isWord("AS")))
                    continue;
                // name[.name ...]: a column, or a function's name
                size_t end = k + 1;
                while (end + 1 < size && nodes[end].is(TokenKind::Dot)
                    && (nodes[end + 1].is(TokenKind::Word) || nodes[end + 1].is(TokenKind::QuotedName)))
                    end += 2;
                if (end < size && nodes[end].kind == Node::Kind::Paren) {
                    if (!isAggregateCall(nodes, k) && !grouping_.contains(nodes.subspan(k, end + 1 - k)))
                        check(nodes[end].kids);
                    k = end;
                    if (k + 2 < size && nodes[k + 1].isWord("OVER"))
                        k += 2; // the window of an analytic function is its own
                    continue;
                }
                // A column qualified by a table of an enclosing query is a constant here.
                const bool outer = end - k >= 3 && !fromNames_.contains(nodes[end - 3].tok.text.toUpper());
                if (!outer && !grouping_.columns.contains(nodes[end - 1].tok.text.toUpper())
                    && !grouping_.contains(nodes.subspan(k, end - k)))
                    refuseColumn(nodes.subspan(k, end - k));
                k = end - 1;
            }
        }

        [[noreturn]] void refuseColumn(Span column) const
        {
            if (grouping_.present)
                refuseAt(979, "not a GROUP BY expression", column);
            refuseAt(937, "not a single-group group function", column);
        }

    private:
        const Grouping& grouping_;
        const QSet<QString>& fromNames_;
    };

    // The GROUP BY of the block, if it has one.
    Grouping groupingOf(const Nodes& level, const SelectBlock& block)
    {
        Grouping grouping;
        for (qsizetype k = std::max(block.from, block.listBegin); k + 1 < block.end; ++k) {
            if (!(level[k].isWord("GROUP") && level[k + 1].isWord("BY")))
                continue;
            qsizetype end = k + 2;
            while (end < block.end && !isAnyWord(level[end], { "HAVING", "ORDER" }))
                ++end;
            grouping.present = true;
            for (Nodes& expression : splitAtCommas(Nodes(level.begin() + k + 2, level.begin() + end)))
                grouping.add(std::move(expression));
            break;
        }
        return grouping;
    }

    // ROWNUM in a HAVING clause outside the aggregates and the GROUP BY: Oracle refuses it as a
    // column that belongs to no group, where SQLite would meet a window function it cannot use.
    void checkHavingRownum(Span nodes, const Grouping& grouping)
    {
        for (size_t k = 0; k < nodes.size(); ++k) {
            const Node& n = nodes[k];
            if (n.isWord("ROWNUM") && !grouping.contains(nodes.subspan(k, 1)))
                refuseAt(979, "not a GROUP BY expression", nodes.subspan(k, 1));
            if (isAggregateCall(nodes, k))
                ++k; // its arguments count the rows of the group
            else if (!n.isLeaf() && !n.isSubquery() && !grouping.contains(nodes.subspan(k, 1)))
                checkHavingRownum(n.kids, grouping);
        }
    }

    // The HAVING condition of the block, empty without one (Oracle takes it before or after GROUP BY).
    Span havingOf(const Nodes& level, const SelectBlock& block)
    {
        const qsizetype having = findWord(level, "HAVING", std::max(block.from, block.listBegin));
        if (having < 0 || having >= block.end)
            return {};
        qsizetype end = having + 1;
        while (end < block.end && !isAnyWord(level[end], { "GROUP", "ORDER" }))
            ++end;
        return Span(level.data() + having + 1, size_t(end - having - 1));
    }

    // The items of a select list, each without its alias.
    std::vector<Span> selectItems(const Nodes& level, const SelectBlock& block)
    {
        std::vector<Span> items;
        const qsizetype listEnd = block.from >= 0 ? block.from : block.end;
        qsizetype begin = block.listBegin;
        for (qsizetype k = begin; k <= listEnd; ++k) {
            if (k < listEnd && !level[k].is(TokenKind::Comma))
                continue;
            Span item(level.data() + begin, size_t(k - begin));
            if (hasAlias(item))
                item = item.first(item.size() - (item[item.size() - 2].isWord("AS") ? 2 : 1));
            items.push_back(item);
            begin = k + 1;
        }
        return items;
    }

    void checkBlock(const Nodes& level, const SelectBlock& block)
    {
        const std::vector<Span> items = selectItems(level, block);
        for (const Span item : items) {
            for (size_t k = 0; k < item.size(); ++k) {
                // * or t.* ends its item; a condition is no column
                const bool star = item[k].isOperator("*") && (k == 0 || item[k - 1].is(TokenKind::Dot));
                if ((star && k + 1 < item.size()) || isConditionOperator(item[k]))
                    refuseMissingFrom(item.subspan(k));
            }
        }
        if (block.from < 0)
            refuseMissingFrom(Span(level).subspan(block.select, block.end - block.select));

        const Grouping grouping = groupingOf(level, block);
        checkHavingRownum(havingOf(level, block), grouping);
        const Span list(level.data() + block.listBegin, size_t((block.from >= 0 ? block.from : block.end) - block.listBegin));
        if (!grouping.present && !hasAggregate(list))
            return;
        QSet<QString> fromNames;
        for (const FromSource& source : fromSources(level, block)) {
            fromNames.insert(source.name);
            fromNames.insert(source.table);
        }
        const GroupedList grouped(grouping, fromNames);
        for (const Span item : items) {
            if (item.size() == 1 && item.front().isOperator("*"))
                grouped.refuseColumn(item);
            grouped.check(item);
        }
        // HAVING tests groups: beside aggregates it may name only what the GROUP BY groups.
        if (grouping.present)
            grouped.check(havingOf(level, block));
    }

    void checkLevel(const Nodes& level)
    {
        for (const SelectBlock& block : selectBlocks(level))
            checkBlock(level, block);
        for (const Node& n : level) {
            if (!n.isLeaf())
                checkLevel(n.kids);
        }
    }

} // namespace

void refuseSelectLists(const Nodes& statement) { checkLevel(statement); }

} // namespace db::sqlite::dialect
