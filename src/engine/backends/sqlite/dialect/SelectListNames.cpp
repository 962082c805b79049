#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

    bool isStar(const Nodes& item) { return !item.empty() && item.back().isOperator("*"); }

    // NAME, "Quoted" or schema.table.NAME: the name of the column itself.
    bool isColumnReference(const Nodes& item)
    {
        for (size_t i = 0; i < item.size(); ++i) {
            const bool namePart = item[i].is(TokenKind::Word) || item[i].is(TokenKind::QuotedName);
            if (i % 2 == 0 ? !namePart : !item[i].is(TokenKind::Dot))
                return false;
        }
        return item.size() % 2 == 1 && !isKeyword(item.back());
    }

    // Oracle names an expression after its text: upper case, blanks and comments removed,
    // quoted names as written, cut to its first kExpressionNameLength characters. Only that
    // much of the text is read, however long the expression.
    constexpr qsizetype kExpressionNameLength = 30;

    // Appends what still fits of the token's text, upper case unless it is a quoted name.
    void appendName(QString& name, const Token& token)
    {
        const QString part = token.text.first(std::min(token.text.size(), kExpressionNameLength - name.size()));
        name += token.kind == TokenKind::QuotedName ? part : part.toUpper();
    }

    QString expressionName(const Nodes& item)
    {
        QString name;
        const std::function<void(const Node&)> add = [&](const Node& n) {
            if (name.size() >= kExpressionNameLength)
                return;
            if (n.isLeaf()) {
                appendName(name, n.tok);
                return;
            }
            appendName(name, n.tok);
            for (const Node& k : n.kids)
                add(k);
            appendName(name, n.close);
        };
        for (const Node& n : item)
            add(n);
        return name;
    }

    QString oracleName(const Nodes& item)
    {
        if (isColumnReference(item)) {
            const Token& last = item.back().tok;
            return last.kind == TokenKind::QuotedName
                ? last.text.mid(1, last.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""))
                : last.text.toUpper();
        }
        return expressionName(item);
    }

    void nameLevel(Nodes& level)
    {
        const auto blocks = selectBlocks(level);
        // Work backwards so earlier indexes stay valid while items grow.
        for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
            const qsizetype listEnd = b->from >= 0 ? b->from : b->end;
            std::vector<Nodes> items = splitAtCommas(Nodes(std::make_move_iterator(level.begin() + b->listBegin),
                std::make_move_iterator(level.begin() + listEnd)));
            for (Nodes& item : items) {
                if (item.empty() || isStar(item) || hasAlias(item))
                    continue;
                const QString name = oracleName(item);
                item.push_back(word(QStringLiteral("AS")));
                item.push_back(leaf(TokenKind::QuotedName,
                    QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))
                        + QLatin1Char('"')));
            }
            Nodes named = joinWithCommas(std::move(items));
            level.erase(level.begin() + b->listBegin, level.begin() + listEnd);
            level.insert(level.begin() + b->listBegin, std::make_move_iterator(named.begin()),
                std::make_move_iterator(named.end()));
        }
    }

} // namespace

// Outer levels are named first, from the text as written: a sub-query's own column names never
// become part of the name of the expression around it.
void nameSelectColumns(Nodes& statement)
{
    nameLevel(statement);
    for (Node& n : statement) {
        if (!n.isLeaf())
            nameSelectColumns(n.kids);
    }
}

} // namespace db::sqlite::dialect
