// Oracle's numbers for the syntax errors SQLite finds in a translated statement, naming the
// Oracle text where SQLite stopped rather than the translator's own words (ora_mul, ...).

#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <sqlite3.h>

namespace db::sqlite {

using namespace dialect;

namespace {

    // A token after which Oracle expects an expression: an operator, a comma, an opening
    // parenthesis or a keyword that an expression follows.
    bool expectsExpression(const Token& t)
    {
        if (t.kind == TokenKind::Operator || t.kind == TokenKind::Comma || t.kind == TokenKind::LParen)
            return true;
        static const char* const words[] = { "SELECT", "DISTINCT", "UNIQUE", "WHERE", "AND", "OR", "NOT", "ON", "BY",
            "WHEN", "THEN", "ELSE", "HAVING", "SET", "IN", "LIKE", "BETWEEN", "VALUES", "CASE", "RETURN" };
        for (const char* word : words) {
            if (t.isWord(word))
                return true;
        }
        return false;
    }

    // ""x" (line 2, column 7)" for the source text at `at`, a long token cut short.
    QString quotedSource(const QString& source, qsizetype at, qsizetype length)
    {
        constexpr qsizetype kLongest = 40;
        QString text = source.mid(at, std::min(length, kLongest));
        if (length > kLongest)
            text += QStringLiteral("...");
        // (lastIndexOf from -1 would search from the end of the text)
        const qsizetype lineStart = at > 0 ? source.lastIndexOf(QLatin1Char('\n'), at - 1) + 1 : 0;
        const qsizetype line = source.left(at).count(QLatin1Char('\n')) + 1;
        return QStringLiteral("\"%1\" (line %2, column %3)").arg(text, QString::number(line), QString::number(at - lineStart + 1));
    }

} // namespace

QString oracleSyntaxError(const TranslatedStatement& translated, size_t index, qsizetype offset, const QString& message)
{
    const QString& source = translated.source;
    const SourceMap* map = index < translated.sourceMaps.size() ? &translated.sourceMaps[index] : nullptr;
    if (!map || map->empty())
        return QStringLiteral("ORA-00900: invalid SQL statement");

    const SourceSpan* found = nullptr;
    if (offset >= 0) {
        for (const SourceSpan& span : *map) {
            if (span.translated + span.translatedLength > offset) {
                found = &span;
                break;
            }
        }
    }
    if (!found) {
        // SQLite reached the end of the statement still wanting more.
        const SourceSpan& last = *std::max_element(map->begin(), map->end(),
            [](const SourceSpan& a, const SourceSpan& b) { return a.source < b.source; });
        return QStringLiteral("ORA-00936: missing expression at the end of the statement, after %1")
            .arg(quotedSource(source, last.source, last.sourceLength));
    }
    const QString where = QStringLiteral("near ") + quotedSource(source, found->source, found->sourceLength);
    if (message.startsWith(QLatin1String("unrecognized token")))
        return QStringLiteral("ORA-00911: invalid character %1").arg(where);

    const Tokens tokens = lex(source);
    const auto at = std::find_if(
        tokens.begin(), tokens.end(), [&](const Token& t) { return t.at == found->source; });
    if (at == tokens.begin())
        return QStringLiteral("ORA-00900: invalid SQL statement %1").arg(where);
    if (at != tokens.end() && expectsExpression(*(at - 1)))
        return QStringLiteral("ORA-00936: missing expression %1").arg(where);
    return QStringLiteral("ORA-00933: SQL command not properly ended %1").arg(where);
}

QString oracleSyntaxErrorOf(sqlite3* db, const TranslatedStatement& translated, size_t index, const QByteArray& utf8)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const bool incomplete = message == QLatin1String("incomplete input");
    if (!incomplete && !message.endsWith(QLatin1String(": syntax error"))
        && !message.startsWith(QLatin1String("unrecognized token")))
        return QString();
    const int byteOffset = sqlite3_error_offset(db);
    const qsizetype offset = byteOffset < 0 || incomplete ? -1 : QString::fromUtf8(utf8.left(byteOffset)).size();
    return oracleSyntaxError(translated, index, offset, message);
}

} // namespace db::sqlite
