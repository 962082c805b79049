#pragma once
// Tokens of an Oracle statement as the dialect translator sees them. Whitespace and comments
// (hints included) travel in `lead` in front of the token they precede, so a statement
// re-emitted from its tokens keeps its layout and nothing inside a literal, comment or quoted
// name is ever rewritten.

#include <QString>
#include <vector>

namespace db::sqlite::dialect {

enum class TokenKind {
    Word, // identifier or keyword, may hold $ and #
    QuotedName, // "..." with "" escapes, text includes the quotes
    String, // '...' in SQLite form (q'[..]' and N'..' normalised), text includes the quotes
    Number,
    Bind, // :NAME or :1, text includes the colon
    Operator, // || <= >= <> != = < > + - * / := => and single characters
    LParen,
    RParen,
    Comma,
    Semicolon,
    Dot,
    OuterJoin, // (+), with or without blanks inside
};

struct Token {
    TokenKind kind = TokenKind::Word;
    QString text;
    QString lead; // whitespace and comments before the token
    qsizetype at = -1; // where the token stands in the Oracle text; -1 for one a rewrite made
    qsizetype length = 0; // its length there

    bool isWord(const char* upperWord) const
    {
        return kind == TokenKind::Word && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
    }
    bool isOperator(const char* op) const { return kind == TokenKind::Operator && text == QLatin1String(op); }
};

using Tokens = std::vector<Token>;

// Where a token of the Oracle text landed in the translated statement, so an error SQLite
// reports at a place of the translation can name what the user wrote there.
struct SourceSpan {
    qsizetype translated; // offset in the translated statement
    qsizetype translatedLength;
    qsizetype source; // offset and length in the Oracle text
    qsizetype sourceLength;
};
using SourceMap = std::vector<SourceSpan>;

// Most tokens a statement may have. Every token costs a few hundred bytes through the
// translation, so a larger statement is refused before its tree is built; the module's largest
// statement has about 1,500.
inline constexpr qsizetype kMaxTokens = 100000;

// Whether `c` may stand inside an unquoted name: a letter, a digit, _, $ or #.
inline bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Splits Oracle SQL into tokens; trailing whitespace and comments are returned in `trailer`.
// Throws db::EDatabaseError for an unterminated literal, quoted name or comment, and
// (ORA-00900) for a statement of more than kMaxTokens tokens.
Tokens lex(const QString& sql, QString* trailer = nullptr);

} // namespace db::sqlite::dialect
