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

    bool isWord(const char* upperWord) const
    {
        return kind == TokenKind::Word && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
    }
    bool isOperator(const char* op) const { return kind == TokenKind::Operator && text == QLatin1String(op); }
};

using Tokens = std::vector<Token>;

// Splits Oracle SQL into tokens; trailing whitespace and comments are returned in `trailer`.
// Throws db::EDatabaseError for an unterminated literal, quoted name or comment.
Tokens lex(const QString& sql, QString* trailer = nullptr);

} // namespace db::sqlite::dialect
