// Where CREATE TABLE and CREATE VIEW put an object whose name has no schema: the session user's
// schema, as in Oracle. SQLite would create it in the connection's in-memory main database,
// where it works until the connection closes and is then gone with its rows.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"

namespace db::sqlite::dialect {

void qualifyCreatedObject(Nodes& statement, const QString& loginSchema)
{
    if (statement.empty() || !statement.front().isWord("CREATE"))
        return;
    // CREATE [OR REPLACE] [FORCE | NOFORCE] TABLE | VIEW name
    qsizetype k = 1;
    while (k < qsizetype(statement.size())
        && (statement[k].isWord("OR") || statement[k].isWord("REPLACE") || statement[k].isWord("FORCE")
            || statement[k].isWord("NOFORCE")))
        ++k;
    if (k + 1 >= qsizetype(statement.size()) || !(statement[k].isWord("TABLE") || statement[k].isWord("VIEW")))
        return;
    const qsizetype name = k + 1;
    if (!(statement[name].is(TokenKind::Word) || statement[name].is(TokenKind::QuotedName))
        || (name + 1 < qsizetype(statement.size()) && statement[name + 1].is(TokenKind::Dot)))
        return;
    if (loginSchema.isEmpty())
        throw EDatabaseError(QStringLiteral("ORA-01031: insufficient privileges: the session user has no schema to "
                                            "create %1 in; name its schema (KORVA.%1)")
                                 .arg(statement[name].tok.text.toUpper()));
    const QString lead = statement[name].tok.lead;
    statement[name].tok.lead.clear();
    statement.insert(statement.begin() + name,
        { word(loginSchema, lead), leaf(TokenKind::Dot, QStringLiteral("."), QString()) });
}

} // namespace db::sqlite::dialect
