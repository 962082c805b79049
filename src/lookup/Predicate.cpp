/*
 * Builds the SQL text of a lookup search: literals and names with their quote character doubled,
 * case changes limited to ASCII letters, and the predicate and WHERE line made from them.
 * filterLine picks the column expression and a case-adjusted value from the case choice. It then
 * hands the value to Predicado, which trims it, adds percent signs for the three LIKE operators
 * and wraps it in a literal.
 */
#include "lookup/Predicate.h"

namespace lookup {

namespace {

    // Each character in the inclusive range from..to moves by shift, and every other character is
    // kept as it is. With 'a'..'z' and shift 'A' - 'a' (-32), "ção" becomes "çãO".
    QString withAsciiCase(const QString& text, char from, char to, int shift)
    {
        QString result = text;
        for (QChar& c : result) {
            if (c.unicode() >= uchar(from) && c.unicode() <= uchar(to))
                c = QChar(c.unicode() + shift);
        }
        return result;
    }

    // Every quote character is doubled before the pair of quotes is added, so the text cannot
    // close the quoting early. "O'Brien" with a single quote gives 'O''Brien'.
    QString doubled(const QString& text, QChar quote)
    {
        QString result = text;
        result.replace(quote, QString(2, quote));
        return quote + result + quote;
    }

} // namespace

QString sqlLiteral(const QString& text) { return doubled(text, QLatin1Char('\'')); }

QString quotedName(const QString& name) { return doubled(name, QLatin1Char('"')); }

QString upperAscii(const QString& text) { return withAsciiCase(text, 'a', 'z', 'A' - 'a'); }

QString lowerAscii(const QString& text) { return withAsciiCase(text, 'A', 'Z', 'a' - 'A'); }

QStringList op::comparisons()
{
    return { QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>") };
}

// Trimming comes before the percent signs, so Iniciado with "  ab " gives "LIKE 'ab%' ". Any other
// operator text, such as "<=", is copied in front of the literal, giving "<= 'ab' ". Percent signs
// the user types stay wildcards inside LIKE.
QString Predicado(const QString& operador, const QString& valor)
{
    const QString value = valor.trimmed();
    const QString percent = QStringLiteral("%");
    if (operador == op::Contendo)
        return QStringLiteral("LIKE ") + sqlLiteral(percent + value + percent) + QLatin1Char(' ');
    if (operador == op::Iniciado)
        return QStringLiteral("LIKE ") + sqlLiteral(value + percent) + QLatin1Char(' ');
    if (operador == op::Finalizado)
        return QStringLiteral("LIKE ") + sqlLiteral(percent + value) + QLatin1Char(' ');
    return operador + QLatin1Char(' ') + sqlLiteral(value) + QLatin1Char(' ');
}

// The value is case-changed here and trimmed later in Predicado. Upper with column Nome and value
// "ab" gives WHERE Upper("Nome") followed by the predicate on "AB".
QString filterLine(CaseChoice choice, const QString& column, const QString& operador, const QString& value)
{
    QString expression;
    QString compared;
    switch (choice) {
    case CaseChoice::Upper:
        expression = QStringLiteral("Upper(") + quotedName(column) + QLatin1Char(')');
        compared = upperAscii(value);
        break;
    case CaseChoice::Lower:
        expression = QStringLiteral("Lower(") + quotedName(column) + QLatin1Char(')');
        compared = lowerAscii(value);
        break;
    case CaseChoice::Identical:
        expression = quotedName(column);
        compared = value;
        break;
    }
    return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + Predicado(operador, compared);
}

} // namespace lookup
