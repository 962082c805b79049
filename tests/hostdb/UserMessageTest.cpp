// Cleaning raw database error texts into the text users see.

#include "hostdb/storedcode/UserMessage.h"

#include <gtest/gtest.h>

using hostdb::userMessage;

namespace {

// The known-text lookup given to userMessage gives a text only for 1722, so the ORA-00936 case
// shows what happens to a number the lookup does not know.
std::optional<QString> known(int code)
{
    // The code arrives as an int, so the "01722" in the raw text must reach here as 1722 for the
    // first case to get its text.
    if (code == 1722)
        return QStringLiteral("Número inválido.");
    return std::nullopt;
}

struct Case {
    const char* why;
    const char* raw;
    const char* expected; // nullptr: null result
};

} // namespace

TEST(UserMessage, CleansRawTexts)
{
    // Read together, the expectations say that ORA-20xxx texts keep every line of their own,
    // ORA-06512 stack lines are dropped, CRLF comes out as LF, and a line with no ORA number
    // before the cause is skipped.
    const Case cases[] = {
        { "known number maps to its text", "ORA-01722: invalid number", "Número inválido." },
        { "unknown number loses its prefix", "ORA-00936: missing expression", "missing expression" },
        { "application error keeps its own text and drops the stack",
            "ORA-20010: Cliente bloqueado para venda.\nORA-06512: at \"KORVA_VEN.PKG_PEDIDO\", line 120\n"
            "ORA-06512: at line 1",
            "Cliente bloqueado para venda." },
        { "application text spanning lines keeps them",
            "ORA-20011: Limite de crédito excedido.\r\nSaldo disponível: 120,00\r\nORA-06512: at line 4",
            "Limite de crédito excedido.\nSaldo disponível: 120,00" },
        { "a driver's first line is skipped", "General SQL error.\nORA-01722: invalid number",
            "Número inválido." },
        { "stack lines before the cause are skipped",
            "ORA-06512: at \"KORVA.X\", line 3\nORA-04088: error during execution of trigger 'KORVA.T'\n"
            "ORA-20002: Período fechado.",
            "Período fechado." },
        { "only stack lines: the first one's text", "ORA-06512: at line 7", "at line 7" },
        { "no Oracle number: shown as it is", "  Database handle owned by a different session \n",
            "Database handle owned by a different session" },
        { "blank gives null", "   ", nullptr },
        { "null gives null", nullptr, nullptr },
    };
    for (const Case& c : cases) {
        // A null raw pointer becomes a null QString rather than an empty one, so the last case
        // reaches userMessage with isNull() true.
        const QString result = userMessage(c.raw ? QString::fromUtf8(c.raw) : QString(), known);
        // A null expected means the result must be a null QString; an empty but non-null result
        // fails isNull().
        if (c.expected)
            EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.why;
        else
            EXPECT_TRUE(result.isNull()) << c.why;
    }
}
