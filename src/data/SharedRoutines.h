#pragma once
// Small routines that read single values from the host's database for the module's windows.
// Each one runs one statement on its own temporary query over "Data_Base" and releases the
// query on every path; none keeps state between calls. User-interface thread only.
//
// Except LogotipoEmpresa, they do not catch errors: a database error (no connection, a
// missing table, a key the database cannot compare) reaches the caller as db::EDatabaseError.

#include "core/DateTime.h"
#include "report/model/Picture.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace data {

// The company's legal name in upper case; "<Todas>" for a code <= 0 (without touching the
// database); "" when no company has that code.
QString NomeEmpresa(double codigoEmpresa);

// The logo of the session's current company, with its JPEG file when it is one; nullopt when
// there is none, it is null, or anything fails (a database error, a picture that does not
// decode). Never throws.
std::optional<report::Picture> LogotipoEmpresa();

// The column `coluna` of the first row of `tabela` whose `colunaChave` equals `chave` (bound
// as text to the parameter "1"), further limited by `condicao` unless it is empty; a null
// QVariant when no row matches or the column is null. The names and the condition are
// statement text: callers pass fixed names and conditions built from values read from the
// database, never what a user typed (that goes into `chave`).
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
    const QString& condicao, const QVariant& chave);
// The statement lines BuscaValor sends.
QStringList buscaValorSql(
    const QString& tabela, const QString& coluna, const QString& colunaChave, const QString& condicao);

// The session's current company code as an int (0 while none is set).
QVariant EmpresaAtual();

// The database server's current date and time.
core::TDateTime DataHoraServidor();

} // namespace data
