// Fuzzes the Oracle-to-SQLite translator. Checked for every input that translates:
//  - the text of every literal and quoted name comes out unchanged (none fused, none split);
//  - comments never change the translation (it equals the one of the text without them);
//  - each output statement is one statement: SQLite prepares it (or refuses it with an error,
//    as the engine would report) and leaves nothing after it.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "engine/backends/sqlite/dialect/SqlToken.h"

#include <QHash>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace db::sqlite;

namespace {

sqlite3* connection()
{
    static sqlite3* db = [] {
        static OracleSession session;
        sqlite3* c = nullptr;
        sqlite3_open(":memory:", &c);
        registerOracleFunctions(c, &session);
        for (const char* schema : { "KORVA", "KORVA_FIS", "KORVA_VEN", "KORVA_FIN", "KORVA_MAT" }) {
            const QByteArray attach = QByteArray("ATTACH ':memory:' AS ") + schema;
            sqlite3_exec(c, attach.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(c,
            "CREATE TABLE KORVA_VEN.TP(C NUMBER, NOME VARCHAR2(10), D DATE);"
            "CREATE TABLE KORVA_FIN.ID(C NUMBER, K VARCHAR2(1), DESCRICAO VARCHAR2(10));"
            "CREATE TABLE KORVA_VEN.LINHA(CODIGO_LINHA NUMBER, DESCRICAO VARCHAR2(40), \"USER\" VARCHAR2(10))",
            nullptr, nullptr, nullptr);
        return c;
    }();
    return db;
}

// The text with control characters (NUL included) shown as \xNN, so the whole of it prints.
QByteArray printable(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\n'))
            out += QByteArray("\\x") + QByteArray::number(c.unicode(), 16).rightJustified(2, '0');
        else
            out += QString(c).toUtf8();
    }
    return out;
}

[[noreturn]] void fail(const char* what, const QString& input, const QString& detail)
{
    std::fprintf(stderr, "%s\ninput: %s\ndetail: %s\n", what, printable(input).constData(), printable(detail).constData());
    std::abort();
}

// Literal and quoted-name texts of a statement, counted.
QHash<QString, int> quotedTexts(const dialect::Tokens& tokens)
{
    QHash<QString, int> texts;
    for (const dialect::Token& t : tokens) {
        if ((t.kind == dialect::TokenKind::String && t.text != QLatin1String("''"))
            || t.kind == dialect::TokenKind::QuotedName)
            ++texts[t.text];
    }
    return texts;
}

// The statement's tokens joined by single blanks: its text without comments.
QString withoutComments(const dialect::Tokens& tokens)
{
    QString text;
    for (const dialect::Token& t : tokens)
        text += t.text + QLatin1Char(' ');
    return text;
}

QStringList tokenTexts(const TranslatedStatement& t)
{
    QStringList texts;
    for (const QString& statement : t.statements) {
        for (const dialect::Token& token : dialect::lex(statement))
            texts << token.text;
    }
    return texts;
}

void checkPrepares(const QString& statement, const QString& input)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = statement.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection(), utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK)
        return; // refused with an error, as the engine reports it
    sqlite3_finalize(stmt);
    if (stmt && tail && QString::fromUtf8(tail).trimmed().size() > 0) {
        // A second statement: only allowed when SQLite sees nothing but comments there.
        sqlite3_stmt* rest = nullptr;
        sqlite3_prepare_v2(connection(), tail, -1, &rest, nullptr);
        if (rest) {
            sqlite3_finalize(rest);
            fail("translation holds more than one statement", input, statement);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const StoredCodeCatalog catalog;
    const SqliteSchemaTypes schema(connection());
    TranslatedStatement translated;
    dialect::Tokens tokens;
    try {
        translated = translateOracle(input, catalog, &schema);
        tokens = dialect::lex(input);
    } catch (const db::EDatabaseError&) {
        return 0;
    }
    if (translated.kind == TranslatedStatement::Kind::SetRole)
        return 0;

    const QHash<QString, int> before = quotedTexts(tokens);
    QHash<QString, int> after;
    for (const QString& statement : translated.statements) {
        const QHash<QString, int> texts = quotedTexts(dialect::lex(statement));
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            after[it.key()] += it.value();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) < it.value())
            fail("a literal or quoted name was changed", input, it.key());
    }

    TranslatedStatement plain;
    try {
        plain = translateOracle(withoutComments(tokens), catalog, &schema);
    } catch (const db::EDatabaseError& e) {
        fail("the text without comments is refused", input, e.message());
    }
    if (tokenTexts(plain) != tokenTexts(translated))
        fail("comments changed the translation", input,
            QStringList(translated.statements.begin(), translated.statements.end()).join(QLatin1String(" ; "))
                + QLatin1String("\nwithout comments: ")
                + QStringList(plain.statements.begin(), plain.statements.end()).join(QLatin1String(" ; ")));

    for (const QString& statement : translated.statements)
        checkPrepares(statement, input);
    return 0;
}
