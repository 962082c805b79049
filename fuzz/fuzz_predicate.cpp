// Fuzzes the lookup dialogs' filter line: whatever value is typed, the line has the tokens
// of the line for a plain value, with the typed value inside its one literal.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/SqlToken.h"
#include "lookup/Predicate.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Lexes the line and replaces every string literal with one placeholder. Two lines then compare
// equal only when they differ inside literals alone. The lexer's EDatabaseError propagates to the
// caller.
QString shapeOf(const QString& line)
{
    QString shape;
    for (const db::sqlite::dialect::Token& t : db::sqlite::dialect::lex(line))
        shape += t.kind == db::sqlite::dialect::TokenKind::String ? QStringLiteral("<literal> ") : t.text + QLatin1Char(' ');
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the operator, the second picks the case choice, and the rest is the
    // typed value.
    if (size < 2 || size > 1024)
        return 0;
    QStringList operators = lookup::op::comparisons();
    operators << lookup::op::Contendo << lookup::op::Iniciado << lookup::op::Finalizado;
    // The byte is taken modulo the operator count, so every byte value selects some operator.
    const QString& operador = operators[data[0] % operators.size()];
    // Taking the byte modulo 3 gives 0, 1 or 2.
    const auto choice = static_cast<lookup::CaseChoice>(data[1] % 3);
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QString column = QStringLiteral("Descrição");
    const QString line = lookup::filterLine(choice, column, operador, value);
    QString shape;
    try {
        shape = shapeOf(line);
    } catch (const db::EDatabaseError& e) {
        std::fprintf(stderr, "line does not lex: %s\n%s\n", line.toUtf8().constData(), e.message().toUtf8().constData());
        std::abort();
    }
    // This is the reference shape for the plain value "x". A typed value that ends its literal
    // early or adds tokens yields a different shape and aborts.
    const QString expected = shapeOf(lookup::filterLine(choice, column, operador, QStringLiteral("x")));
    if (shape != expected) {
        std::fprintf(stderr, "shape changed by the value\n%s\n%s\n", line.toUtf8().constData(), expected.toUtf8().constData());
        std::abort();
    }
    return 0;
}
