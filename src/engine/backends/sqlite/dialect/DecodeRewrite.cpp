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

    // Where the column compared with `level[decode]` (a DECODE) starts, when the two make a whole
    // condition "col = DECODE(...)" of a WHERE or ON clause; else -1.
    qsizetype comparedColumnStart(const Nodes& level, qsizetype decode)
    {
        if (decode < 2 || !level[decode - 1].isOperator("="))
            return -1;
        qsizetype start = decode - 2;
        while (start >= 2 && level[start - 1].is(TokenKind::Dot)
            && (level[start - 2].is(TokenKind::Word) || level[start - 2].is(TokenKind::QuotedName)))
            start -= 2;
        if (shapeOf(Nodes(level.begin() + start, level.begin() + decode - 1)) != Shape::Column)
            return -1;
        const auto joins = [](const Node& n) {
            return n.isWord("WHERE") || n.isWord("AND") || n.isWord("OR") || n.isWord("ON");
        };
        const auto ends = [&joins](const Node& n) {
            return joins(n) || n.isWord("ORDER") || n.isWord("GROUP") || n.isWord("HAVING") || n.isWord("UNION")
                || n.isWord("INTERSECT") || n.isWord("MINUS") || n.isWord("EXCEPT");
        };
        const bool wholeBefore = start == 0 || joins(level[start - 1]);
        const bool wholeAfter = decode + 2 >= qsizetype(level.size()) || ends(level[decode + 2]);
        return wholeBefore && wholeAfter ? start : -1;
    }

    QString plainText(Nodes nodes)
    {
        takeLead(nodes);
        return render(nodes).simplified();
    }

    // DECODE(x, s1, r1, ..., [default]) -> CASE key(x) WHEN key(s1) THEN r1 ... ELSE default END:
    // x is evaluated once, the search values and results only as far as needed. Arguments are
    // moved, never copied, so nested DECODEs translate in time linear in their size.
    void rewriteDecodeLevel(Nodes& level)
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
            // "col = DECODE(:p, 0, col, :p)": a filter that the parameter may switch off. The
            // planner would take it for a selective one and start the join from a small table;
            // likely() tells it the condition mostly holds, and changes nothing else.
            bool optionalFilter = false;
            const qsizetype column = comparedColumnStart(level, i);
            if (column >= 0) {
                const QString compared = plainText(Nodes(level.begin() + column, level.begin() + i - 1));
                for (size_t r = 2; r < args.size() && !optionalFilter; r += 2)
                    optionalFilter = shapeOf(args[r]) == Shape::Column && plainText(args[r]).compare(compared, Qt::CaseInsensitive) == 0;
                if (args.size() % 2 == 0 && !optionalFilter)
                    optionalFilter = shapeOf(args.back()) == Shape::Column
                        && plainText(args.back()).compare(compared, Qt::CaseInsensitive) == 0;
            }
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
            if (optionalFilter) {
                Nodes condition(std::make_move_iterator(level.begin() + column), std::make_move_iterator(level.begin() + i + 1));
                const QString lead = takeLead(condition);
                Nodes hinted = call(QStringLiteral("likely"), arguments(std::move(condition)), lead);
                level.erase(level.begin() + column, level.begin() + i + 1);
                level.insert(level.begin() + column, std::make_move_iterator(hinted.begin()), std::make_move_iterator(hinted.end()));
                i = column + qsizetype(hinted.size()) - 1;
            }
        }
    }

} // namespace

void rewriteDecode(Nodes& statement) { forEachLevel(statement, rewriteDecodeLevel); }

} // namespace db::sqlite::dialect
