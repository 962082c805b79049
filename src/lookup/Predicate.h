#pragma once
// Text pieces of the lookup dialogs' search and sort clauses: SQL literals and quoted names,
// the operator-to-predicate rule (Predicado), the case choice applied to column and value,
// and the filter line built from them. A typed value only ever lands inside a literal, so it
// can change which rows match (LIKE wildcards act) but never the shape of the statement.

#include <QString>
#include <QStringList>

namespace lookup {

// 'text' with every single quote inside doubled.
QString sqlLiteral(const QString& text);
// "name" with every double quote inside doubled.
QString quotedName(const QString& name);

// Changes the letters a..z (A..Z) only; accented letters stay as typed.
QString upperAscii(const QString& text);
QString lowerAscii(const QString& text);

// Operator texts of the search, as the operator lists show them.
namespace op {
    inline const QString Contendo = QStringLiteral("Contendo");
    inline const QString Iniciado = QStringLiteral("Iniciado");
    inline const QString Finalizado = QStringLiteral("Finalizado");
    // The comparison operators every list ends with.
    QStringList comparisons();
}

// The predicate for an operator text and a typed value (trimmed first): LIKE with the value
// and percent signs for Contendo / Iniciado / Finalizado, otherwise the operator text itself
// before the literal. Operator names compare exactly; the result ends with one blank.
QString Predicado(const QString& operador, const QString& valor);

// How a search compares the chosen column with the typed value.
enum class CaseChoice {
    Upper, // Upper("C") against the value with ASCII letters upper-cased
    Lower, // Lower("C") against the value with ASCII letters lower-cased
    Identical, // "C" against the value as typed
};

// "WHERE <column expression> <predicate>" for the column name, operator text and typed value.
QString filterLine(CaseChoice choice, const QString& column, const QString& operador, const QString& value);

} // namespace lookup
