/*
 * Folds the lexer's flat tokens into the shallow tree of groups, renders trees back into SQL text,
 * and provides the small helpers that rewrite passes use to build, split and search levels.
 * buildTree keeps a stack of still-open group nodes beside a stack of node lists, one per depth,
 * so each closing token wraps the innermost list into its group. render re-emits every token with
 * its lead and can record a SourceSpan for tokens that came from the source; spell drops the
 * leads. Both insert a blank only where tokens placed side by side would otherwise lex as
 * different tokens.
 */
#include "engine/backends/sqlite/dialect/SqlTree.h"

#include "engine/EDatabaseError.h"

#include <algorithm>

namespace db::sqlite::dialect {

bool Node::isSubquery() const
{
    // Looks only at the first kid, so the outer group of ((SELECT 1)) is not itself a sub-query.
    return kind == Kind::Paren && !kids.empty()
        && (kids.front().isWord("SELECT") || kids.front().isWord("WITH"));
}

Nodes buildTree(const Tokens& tokens)
{
    // stack[0] is the statement level, and stack always holds exactly one more list than open
    // holds groups.
    std::vector<Nodes> stack(1);
    std::vector<Node> open;
    for (const Token& t : tokens) {
        const bool opensCase = t.isWord("CASE");
        if (t.kind == TokenKind::LParen || opensCase) {
            // Checked before pushing, so the depth never exceeds kMaxNesting.
            if (qsizetype(open.size()) >= kMaxNesting)
                throw EDatabaseError(QStringLiteral(
                    "ORA-00900: invalid SQL statement (parentheses and CASE nested more than %1 deep)")
                                         .arg(kMaxNesting));
            Node group;
            group.kind = opensCase ? Node::Kind::Case : Node::Kind::Paren;
            group.tok = t;
            open.push_back(std::move(group));
            stack.emplace_back();
            continue;
        }
        const bool closesParen = t.kind == TokenKind::RParen;
        // END closes a group only while a CASE is the innermost open group; anywhere else it stays
        // an ordinary word.
        const bool closesCase = t.isWord("END") && !open.empty() && open.back().kind == Node::Kind::Case;
        if (closesParen || closesCase) {
            // A ")" while a CASE is still open is reported as an unmatched parenthesis; (CASE WHEN
            // x THEN 1) fails here.
            if (open.empty() || (closesParen && open.back().kind != Node::Kind::Paren)) {
                throw EDatabaseError(closesParen
                        ? QStringLiteral(
                            "ORA-00933: SQL command not properly ended (unmatched right parenthesis)")
                        : QStringLiteral("ORA-00905: missing keyword (CASE without END)"));
            }
            // The group keeps its opening token in tok and its closing token in close, and takes
            // the list built at its depth as its kids.
            Node group = std::move(open.back());
            open.pop_back();
            group.kids = std::move(stack.back());
            group.close = t;
            stack.pop_back();
            stack.back().push_back(std::move(group));
            continue;
        }
        Node n;
        n.tok = t;
        stack.back().push_back(std::move(n));
    }
    if (!open.empty()) {
        // Only the innermost group left open determines the message.
        throw EDatabaseError(open.back().kind == Node::Kind::Paren
                ? QStringLiteral("ORA-00907: missing right parenthesis")
                : QStringLiteral("ORA-00905: missing keyword (CASE without END)"));
    }
    return std::move(stack.front());
}

namespace {

    // Whether two tokens written without a blank between them would be read as other tokens:
    // two words ("x" and the NULL of '' would give the name XNULL), ':' and a name (a bind
    // parameter), a number and a dot, or two characters that open a comment, close a literal
    // or quoted name, or form a two-character operator.
    bool wouldFuse(QChar last, QChar first)
    {
        if (isWordChar(first) && (isWordChar(last) || last == QLatin1Char(':')))
            return true;
        if ((last == QLatin1Char('.') && first.isDigit()) || (last.isDigit() && first == QLatin1Char('.')))
            return true;
        static const char* const pairs[]
            = { "--", "/*", "''", "\"\"", "||", "<=", ">=", "<>", "!=", "^=", "~=", ":=", "=>" };
        for (const char* pair : pairs) {
            if (last == QLatin1Char(pair[0]) && first == QLatin1Char(pair[1]))
                return true;
        }
        return false;
    }

    // Appends one token with its lead. Two tokens that a rewrite left without a blank between
    // them are kept apart when they would fuse, so SQLite reads the same tokens the translator did.
    void appendToken(QString& out, const QString& lead, const QString& text)
    {
        // Only a token with an empty lead gets a blank inserted; any lead already separates the
        // tokens. Only the last character written and the first character of the new text are
        // compared.
        if (lead.isEmpty() && !out.isEmpty() && !text.isEmpty() && wouldFuse(out.back(), text.front()))
            out += QLatin1Char(' ');
        out += lead;
        out += text;
    }

    void renderToken(QString& out, const Token& token, SourceMap* map)
    {
        appendToken(out, token.lead, token.text);
        // Computed after the append, so the offset skips the lead and any inserted blank. Tokens
        // made by leaf() or paren() have at -1 and get no span.
        if (map && token.at >= 0)
            map->push_back({ out.size() - token.text.size(), token.text.size(), token.at, token.length });
    }

    void spellInto(QString& out, const Node& node)
    {
        // Leads are ignored, so each token is separated from the previous one only when wouldFuse
        // requires it.
        appendToken(out, QString(), node.tok.text);
        if (node.isLeaf())
            return;
        for (const Node& kid : node.kids)
            spellInto(out, kid);
        appendToken(out, QString(), node.close.text);
    }

    void renderInto(QString& out, const Node& node, SourceMap* map)
    {
        renderToken(out, node.tok, map);
        if (node.isLeaf())
            return;
        for (const Node& kid : node.kids)
            renderInto(out, kid, map);
        renderToken(out, node.close, map);
    }

} // namespace

QString render(const Node& node)
{
    QString out;
    renderInto(out, node, nullptr);
    return out;
}

QString render(const Nodes& nodes, SourceMap* map)
{
    QString out;
    for (const Node& n : nodes)
        renderInto(out, n, map);
    return out;
}

QString spell(const Nodes& nodes)
{
    QString out;
    for (const Node& n : nodes)
        spellInto(out, n);
    return out;
}

// Token's aggregate initialisation leaves at at -1 and length at 0, which marks the token as made
// by a rewrite, so render maps none of it.
Node leaf(TokenKind kind, const QString& text, const QString& lead)
{
    Node n;
    n.tok = Token { kind, text, lead };
    return n;
}

Node word(const QString& text, const QString& lead) { return leaf(TokenKind::Word, text, lead); }

Node paren(Nodes kids, const QString& lead)
{
    Node n;
    n.kind = Node::Kind::Paren;
    n.tok = Token { TokenKind::LParen, QStringLiteral("("), lead };
    n.kids = std::move(kids);
    n.close = Token { TokenKind::RParen, QStringLiteral(")"), {} };
    return n;
}

// The arguments go into one group separated by lead-less commas, so call("F", {{a},{b}}) renders
// as F(a, b) when the arguments carry their default leads.
Nodes call(const QString& name, std::vector<Nodes>&& args, const QString& lead)
{
    Nodes out;
    out.reserve(2);
    out.push_back(word(name, lead));
    out.push_back(paren(joinWithCommas(std::move(args))));
    return out;
}

std::vector<Nodes> splitAtCommas(const Nodes& level)
{
    // Always returns at least one part: an empty level gives one empty part, and a trailing comma
    // gives an empty last part. Commas inside groups stay inside their nodes, so "a, f(b, c)"
    // splits into [a] and [f (b, c)].
    std::vector<Nodes> parts(1);
    for (const Node& n : level) {
        if (n.is(TokenKind::Comma))
            parts.emplace_back();
        else
            parts.back().push_back(n);
    }
    return parts;
}

std::vector<Nodes> splitAtCommas(Nodes&& level)
{
    std::vector<Nodes> parts(1);
    for (Node& n : level) {
        if (n.is(TokenKind::Comma))
            parts.emplace_back();
        else
            parts.back().push_back(std::move(n));
    }
    // Its nodes have been moved out, so the level is cleared rather than left holding moved-from
    // nodes.
    level.clear();
    return parts;
}

qsizetype nodeCount(const Nodes& nodes)
{
    qsizetype count = 0;
    for (const Node& n : nodes)
        count += 1 + (n.isLeaf() ? 0 : nodeCount(n.kids));
    return count;
}

Nodes joinWithCommas(std::vector<Nodes>&& parts)
{
    Nodes out;
    // An empty list of parts gives an empty result; commas go only between parts.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out.push_back(leaf(TokenKind::Comma, QStringLiteral(","), QString()));
        out.insert(out.end(), std::make_move_iterator(parts[i].begin()), std::make_move_iterator(parts[i].end()));
    }
    parts.clear();
    return out;
}

bool isAnyWord(const Node& n, std::initializer_list<const char*> upperWords)
{
    return std::any_of(upperWords.begin(), upperWords.end(), [&n](const char* w) { return n.isWord(w); });
}

qsizetype findWord(const Nodes& level, const char* upperWord, qsizetype from)
{
    // Searches only this level, so words inside groups are never found.
    for (qsizetype i = from; i < qsizetype(level.size()); ++i) {
        if (level[i].isWord(upperWord))
            return i;
    }
    return -1;
}

// Visits in post-order, so every inner level is rewritten before its parent sees it. Groups that
// visit adds to a level are not visited.
void forEachLevel(Nodes& level, const std::function<void(Nodes&)>& visit)
{
    for (Node& n : level) {
        if (!n.isLeaf())
            forEachLevel(n.kids, visit);
    }
    visit(level);
}

QString takeLead(Nodes& nodes)
{
    if (nodes.empty())
        return {};
    QString lead;
    // Leaves the first token with an empty lead, so the caller can place the spacing elsewhere
    // after a rewrite.
    std::swap(lead, nodes.front().tok.lead);
    return lead;
}

} // namespace db::sqlite::dialect
