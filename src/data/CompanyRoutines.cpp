// Company routines: NomeEmpresa, LogotipoEmpresa, EmpresaAtual.
#include "data/SharedRoutines.h"
#include "data/DatabaseName.h"

#include "engine/TQuery.h"

#include <QtDebug>

namespace data {

// Returns the uppercased legal name of the company whose code is codigoEmpresa.
QString NomeEmpresa(double codigoEmpresa)
{
    // A code of zero or below stands for all companies and returns "<Todas>" without querying.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::TQuery query;
    query.setDatabaseName(QLatin1String(kDatabaseName));
    query.addSQL(
        QStringLiteral("select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    query.ParamByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    query.Open();
    return query.FieldByName(QStringLiteral("NOME")).AsString().toUpper();
}

// Returns the logo of the session's current company, which the SQL picks through the database
// package's GET_EMPRESA. An empty result, a null field, or bytes report::Picture cannot decode all
// give nullopt.
std::optional<report::Picture> LogotipoEmpresa()
{
    try {
        db::TQuery query;
        query.setDatabaseName(QLatin1String(kDatabaseName));
        query.addSQL(QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"));
        query.addSQL(QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"));
        query.Open();
        if (query.IsEmpty())
            return std::nullopt;
        const db::TField& logo = query.FieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.IsNull())
            return std::nullopt;
        report::Picture picture = report::Picture::decode(logo.AsBlob());
        if (picture.isNull()) {
            qWarning("The company logo is not a picture this module can read; the report goes without it.");
            return std::nullopt;
        }
        return picture;
    } catch (const std::exception& e) {
        qWarning().noquote() << "The company logo could not be read; the report goes without it:" << e.what();
        return std::nullopt;
    }
}

QVariant EmpresaAtual()
{
    db::TQuery query;
    query.setDatabaseName(QLatin1String(kDatabaseName));
    query.addSQL(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"));
    query.Open();
    // Returns the session's current company number as the database package reports it, narrowed to
    // int for the QVariant.
    return QVariant(static_cast<int>(query.FieldByName(QStringLiteral("EMPRESA")).AsInteger()));
}

} // namespace data
