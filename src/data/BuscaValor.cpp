#include "data/SharedRoutines.h"

#include "engine/TQuery.h"
#include <QLocale>

namespace data {

namespace {

    // The key as text, as the parameter "1" receives it: numbers in their shortest exact form
    // with a point, which the database reads back as the same number; null as "" (binds NULL).
    QString keyText(const QVariant& key)
    {
        if (key.isNull())
            return {};
        if (key.typeId() == QMetaType::Double || key.typeId() == QMetaType::Float)
            return QString::number(key.toDouble(), 'g', QLocale::FloatingPointShortest);
        return key.toString();
    }

} // namespace

QStringList buscaValorSql(
    const QString& tabela, const QString& coluna, const QString& colunaChave, const QString& condicao)
{
    QStringList lines { QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela
        + QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :1") };
    if (!condicao.isEmpty())
        lines.append(QStringLiteral("AND (") + condicao + QLatin1Char(')'));
    return lines;
}

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
    const QString& condicao, const QVariant& chave)
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSQL(buscaValorSql(tabela, coluna, colunaChave, condicao));
    query.ParamByName(QStringLiteral("1")).setAsString(keyText(chave));
    query.Open();
    if (query.IsEmpty())
        return {};
    return query.Fields(0).Value();
}

} // namespace data
