#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

    // The static type class of a DECODE operand, when its text shows it.
    enum class Shape { Null, Number, Text, Column, Other };

    Shape shapeOf(const Nodes& arg)
    {
        if (arg.size() == 1 && arg[0].isWord("NULL"))
            return Shape::Null;
        if (arg.size() == 1 && arg[0].is(TokenKind::String))
            return Shape::Text;
        if ((arg.size() == 1 && arg[0].is(TokenKind::Number))
            || (arg.size() == 2 && (arg[0].isOperator("-") || arg[0].isOperator("+"))
                && arg[1].is(TokenKind::Number)))
            return Shape::Number;
        bool column = arg.size() % 2 == 1;
        for (size_t i = 0; column && i < arg.size(); ++i)
            column = i % 2 == 0
                ? (arg[i].is(TokenKind::Word) && !isKeyword(arg[i])) || arg[i].is(TokenKind::QuotedName)
                : arg[i].is(TokenKind::Dot);
        return column ? Shape::Column : Shape::Other;
    }

    Nodes wrapped(Nodes arg)
    {
        takeLead(arg);
        return { paren(std::move(arg), QStringLiteral(" ")) };
    }

    Nodes wrappedCall(const char* function, const std::vector<Nodes>& args)
    {
        std::vector<Nodes> inner;
        for (const Nodes& a : args) {
            Nodes copy = a;
            takeLead(copy);
            inner.push_back(std::move(copy));
        }
        return call(QLatin1String(function), inner);
    }

    // WHEN condition: does the operand match search value `search`? Oracle converts both to the
    // type of the first search value; NULL matches NULL.
    Nodes matchCondition(const Nodes& operand, const Nodes& search, const Nodes& firstSearch)
    {
        const Shape first = shapeOf(firstSearch);
        Nodes cond;
        if (shapeOf(search) == Shape::Null) {
            cond = wrapped(operand);
            cond.push_back(word(QStringLiteral("IS")));
            cond.push_back(word(QStringLiteral("NULL")));
            return cond;
        }
        switch (first) {
        case Shape::Number:
        case Shape::Text: {
            const char* convert = first == Shape::Number ? "ora_to_number" : "to_char";
            cond = wrappedCall(convert, { operand });
            cond.push_back(word(QStringLiteral("IS")));
            const Shape s = shapeOf(search);
            const Nodes right = s == first ? wrapped(search) : wrappedCall(convert, { search });
            cond.insert(cond.end(), right.begin(), right.end());
            return cond;
        }
        default:
            if (&search == &firstSearch || render(search).trimmed() == render(firstSearch).trimmed())
                return wrappedCall("ora_decode_eq", { operand, search });
            return wrappedCall("ora_decode_eq", { operand, search, firstSearch });
        }
    }

    // A result other than the first one, converted to the first result's type as Oracle does.
    Nodes resultValue(const Nodes& result, const Nodes& firstResult)
    {
        const Shape shape = shapeOf(result);
        const Shape first = shapeOf(firstResult);
        if (shape == Shape::Null || &result == &firstResult || shape == first)
            return wrapped(result);
        switch (first) {
        case Shape::Number:
            return wrappedCall("ora_to_number", { result });
        case Shape::Text:
            return wrappedCall("to_char", { result });
        case Shape::Column:
            return wrappedCall("ora_cast_like", { result, firstResult });
        default:
            return wrapped(result);
        }
    }

    void rewriteLevel(Nodes& level)
    {
        for (qsizetype i = 0; i + 1 < qsizetype(level.size()); ++i) {
            if (!level[i].isWord("DECODE") || level[i + 1].kind != Node::Kind::Paren)
                continue;
            const std::vector<Nodes> args = splitAtCommas(level[i + 1].kids);
            if (args.size() < 3)
                throw EDatabaseError(QStringLiteral("ORA-00938: not enough arguments for function DECODE"));
            if (args.size() > 255)
                throw EDatabaseError(QStringLiteral("ORA-00939: too many arguments for function DECODE"));
            const Nodes& operand = args[0];
            Node caseNode;
            caseNode.kind = Node::Kind::Case;
            caseNode.tok = Token { TokenKind::Word, QStringLiteral("CASE"), level[i].tok.lead };
            caseNode.close = Token { TokenKind::Word, QStringLiteral("END"), QStringLiteral(" ") };
            const size_t pairs = (args.size() - 1) / 2;
            for (size_t p = 0; p < pairs; ++p) {
                const Nodes& search = args[1 + 2 * p];
                const Nodes& result = args[2 + 2 * p];
                caseNode.kids.push_back(word(QStringLiteral("WHEN")));
                for (Node& n : matchCondition(operand, search, args[1]))
                    caseNode.kids.push_back(std::move(n));
                caseNode.kids.push_back(word(QStringLiteral("THEN")));
                for (Node& n : resultValue(result, args[2]))
                    caseNode.kids.push_back(std::move(n));
            }
            if (args.size() % 2 == 0) {
                caseNode.kids.push_back(word(QStringLiteral("ELSE")));
                for (Node& n : resultValue(args.back(), args[2]))
                    caseNode.kids.push_back(std::move(n));
            }
            level.erase(level.begin() + i, level.begin() + i + 2);
            level.insert(level.begin() + i, std::move(caseNode));
        }
    }

} // namespace

void rewriteDecode(Nodes& statement) { forEachLevel(statement, rewriteLevel); }

} // namespace db::sqlite::dialect
