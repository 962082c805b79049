#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

// End of the dotted table name starting at `at`.
qsizetype tableNameEnd(const Nodes& level, qsizetype at)
{
    qsizetype k = at + 1;
    while (k + 1 < qsizetype(level.size()) && level[k].is(TokenKind::Dot))
        k += 2;
    return k;
}

bool isAlias(const Nodes& level, qsizetype at)
{
    return at < qsizetype(level.size()) && (level[at].is(TokenKind::Word) || level[at].is(TokenKind::QuotedName)) && !isKeyword(level[at]);
}

} // namespace

void rewriteDml(Nodes& statement)
{
    if (statement.empty())
        return;
    if (statement.front().isWord("DELETE")) {
        if (statement.size() < 2 || !statement[1].isWord("FROM"))
            statement.insert(statement.begin() + 1, word(QStringLiteral("FROM")));
        const qsizetype end = tableNameEnd(statement, 2);
        if (isAlias(statement, end))
            throw EDatabaseError(QStringLiteral("DELETE with a table alias is not supported: %1").arg(statement[end].tok.text));
    } else if (statement.front().isWord("UPDATE") && statement.size() > 2) {
        const qsizetype end = tableNameEnd(statement, 1);
        if (isAlias(statement, end) && !statement[end].isWord("SET"))
            statement.insert(statement.begin() + end, word(QStringLiteral("AS")));
    }
}

} // namespace db::sqlite::dialect
