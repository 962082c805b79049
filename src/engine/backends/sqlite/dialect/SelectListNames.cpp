#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

    bool endsOperand(const Node& n)
    {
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
        default:
            return false;
        }
    }

    bool hasAlias(const Nodes& item)
    {
        const qsizetype n = item.size();
        if (n < 2)
            return false;
        const Node& last = item[n - 1];
        if (!(last.is(TokenKind::Word) && !isKeyword(last) && !last.isWord("NULL"))
            && !last.is(TokenKind::QuotedName))
            return false;
        return item[n - 2].isWord("AS") || endsOperand(item[n - 2]);
    }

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
    // quoted names as written.
    QString expressionName(const Nodes& item)
    {
        QString name;
        const std::function<void(const Node&)> add = [&](const Node& n) {
            if (n.isLeaf()) {
                name += n.tok.kind == TokenKind::QuotedName ? n.tok.text : n.tok.text.toUpper();
                return;
            }
            name += n.tok.text.toUpper();
            for (const Node& k : n.kids)
                add(k);
            name += n.close.text.toUpper();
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

void nameSelectColumns(Nodes& statement) { forEachLevel(statement, nameLevel); }

} // namespace db::sqlite::dialect
