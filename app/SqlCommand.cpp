#include "SqlCommand.h"

#include "engine/TQuery.h"

#include <QRegularExpression>

namespace {

// Statements that return rows: the rest are executed to their end.
bool returnsRows(const QString& statement)
{
    static const QRegularExpression query(
        QStringLiteral("^\\s*(\\(\\s*)*(select|with)\\b"), QRegularExpression::CaseInsensitiveOption);
    return query.match(statement).hasMatch();
}

} // namespace

void runSqlCommand(db::Session& session, const QString& statement, QTextStream& out, QTextStream& messages)
{
    db::TQuery query(session);
    query.setDatabaseName(QStringLiteral("HostConnection"));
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
