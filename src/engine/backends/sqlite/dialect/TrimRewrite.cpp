// TRIM([LEADING | TRAILING | BOTH] [c] FROM s): Oracle's standard form of TRIM, as the
// character functions ltrim/rtrim/trim(s, c) with c checked to be one character.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"

namespace db::sqlite::dialect {

namespace {

    // The function that trims the side a TRIM(... FROM ...) names; null when `n` names none.
    const char* sideFunction(const Node& n)
    {
        if (n.isWord("LEADING"))
            return "LTRIM";
        if (n.isWord("TRAILING"))
            return "RTRIM";
        if (n.isWord("BOTH"))
            return "TRIM";
        return nullptr;
    }

    void rewriteTrimLevel(Nodes& level)
    {
        for (qsizetype i = 0; i + 1 < qsizetype(level.size()); ++i) {
            Node& name = level[i];
            Node& group = level[i + 1];
            if (!name.isWord("TRIM") || group.kind != Node::Kind::Paren
                || (i > 0 && level[i - 1].is(TokenKind::Dot)))
                continue;
            const qsizetype from = findWord(group.kids, "FROM");
            if (from < 0)
                continue; // TRIM(s): the blanks of both sides
            Nodes& kids = group.kids;
            const char* function = kids.empty() ? nullptr : sideFunction(kids.front());
            const qsizetype setBegin = function ? 1 : 0;
            if (from + 1 == qsizetype(kids.size()))
                throw EDatabaseError(QStringLiteral("ORA-00936: missing expression (after FROM in TRIM)"));
            Nodes set(std::make_move_iterator(kids.begin() + setBegin),
                std::make_move_iterator(kids.begin() + from));
            Nodes source(
                std::make_move_iterator(kids.begin() + from + 1), std::make_move_iterator(kids.end()));
            if (set.empty())
                set.push_back(leaf(TokenKind::String, QStringLiteral("' '"), {}));
            takeLead(set);
            takeLead(source);
            name.tok.text = QLatin1String(function ? function : "TRIM");
            kids = joinWithCommas(arguments(
                std::move(source), call(QStringLiteral("ora_trim_set"), arguments(std::move(set)))));
        }
    }

} // namespace

void rewriteTrimFrom(Nodes& statement) { forEachLevel(statement, rewriteTrimLevel); }

} // namespace db::sqlite::dialect
