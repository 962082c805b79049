/*
 * Turns Oracle SQL text into a flat token list in one forward pass. lex() builds a Lexer over the
 * text. run() then repeatedly gathers whitespace and comments with skipTrivia and reads one token
 * with next(), stamping each token with that lead, its source offset and its source length. The
 * cursor i_ is the only state: every reader advances it past what it consumed, and next() is only
 * called while i_ is inside the text. Quoted texts in the plain, N'..' and q'..' forms come out in
 * SQLite's single-quoted form, while words, names, binds and operators keep their source text.
 * Unterminated quotes or comments, two adjacent literals and oversized statements throw
 * EDatabaseError with Oracle-style messages.
 */
#include "engine/backends/sqlite/dialect/SqlToken.h"

#include "engine/EDatabaseError.h"

namespace db::sqlite::dialect {

namespace {

    // Digits, $ and # may continue a word (isWordChar) but cannot start one, so "1abc" lexes as
    // the number 1 followed by the word abc.
    bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

    // Doubles every quote and wraps the result in quotes: the body it's becomes 'it''s'.
    // quotedBody has already collapsed '' to one quote, so this restores SQLite's form, and a
    // q'[it's]' body gets the same treatment.
    QString sqliteLiteral(const QString& value)
    {
        QString escaped = value;
        escaped.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + escaped + QLatin1Char('\'');
    }

    // Being noreturn lets callers such as alternativeQuoting end on this call without returning a
    // token.
    [[noreturn]] void unterminated(const char* what)
    {
        throw EDatabaseError(
            QStringLiteral("ORA-01756: %1 not properly terminated").arg(QLatin1String(what)));
    }

    class Lexer {
    public:
        explicit Lexer(const QString& sql)
            : s_(sql)
        {
        }

        // On empty or whitespace-only input no token is made and the trailer holds the whole text.
        // at and length are measured after the lead, so the lead never counts toward a token's
        // span.
        Tokens run(QString* trailer)
        {
            Tokens tokens;
            for (;;) {
                QString lead = skipTrivia();
                if (i_ >= s_.size()) {
                    if (trailer)
                        *trailer = lead;
                    return tokens;
                }
                const qsizetype start = i_;
                Token t = next();
                t.lead = lead;
                t.at = start;
                // This is the source span consumed, which can differ from text.size(): q'[x]' is 6
                // source characters but is emitted as 'x', which is 3.
                t.length = i_ - start;
                // 'a' 'b' (or 'a'q'[b]'): Oracle has no implicit concatenation, and SQLite would
                // read two quoted texts written together as one literal holding a quote.
                if (t.kind == TokenKind::String && !tokens.empty() && tokens.back().kind == TokenKind::String)
                    throw EDatabaseError(
                        QStringLiteral("ORA-00933: SQL command not properly ended (literal %1 follows literal %2)")
                            .arg(t.text, tokens.back().text));
                // Checked before the push, so the list never holds more than kMaxTokens and the
                // token that would exceed the limit throws instead.
                if (qsizetype(tokens.size()) == kMaxTokens)
                    throw EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement (more than %1 words and "
                                                        "signs: too large to translate)")
                                             .arg(kMaxTokens));
                tokens.push_back(std::move(t));
            }
        }

    private:
        // Returns a null QChar past the end, which matches no quote, letter, digit or operator, so
        // one- and two-character lookahead needs no bounds checks.
        QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

        QString skipTrivia()
        {
            const qsizetype start = i_;
            while (i_ < s_.size()) {
                if (s_[i_].isSpace()) {
                    ++i_;
                } else if (s_[i_] == QLatin1Char('-') && at(i_ + 1) == QLatin1Char('-')) {
                    while (i_ < s_.size() && s_[i_] != QLatin1Char('\n'))
                        ++i_;
                } else if (s_[i_] == QLatin1Char('/') && at(i_ + 1) == QLatin1Char('*')) {
                    const qsizetype end = s_.indexOf(QLatin1String("*/"), i_ + 2);
                    if (end < 0)
                        unterminated("comment");
                    i_ = end + 2;
                } else {
                    break;
                }
            }
            return s_.mid(start, i_ - start);
        }

        Token make(TokenKind kind, qsizetype start) const
        {
            // The text is the raw source from start to the current cursor, so i_ must already be
            // past the token.
            return Token { kind, s_.mid(start, i_ - start), {} };
        }

        // Body of a '...' literal starting at the opening quote; '' is one quote.
        QString quotedBody(QChar quote, const char* what)
        {
            QString body;
            // i_ must stand on the opening quote. For 'a''b' the loop yields body a'b and leaves
            // i_ after the closing quote.
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    unterminated(what);
                if (s_[i_] == quote) {
                    if (at(i_ + 1) == quote) {
                        body += quote;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    return body;
                }
                body += s_[i_++];
            }
        }

        // On entry i_ is on the q. The delimiter is the character after q', and the four bracket
        // kinds close with their partners while any other character closes itself. The body ends
        // at the first closer followed by a quote: for q'[a]b]' the ] before b is skipped, and the
        // body is a]b.
        Token alternativeQuoting()
        {
            // q'<delim>...<closing delim>'
            i_ += 2;
            const QChar open = at(i_);
            QChar close = open;
            if (open == QLatin1Char('['))
                close = QLatin1Char(']');
            else if (open == QLatin1Char('{'))
                close = QLatin1Char('}');
            else if (open == QLatin1Char('('))
                close = QLatin1Char(')');
            else if (open == QLatin1Char('<'))
                close = QLatin1Char('>');
            const qsizetype bodyStart = i_ + 1;
            for (qsizetype k = bodyStart; k + 1 < s_.size(); ++k) {
                if (s_[k] == close && s_[k + 1] == QLatin1Char('\'')) {
                    // Skips the closer and the final quote.
                    i_ = k + 2;
                    return Token { TokenKind::String, sqliteLiteral(s_.mid(bodyStart, k - bodyStart)), {} };
                }
            }
            unterminated("quoted string");
        }

        // The order of checks matters. The q' and N' prefixes are tried before words, so q'..' is
        // not read as the word q followed by a literal.
        Token next()
        {
            const qsizetype start = i_;
            const QChar c = s_[i_];
            const QChar n1 = at(i_ + 1);
            // Requires a delimiter character after q'. Otherwise the q falls through to a plain
            // word, and the lone quote after it throws as unterminated.
            if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && n1 == QLatin1Char('\'')
                && i_ + 2 < s_.size())
                return alternativeQuoting();
            if ((c == QLatin1Char('n') || c == QLatin1Char('N')) && n1 == QLatin1Char('\'')) {
                // Drops the N prefix so quotedBody starts on the quote; the national form ends up
                // identical to a plain literal.
                ++i_;
                return Token { TokenKind::String,
                    sqliteLiteral(quotedBody(QLatin1Char('\''), "quoted string")), {} };
            }
            if (c == QLatin1Char('\''))
                return Token { TokenKind::String, sqliteLiteral(quotedBody(c, "quoted string")), {} };
            if (c == QLatin1Char('"')) {
                // The unescaped body is discarded: the token keeps the raw source, including the
                // quotes and any "" escapes.
                quotedBody(c, "quoted identifier");
                return make(TokenKind::QuotedName, start);
            }
            if (isWordStart(c)) {
                while (i_ < s_.size() && isWordChar(s_[i_]))
                    ++i_;
                return make(TokenKind::Word, start);
            }
            // Also takes numbers that start with a dot followed by a digit, such as .5.
            if (c.isDigit() || (c == QLatin1Char('.') && n1.isDigit()))
                return number(start);
            // :1 and :name are binds, while := falls through to the operators. A colon before $ or
            // # stays a single ':' operator.
            if (c == QLatin1Char(':')
                && (isWordChar(n1) && n1 != QLatin1Char('$') && n1 != QLatin1Char('#'))) {
                ++i_;
                while (i_ < s_.size() && isWordChar(s_[i_]))
                    ++i_;
                return make(TokenKind::Bind, start);
            }
            // Looks ahead with k without moving i_. "( + )" becomes one OuterJoin token whose text
            // is normalised to (+) while its length covers all 5 source characters, and "(+1)"
            // stays an ordinary "(".
            if (c == QLatin1Char('(')) {
                qsizetype k = i_ + 1;
                while (k < s_.size() && s_[k].isSpace())
                    ++k;
                if (at(k) == QLatin1Char('+')) {
                    ++k;
                    while (k < s_.size() && s_[k].isSpace())
                        ++k;
                    if (at(k) == QLatin1Char(')')) {
                        i_ = k + 1;
                        return Token { TokenKind::OuterJoin, QStringLiteral("(+)"), {} };
                    }
                }
                ++i_;
                return make(TokenKind::LParen, start);
            }
            // Consumes c before the switch; a two-character operator below advances once more.
            ++i_;
            switch (c.unicode()) {
            case ')':
                return make(TokenKind::RParen, start);
            case ',':
                return make(TokenKind::Comma, start);
            case ';':
                return make(TokenKind::Semicolon, start);
            case '.':
                return make(TokenKind::Dot, start);
            default:
                break;
            }
            static const char* const twoChar[] = { "||", "<=", ">=", "<>", "!=", "^=", "~=", ":=", "=>" };
            for (const char* op : twoChar) {
                if (c == QLatin1Char(op[0]) && n1 == QLatin1Char(op[1])) {
                    ++i_;
                    return make(TokenKind::Operator, start);
                }
            }
            // Any other character, known or not, becomes a one-character Operator; this function
            // rejects none.
            return make(TokenKind::Operator, start);
        }

        Token number(qsizetype start)
        {
            while (i_ < s_.size() && s_[i_].isDigit())
                ++i_;
            // A dot followed by another dot is left alone, so 1..2 lexes as 1, two dots and 2
            // rather than as 1. and .2.
            if (at(i_) == QLatin1Char('.') && at(i_ + 1) != QLatin1Char('.')) {
                ++i_;
                while (i_ < s_.size() && s_[i_].isDigit())
                    ++i_;
            }
            // The exponent is taken only when a digit follows e and its optional sign. 1e+5 is one
            // number, while in 1e the e stays a separate word.
            if (at(i_) == QLatin1Char('e') || at(i_) == QLatin1Char('E')) {
                qsizetype k = i_ + 1;
                if (at(k) == QLatin1Char('+') || at(k) == QLatin1Char('-'))
                    ++k;
                if (at(k).isDigit()) {
                    i_ = k;
                    while (i_ < s_.size() && s_[i_].isDigit())
                        ++i_;
                }
            }
            return make(TokenKind::Number, start);
        }

        // A reference to the caller's text, so it must outlive the Lexer; lex() keeps the Lexer a
        // temporary within its own call.
        const QString& s_;
        qsizetype i_ = 0;
    };

} // namespace

Tokens lex(const QString& sql, QString* trailer) { return Lexer(sql).run(trailer); }

} // namespace db::sqlite::dialect
