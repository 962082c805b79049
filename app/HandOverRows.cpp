#include "HandOverRows.h"

#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

QStringList handOverLines(const HandOver& handOver)
{
    return {
        QStringLiteral("SERVER NAME=") + handOver.serverName,
        QStringLiteral("USER NAME=") + handOver.user,
        QStringLiteral("DEFAULT COMPANY=") + QString::number(handOver.company),
        QStringLiteral("LANGUAGE=") + QString::number(handOver.language),
    };
}

void writeHandOverRows(db::DbHandle& connection, const HandOver& handOver)
{
    db::TDatabase host(connection.session());
    host.setDatabaseName(QStringLiteral("HostConnection"));
    host.setHandle(&connection);

    db::TQuery query(connection.session());
    query.setDatabaseName(host.DatabaseName());
    query.addSQL(QStringLiteral("select ATIVO from korva.usuario where username = :usuario"));
    query.ParamByName(QStringLiteral("usuario")).setAsString(handOver.user);
    query.Open();
    if (query.IsEmpty() || query.Fields(0).AsInteger() != 1)
        throw db::EDatabaseError(
            QStringLiteral("O usuário %1 não existe ou está inativo neste banco de dados.")
                .arg(handOver.user));
    query.Close();

    query.clearSQL();
    query.addSQL(QStringLiteral(
        "insert into korva.korva_session (name, c_value, n_value) values (:nome, :valor, :ordem)"));
    int order = 0;
    for (const QString& line : handOverLines(handOver)) {
        query.ParamByName(QStringLiteral("nome"))
            .setAsString(QStringLiteral("*BDE*") + line.section(QLatin1Char('='), 0, 0));
        query.ParamByName(QStringLiteral("valor")).setAsString(line.section(QLatin1Char('='), 1));
        query.ParamByName(QStringLiteral("ordem")).setAsInteger(++order);
        query.ExecSQL();
    }
}
