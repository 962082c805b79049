/*
 * Turns Oracle's (+) outer-join marks into LEFT JOINs, one SELECT block at a time. For a block
 * whose WHERE holds a mark, the FROM list is split at commas into sources and the WHERE into
 * AND-joined conjuncts. Each marked conjunct is checked against Oracle's rules and moved into the
 * ON condition of the source its marked column names. The sources are then put in a stable order
 * where each follows those it depends on, WHERE and FROM are rebuilt in place, and a lone * is
 * spelled out per source when that order changed.
 */
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

#include <QStringList>
#include <map>

namespace db::sqlite::dialect {

namespace {

    // Names compare as Oracle resolves them: a quoted name keeps its case without its quotes, any
    // other word is upper-cased, so emp and EMP both give EMP.
    QString unquoted(const Token& t)
    {
        return t.kind == TokenKind::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text.toUpper();
    }

    // Walks a conjunct (not into sub-queries) collecting facts for the outer-join rules.
    struct ConjunctFacts {
        QSet<QString> marked; // qualifiers of columns carrying (+)
        QSet<QString> qualifiers; // every X of X.column
        bool unqualifiedMark = false;
        bool orOrIn = false;
        bool subquery = false;

        void scan(const Nodes& list)
        {
            // Sub-queries only set a flag; other non-leaf nodes are scanned recursively, so marks
            // inside plain parentheses still count.
            for (qsizetype k = 0; k < qsizetype(list.size()); ++k) {
                const Node& n = list[k];
                if (n.isSubquery()) {
                    subquery = true;
                    continue;
                }
                if (!n.isLeaf()) {
                    scan(n.kids);
                    continue;
                }
                if (n.isWord("OR") || n.isWord("IN"))
                    orOrIn = true;
                // Only the first part of a dotted name counts as a qualifier: in S.T.C the word T
                // is preceded by a dot and is skipped.
                if ((n.is(TokenKind::Word) || n.is(TokenKind::QuotedName)) && k + 1 < qsizetype(list.size())
                    && list[k + 1].is(TokenKind::Dot) && (k == 0 || !list[k - 1].is(TokenKind::Dot)))
                    qualifiers.insert(unquoted(n.tok));
                if (n.is(TokenKind::OuterJoin)) {
                    // For t.c (+) the mark sits at k, the column at k-1, the dot at k-2 and the
                    // qualifier at k-3; a mark without that shape counts as unqualified.
                    if (k >= 3 && list[k - 2].is(TokenKind::Dot))
                        marked.insert(unquoted(list[k - 3].tok));
                    else
                        unqualifiedMark = true;
                }
            }
        }
    };

    void stripMarks(Nodes& list)
    {
        // Walks backwards so erasing a mark never shifts an entry not yet visited; sub-queries
        // keep their marks for their own level.
        for (qsizetype k = qsizetype(list.size()) - 1; k >= 0; --k) {
            if (list[k].is(TokenKind::OuterJoin)) {
                // A mark written hard against the next word ("c (+)r") must not fuse the words
                // on either side of it into one name.
                if (k + 1 < qsizetype(list.size()) && list[k + 1].tok.lead.isEmpty())
                    list[k + 1].tok.lead = QStringLiteral(" ");
                list.erase(list.begin() + k);
            }
            else if (!list[k].isLeaf() && !list[k].isSubquery())
                stripMarks(list[k].kids);
        }
    }

    bool hasMark(const Nodes& list)
    {
        return std::any_of(list.begin(), list.end(), [](const Node& n) {
            // Looks through parentheses but not into sub-queries, the same reach as scan() and
            // stripMarks().
            return n.is(TokenKind::OuterJoin) || (!n.isLeaf() && !n.isSubquery() && hasMark(n.kids));
        });
    }

    struct Conjunct {
        Node andNode; // the AND before it (empty text for the first)
        Nodes nodes;
    };

    std::vector<Conjunct> splitConjuncts(const Nodes& condition)
    {
        // Starts with one conjunct whose andNode is default-built, which the WHERE rebuild below
        // treats as having no AND of its own.
        std::vector<Conjunct> out(1);
        bool inBetween = false;
        for (const Node& n : condition) {
            if (n.isWord("BETWEEN"))
                inBetween = true;
            // The first AND after BETWEEN belongs to it: a BETWEEN 1 AND 2 AND b = c(+) gives two
            // conjuncts, not three.
            if (n.isWord("AND")) {
                if (inBetween) {
                    inBetween = false;
                } else {
                    out.push_back(Conjunct { n, {} });
                    continue;
                }
            }
            out.back().nodes.push_back(n);
        }
        return out;
    }

    struct Source {
        FromItem item;
        Nodes on; // conditions moved from WHERE, when outer-joined
        // Names of other sources that this source's moved conditions or table-function arguments
        // refer to; it must come after them.
        QSet<QString> deps;
        bool outer = false;
    };

    [[noreturn]] void oracleError(const char* text) { throw EDatabaseError(QLatin1String(text)); }

    void rewriteBlock(Nodes& level, const SelectBlock& b)
    {
        // Blocks without a WHERE or a FROM have nothing to rewrite.
        if (b.where < 0 || b.from < 0)
            return;
        const Nodes condition(level.begin() + b.where + 1, level.begin() + b.whereEnd);
        if (!hasMark(condition))
            return;

        std::vector<Source> sources;
        // Each comma-separated part becomes one source; a part holding JOIN is refused, since the
        // two join styles may not be mixed.
        for (Nodes& part : splitAtCommas(Nodes(level.begin() + b.from + 1, level.begin() + b.fromEnd))) {
            if (findWord(part, "JOIN") >= 0)
                oracleError("ORA-25156: old style outer join (+) cannot be used with ANSI joins");
            sources.push_back(Source { fromItem(std::move(part)), {}, {}, false });
        }
        // Linear search by source name; -1 also covers names of tables in enclosing queries.
        const auto indexOf = [&sources](const QString& name) -> qsizetype {
            for (qsizetype i = 0; i < qsizetype(sources.size()); ++i) {
                if (sources[i].item.name == name)
                    return i;
            }
            return -1;
        };

        std::vector<Conjunct> kept;
        for (Conjunct& c : splitConjuncts(condition)) {
            ConjunctFacts facts;
            facts.scan(c.nodes);
            // Conjuncts without any mark stay in WHERE untouched.
            if (facts.marked.isEmpty() && !facts.unqualifiedMark) {
                kept.push_back(std::move(c));
                continue;
            }
            if (facts.unqualifiedMark)
                throw EDatabaseError(
                    QStringLiteral("outer join operator (+) on an unqualified column is not supported: %1")
                        .arg(render(c.nodes).trimmed()));
            if (facts.orOrIn)
                oracleError("ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
            if (facts.subquery)
                oracleError("ORA-01799: a column may not be outer-joined to a subquery");
            if (facts.marked.size() > 1)
                oracleError("ORA-01468: a predicate may reference only one outer-joined table");
            // The checks above leave exactly one marked qualifier here.
            const qsizetype target = indexOf(*facts.marked.begin());
            stripMarks(c.nodes);
            if (target < 0) { // a table of an outer query: no join here
                kept.push_back(std::move(c));
                continue;
            }
            Source& s = sources[target];
            s.outer = true;
            // Several marked conjuncts for one source are joined with AND, each in its own
            // parentheses.
            if (!s.on.empty())
                s.on.push_back(word(QStringLiteral("AND")));
            takeLead(c.nodes);
            s.on.push_back(paren(std::move(c.nodes), QStringLiteral(" ")));
            // The source's own name is left out, so a.x = a.y(+) adds no dependency.
            for (const QString& q : facts.qualifiers) {
                if (q != s.item.name && indexOf(q) >= 0)
                    s.deps.insert(q);
            }
        }
        // Table functions come after the sources their arguments name.
        for (Source& s : sources) {
            const Nodes& n = s.item.nodes;
            // A quoted name followed by parentheses is read as a table-function call; qualifiers
            // in its arguments become dependencies.
            if (n.size() >= 2 && n[0].is(TokenKind::QuotedName) && n[1].kind == Node::Kind::Paren) {
                ConjunctFacts facts;
                facts.scan(n[1].kids);
                for (const QString& q : facts.qualifiers) {
                    if (q != s.item.name && indexOf(q) >= 0)
                        s.deps.insert(q);
                }
            }
        }

        // Stable topological order: each source after those its ON conditions refer to.
        std::vector<qsizetype> order;
        std::vector<bool> placed(sources.size(), false);
        QSet<QString> done;
        // Each round places the first unplaced source whose dependencies are all placed. The first
        // slot skips outer sources when there are several, since a LEFT JOIN needs a left side.
        // For FROM b, a WHERE a.id = b.id(+), b is outer and depends on A, so a is placed first,
        // then b: order [1, 0].
        while (order.size() < sources.size()) {
            qsizetype pick = -1;
            for (qsizetype i = 0; i < qsizetype(sources.size()); ++i) {
                if (placed[i] || !done.contains(sources[i].deps)
                    || (order.empty() && sources[i].outer && sources.size() > 1))
                    continue;
                pick = i;
                break;
            }
            // When only outer sources could start, the first one whose dependencies are met goes
            // first anyway.
            if (pick < 0 && order.empty()) {
                for (qsizetype i = 0; i < qsizetype(sources.size()) && pick < 0; ++i) {
                    if (done.contains(sources[i].deps))
                        pick = i;
                }
            }
            // No candidate means the dependencies form a cycle, for example a.x = b.x(+) together
            // with b.y = a.y(+).
            if (pick < 0)
                oracleError("ORA-01416: two tables cannot be outer-joined to each other");
            placed[pick] = true;
            done.insert(sources[pick].item.name);
            order.push_back(pick);
        }

        // WHERE without the moved conditions (the first source's own ON, if outer, stays here).
        const Source& first = sources[order.front()];
        // An outer source placed first has nothing to join to, so its collected ON conditions
        // return to WHERE as one more conjunct.
        if (first.outer) {
            Conjunct c { word(QStringLiteral("AND")), first.on };
            kept.push_back(std::move(c));
        }
        Nodes where;
        for (size_t k = 0; k < kept.size(); ++k) {
            // Kept conjuncts reuse their original AND token with its spacing; one whose AND has no
            // text gets a fresh AND, and the first conjunct's AND is dropped.
            if (k > 0)
                where.push_back(
                    kept[k].andNode.tok.text.isEmpty() ? word(QStringLiteral("AND")) : kept[k].andNode);
            where.insert(where.end(), kept[k].nodes.begin(), kept[k].nodes.end());
        }
        // When every conjunct moved, the WHERE keyword itself is removed.
        if (where.empty())
            level.erase(level.begin() + b.where, level.begin() + b.whereEnd);
        else {
            level.erase(level.begin() + b.where + 1, level.begin() + b.whereEnd);
            level.insert(level.begin() + b.where + 1, where.begin(), where.end());
        }

        Nodes from;
        for (size_t k = 0; k < order.size(); ++k) {
            const Source& s = sources[order[k]];
            Nodes itemNodes = s.item.nodes;
            // Outer sources after the first become LEFT JOIN item ON conditions; all others stay
            // comma-joined as written.
            if (k > 0 && s.outer) {
                takeLead(itemNodes);
                from.push_back(word(QStringLiteral("LEFT")));
                from.push_back(word(QStringLiteral("JOIN")));
                // The item's leading whitespace is replaced by one space so it sits after JOIN.
                itemNodes.front().tok.lead = QStringLiteral(" ");
                from.insert(from.end(), itemNodes.begin(), itemNodes.end());
                from.push_back(word(QStringLiteral("ON")));
                from.insert(from.end(), s.on.begin(), s.on.end());
            } else {
                if (k > 0)
                    from.push_back(leaf(TokenKind::Comma, QStringLiteral(","), QString()));
                from.insert(from.end(), itemNodes.begin(), itemNodes.end());
            }
        }
        level.erase(level.begin() + b.from + 1, level.begin() + b.fromEnd);
        level.insert(level.begin() + b.from + 1, from.begin(), from.end());

        // A bare * keeps Oracle's column order when the sources moved.
        bool moved = false;
        // The order counts as moved when any source left its original slot.
        for (size_t k = 0; k < order.size(); ++k)
            moved = moved || order[k] != qsizetype(k);
        const qsizetype listEnd = b.from;
        // Only a select list that is a bare * is expanded, into "A".*, "B".* in the original FROM
        // order, so the columns come out as Oracle returns them.
        if (moved && listEnd - b.listBegin == 1 && level[b.listBegin].isOperator("*")) {
            std::vector<Nodes> stars;
            for (const Source& s : sources) {
                if (s.item.name.isEmpty())
                    throw EDatabaseError(QStringLiteral(
                        "SELECT * over a reordered outer join needs an alias for every sub-query"));
                stars.push_back(
                    { leaf(TokenKind::QuotedName, QLatin1Char('"') + s.item.name + QLatin1Char('"')),
                        leaf(TokenKind::Dot, QStringLiteral("."), QString()),
                        leaf(TokenKind::Operator, QStringLiteral("*"), QString()) });
            }
            const Nodes expanded = joinWithCommas(std::move(stars));
            level.erase(level.begin() + b.listBegin, level.begin() + listEnd);
            level.insert(level.begin() + b.listBegin, expanded.begin(), expanded.end());
        }
    }

    void rewriteOuterJoinLevel(Nodes& level)
    {
        const auto blocks = selectBlocks(level);
        // From the last block back, so rewriting one block does not shift the stored positions of
        // the blocks before it.
        for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
            rewriteBlock(level, *b);
    }

} // namespace

// forEachLevel applies the rewrite to the statement and to each nested level.
void rewriteOuterJoins(Nodes& statement) { forEachLevel(statement, rewriteOuterJoinLevel); }

} // namespace db::sqlite::dialect
