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

    // An argument as one node: itself when it already is one, else in parentheses.
    Nodes wrapped(Nodes arg)
    {
        takeLead(arg);
        if (arg.size() == 1) {
            arg.front().tok.lead = QStringLiteral(" ");
            return arg;
        }
        return { paren(std::move(arg), QStringLiteral(" ")) };
    }

    // A first search value larger than this is not repeated in every comparison: the
    // statement is refused instead of growing with the product of its nesting.
    constexpr qsizetype kMaxRepeatedSearch = 64;

    // What the comparisons and results of one DECODE need of its first search value and first
    // result: their shapes, and a copy when it is repeated (a column or a small expression).
    struct FirstValues {
        Shape search = Shape::Other;
        Nodes searchCopy;
        Shape result = Shape::Other;
        Nodes resultCopy;
    };

    // The key DECODE compares by, in the type of the first search value: a number, a text, or
    // (when the text of the statement does not show that type) whatever type the first search
    // value has at run time. NULL gets a key of its own, so that NULL matches NULL.
    Nodes comparisonKey(Nodes value, const FirstValues& first)
    {
        switch (first.search) {
        case Shape::Number:
            return call(QStringLiteral("ora_decode_number"), arguments(wrapped(std::move(value))));
        case Shape::Text:
            return call(QStringLiteral("ora_decode_text"), arguments(wrapped(std::move(value))));
        case Shape::Null:
            return call(QStringLiteral("ora_decode_like"),
                arguments(wrapped(std::move(value)), Nodes { word(QStringLiteral("NULL"), {}) }));
        default:
            return call(QStringLiteral("ora_decode_like"), arguments(wrapped(std::move(value)), wrapped(first.searchCopy)));
        }
    }

    // A result other than the first one, converted to the first result's type as Oracle does.
    Nodes resultValue(Nodes result, const FirstValues& first)
    {
        const Shape shape = shapeOf(result);
        if (shape == Shape::Null || shape == first.result)
            return wrapped(std::move(result));
        switch (first.result) {
        case Shape::Number:
            return call(QStringLiteral("ora_to_number"), arguments(wrapped(std::move(result))));
        case Shape::Text:
            return call(QStringLiteral("to_char"), arguments(wrapped(std::move(result))));
        case Shape::Column:
            return call(QStringLiteral("ora_cast_like"), arguments(wrapped(std::move(result)), wrapped(first.resultCopy)));
        default:
            return wrapped(std::move(result));
        }
    }

    void append(Nodes& to, Nodes from)
    {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }

    // DECODE(x, s1, r1, ..., [default]) -> CASE key(x) WHEN key(s1) THEN r1 ... ELSE default END:
    // x is evaluated once, the search values and results only as far as needed. Arguments are
    // moved, never copied, so nested DECODEs translate in time linear in their size.
    void rewriteLevel(Nodes& level)
    {
        for (qsizetype i = 0; i + 1 < qsizetype(level.size()); ++i) {
            if (!level[i].isWord("DECODE") || level[i + 1].kind != Node::Kind::Paren)
                continue;
            std::vector<Nodes> args = splitAtCommas(std::move(level[i + 1].kids));
            if (args.size() < 3)
                throw EDatabaseError(QStringLiteral("ORA-00938: not enough arguments for function DECODE"));
            if (args.size() > 255)
                throw EDatabaseError(QStringLiteral("ORA-00939: too many arguments for function DECODE"));
            FirstValues first;
            first.search = shapeOf(args[1]);
            if (first.search == Shape::Column || first.search == Shape::Other) {
                if (nodeCount(args[1]) > kMaxRepeatedSearch)
                    throw EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement (DECODE's first search "
                                                        "value is too complex; compare with CASE)"));
                first.searchCopy = args[1];
            }
            first.result = shapeOf(args[2]);
            if (first.result == Shape::Column)
                first.resultCopy = args[2];
            Node caseNode;
            caseNode.kind = Node::Kind::Case;
            caseNode.tok = Token { TokenKind::Word, QStringLiteral("CASE"), level[i].tok.lead };
            caseNode.close = Token { TokenKind::Word, QStringLiteral("END"), QStringLiteral(" ") };
            append(caseNode.kids, comparisonKey(std::move(args[0]), first));
            const size_t pairs = (args.size() - 1) / 2;
            for (size_t p = 0; p < pairs; ++p) {
                caseNode.kids.push_back(word(QStringLiteral("WHEN")));
                append(caseNode.kids, comparisonKey(std::move(args[1 + 2 * p]), first));
                caseNode.kids.push_back(word(QStringLiteral("THEN")));
                append(caseNode.kids,
                    p == 0 ? wrapped(std::move(args[2])) : resultValue(std::move(args[2 + 2 * p]), first));
            }
            if (args.size() % 2 == 0) {
                caseNode.kids.push_back(word(QStringLiteral("ELSE")));
                append(caseNode.kids, resultValue(std::move(args.back()), first));
            }
            level.erase(level.begin() + i + 1);
            level[i] = std::move(caseNode);
        }
    }

} // namespace

void rewriteDecode(Nodes& statement) { forEachLevel(statement, rewriteLevel); }

} // namespace db::sqlite::dialect
