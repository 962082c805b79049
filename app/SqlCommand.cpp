#include "SqlCommand.h"

#include "Commands.h"
#include "HostSession.h"
#include "engine/DbHandle.h"
#include "engine/TQuery.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// Statements that return rows: the rest are executed to their end.
bool returnsRows(const QString& statement)
{
    static const QRegularExpression query(
        QStringLiteral("^\\s*(\\(\\s*)*(select|with)\\b"), QRegularExpression::CaseInsensitiveOption);
    return query.match(statement).hasMatch();
}

// The statement of the invocation: its one argument, the file of -f, or standard input for "-".
QString statementOf(const app::Invocation& invocation)
{
    const QString file = invocation.value(QStringLiteral("file"));
    const qsizetype expected = file.isEmpty() ? 1 : 0;
    if (invocation.positional.size() != expected)
        throw app::UsageError { file.isEmpty()
                ? QStringLiteral("Informe um comando SQL: sql \"<comando>\", sql -f ARQUIVO ou sql - (entrada padrão).")
                : QStringLiteral("Informe o comando SQL só uma vez: com -f ou como argumento.") };
    QFile input;
    if (!file.isEmpty())
        input.setFileName(file);
    else if (invocation.positional.first() == QLatin1String("-"))
        input.open(stdin, QIODevice::ReadOnly);
    else
        return invocation.positional.first();
    if (!input.isOpen() && !input.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o comando SQL de %1: %2")
                                     .arg(file, input.errorString())
                                     .toStdString());
    const QString statement = QString::fromUtf8(input.readAll());
    if (statement.trimmed().isEmpty())
        throw app::UsageError { QStringLiteral("O comando SQL de %1 está vazio.")
                                    .arg(file.isEmpty() ? QStringLiteral("a entrada padrão") : file) };
    return statement;
}

int runSql(const app::Invocation& invocation)
{
    const QString statement = statementOf(invocation);
    const app::HostSession session(invocation.shared, invocation.messages);
    runSqlCommand(session.connection().session(), app::HostSession::databaseName(), statement, invocation.out,
        invocation.messages);
    return app::kDone;
}

} // namespace

void runSqlCommand(db::Session& session, const QString& databaseName, const QString& statement,
    QTextStream& out, QTextStream& messages)
{
    db::TQuery query(session);
    query.setDatabaseName(databaseName);
    query.setText(statement);
    if (!returnsRows(statement)) {
        query.ExecSQL();
        messages << QStringLiteral("%1 linha(s) afetada(s).").arg(query.RowsAffected()) << Qt::endl;
        return;
    }
    query.Open();
    out << query.FieldNames().join(QLatin1Char('\t')) << '\n';
    int rows = 0;
    for (; !query.Eof(); query.Next(), ++rows) {
        QStringList values;
        for (int column = 0; column < query.FieldCount(); ++column)
            values.append(query.Fields(column).AsString());
        out << values.join(QLatin1Char('\t')) << '\n';
    }
    out.flush();
    messages << QStringLiteral("%1 linha(s).").arg(rows) << Qt::endl;
}

namespace app {

const Command& sqlCommand()
{
    static const Command command {
        QStringLiteral("sql"),
        QStringLiteral("sql \"<comando SQL>\" | sql -f ARQUIVO | sql -"),
        QStringLiteral("Executa um comando (dialeto Oracle) e mostra as linhas; - lê da entrada padrão.\n"
                       "Runs one statement (Oracle dialect) and prints the rows; - reads standard input."),
        { { { QStringLiteral("f"), QStringLiteral("file") },
            QStringLiteral("arquivo com o comando SQL / file holding the statement"), QStringLiteral("ARQUIVO") } },
        true,
        runSql,
    };
    return command;
}

} // namespace app
