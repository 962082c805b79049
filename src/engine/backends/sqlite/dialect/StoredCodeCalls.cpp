/*
 * Rewrites references to stored routines in a statement's tree into the call form used on SQLite,
 * with the catalogue deciding which dotted names are routines. rewriteStoredCode first takes the
 * set fromNames gives for the statement. Then forEachLevel runs one StoredCodeRewriter over every
 * level, innermost first. Known dotted names become one quoted name followed by an argument group,
 * and TABLE(...) around a table function is unwrapped. Because inner levels go first, the call
 * inside TABLE(...) has already become a quoted name when the wrapper is examined.
 */
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/backends/sqlite/dialect/ColumnTypes.h"
#include "engine/backends/sqlite/dialect/RewritePasses.h"
#include "engine/backends/sqlite/dialect/SelectBlocks.h"

namespace db::sqlite::dialect {

namespace {

    class StoredCodeRewriter {
    public:
        StoredCodeRewriter(const StoredCodeCatalog& catalog, QSet<QString> fromNames)
            : catalog_(catalog)
            , fromNames_(std::move(fromNames))
        {
        }

        void operator()(Nodes& level)
        {
            // The size is re-read on each pass because both rewrites change the length of the
            // level. After dottedName, level[i] is the new quoted name.
            for (qsizetype i = 0; i < qsizetype(level.size()); ++i) {
                if (level[i].is(TokenKind::Word))
                    dottedName(level, i);
                if (level[i].isWord("TABLE") && i + 1 < qsizetype(level.size())
                    && level[i + 1].kind == Node::Kind::Paren)
                    tableFunction(level, i);
            }
        }

    private:
        // WORD.WORD[.WORD] starting at i: a stored routine when the catalogue knows it and its
        // first part is no FROM alias or table of the statement.
        void dottedName(Nodes& level, qsizetype i)
        {
            // A word after a dot is a later part of a name that was already examined, such as B in
            // A.B.
            if (i > 0 && level[i - 1].is(TokenKind::Dot))
                return;
            // INSERT INTO schema.table (columns), CREATE TABLE schema.table (columns) and CREATE
            // VIEW schema.view (columns): a table and its column list, not a call.
            if (i > 0 && (level[i - 1].isWord("INTO") || level[i - 1].isWord("TABLE") || level[i - 1].isWord("VIEW")))
                return;
            // Parts are upper-cased, so pkg.f(x) becomes "PKG.F"(x). The loop collects every
            // dotted part, and names of more than three parts are rejected below.
            QStringList parts { level[i].tok.text.toUpper() };
            qsizetype k = i + 1;
            while (k + 1 < qsizetype(level.size()) && level[k].is(TokenKind::Dot)
                && level[k + 1].is(TokenKind::Word)) {
                parts << level[k + 1].tok.text.toUpper();
                k += 2;
            }
            // Single words, names of four or more parts, and names whose first part is a FROM name
            // such as t.col are left as written.
            if (parts.size() < 2 || parts.size() > 3 || fromNames_.contains(parts.front()))
                return;
            const bool called = k < qsizetype(level.size()) && level[k].kind == Node::Kind::Paren;
            const QString name = parts.join(QLatin1Char('.'));
            const StoredRoutine* routine = catalog_.find(name);
            if (!routine) {
                // An unknown dotted name followed by a group is reported as "A"."B": invalid
                // identifier, while one without a group is left alone.
                if (called) {
                    QStringList quotedParts;
                    for (const QString& p : parts)
                        quotedParts << QLatin1Char('"') + p + QLatin1Char('"');
                    throw EDatabaseError(QStringLiteral("ORA-00904: %1: invalid identifier")
                                             .arg(quotedParts.join(QLatin1Char('.'))));
                }
                return;
            }
            const QString lead = level[i].tok.lead;
            // Removes every part and dot of the name; the first part's lead is kept for the
            // replacement.
            level.erase(level.begin() + i, level.begin() + k);
            Node routineName = leaf(TokenKind::QuotedName, QLatin1Char('"') + name + QLatin1Char('"'), lead);
            // The routine's declared result type travels on the name node for later passes.
            routineName.type = declaredSqlType(routine->returns);
            level.insert(level.begin() + i, std::move(routineName));
            if (!called)
                level.insert(level.begin() + i + 1, paren({}));
        }

        // TABLE("PKG.F"(args)) -> "PKG.F"(args), the table function's eponymous virtual table.
        void tableFunction(Nodes& level, qsizetype i)
        {
            const Nodes& inner = level[i + 1].kids;
            // Only a quoted name followed by one group is accepted, and the name is looked up with
            // its quotes stripped. Anything else inside TABLE(...) throws ORA-22905.
            const bool isCall = inner.size() == 2 && inner[0].is(TokenKind::QuotedName)
                && inner[1].kind == Node::Kind::Paren;
            const QString name = isCall ? inner[0].tok.text.mid(1, inner[0].tok.text.size() - 2) : QString();
            const StoredRoutine* routine = isCall ? catalog_.find(name) : nullptr;
            if (!routine || routine->kind != StoredRoutine::Kind::TableFunction) {
                throw EDatabaseError(
                    QStringLiteral("ORA-22905: cannot access rows from a non-nested table item: TABLE(%1)")
                        .arg(render(inner).trimmed()));
            }
            // inner refers into the node that the erase below destroys, so it is copied first.
            // TABLE's lead moves to the name.
            Nodes replacement = inner;
            replacement.front().tok.lead = level[i].tok.lead;
            level.erase(level.begin() + i, level.begin() + i + 2);
            level.insert(level.begin() + i, replacement.begin(), replacement.end());
        }

        const StoredCodeCatalog& catalog_;
        const QSet<QString> fromNames_;
    };

} // namespace

void rewriteStoredCode(Nodes& statement, const StoredCodeCatalog& catalog)
{
    StoredCodeRewriter rewriter(catalog, fromNames(statement));
    // std::ref makes std::function wrap a reference to the rewriter instead of copying it and its
    // name set.
    forEachLevel(statement, std::ref(rewriter));
}

} // namespace db::sqlite::dialect
