/*
 * Checks and lookups for the price-table filters. A family code typed as text is reduced to a
 * plain integer text, or a ConversionError is thrown.
 */
#include "pricetable/PriceTableChecks.h"

#include "data/SharedRoutines.h"

namespace reports {

ConversionError::ConversionError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

bool faltaAlmoxarifado(const PriceTableFilters& filters)
{
    // A code of 0 or below counts as no warehouse chosen.
    return filters.stockWanted() && filters.codigoAlmoxarifado <= 0;
}

QVariant nomeAlmoxarifado(const QString& codigoEmpresa, double codigoAlmoxarifado)
{
    return data::BuscaValor(QStringLiteral("korva_mat.v_almoxarifado"), QStringLiteral("nome"),
        QStringLiteral("codigo_almoxarifado"), QStringLiteral("codigo_empresa = ") + codigoEmpresa,
        codigoAlmoxarifado);
}

QString codigoFamiliaInteiro(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // Example: " 007 " gives "7". "7a", an empty text or a value beyond the 64-bit range fails and
    // throws.
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(trimmed));
    return QString::number(value);
}

} // namespace reports
