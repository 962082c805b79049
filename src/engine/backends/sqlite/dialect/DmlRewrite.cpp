/*
 * Brings DELETE and UPDATE statements, given as a flat node list, into forms SQLite accepts.
 * DELETE gets a FROM when it lacks one and is refused when an alias follows its table; UPDATE gets
 * AS before a target alias, and its SET targets lose their qualifiers.
 */
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

    // End of the dotted table name starting at `at`.
    qsizetype tableNameEnd(const Nodes& level, qsizetype at)
    {
        // Skips the first name, then a dot and the node after it per step: for "UPDATE s . t x"
        // with at = 1, k goes 2 -> 4, so the alias is at 4.
        qsizetype k = at + 1;
        while (k + 1 < qsizetype(level.size()) && level[k].is(TokenKind::Dot))
            k += 2;
        return k;
    }

    bool isAlias(const Nodes& level, qsizetype at)
    {
        return at < qsizetype(level.size())
            && (level[at].is(TokenKind::Word) || level[at].is(TokenKind::QuotedName))
            && !isKeyword(level[at]);
    }

    // SET x.col = ... -> SET col = ...: SQLite takes only bare names as assignment targets.
    void unqualifySetTargets(Nodes& statement)
    {
        const qsizetype set = findWord(statement, "SET");
        if (set < 0)
            return;
        bool atTarget = true;
        for (qsizetype k = set + 1; k < qsizetype(statement.size()) && !statement[k].isWord("WHERE"); ++k) {
            if (atTarget && k + 2 < qsizetype(statement.size()) && statement[k].is(TokenKind::Word)
                && statement[k + 1].is(TokenKind::Dot)) {
                // The column inherits the qualifier's leading whitespace, so the text before it
                // keeps its spacing.
                statement[k + 2].tok.lead = statement[k].tok.lead;
                statement.erase(statement.begin() + k, statement.begin() + k + 2);
            }
            // True only right after a comma, where the next assignment's target starts; after an
            // erase, statement[k] is already the bare column.
            atTarget = statement[k].is(TokenKind::Comma);
        }
    }

} // namespace

void rewriteDml(Nodes& statement)
{
    if (statement.empty())
        return;
    if (statement.front().isWord("DELETE")) {
        // Oracle allows "DELETE t"; the table is then at 2 in either form.
        if (statement.size() < 2 || !statement[1].isWord("FROM"))
            statement.insert(statement.begin() + 1, word(QStringLiteral("FROM")));
        const qsizetype end = tableNameEnd(statement, 2);
        if (isAlias(statement, end))
            throw EDatabaseError(QStringLiteral("DELETE with a table alias is not supported: %1")
                                     .arg(statement[end].tok.text));
    } else if (statement.front().isWord("UPDATE") && statement.size() > 2) {
        const qsizetype end = tableNameEnd(statement, 1);
        if (isAlias(statement, end) && !statement[end].isWord("SET"))
            statement.insert(statement.begin() + end, word(QStringLiteral("AS")));
        unqualifySetTargets(statement);
    }
}

} // namespace db::sqlite::dialect
