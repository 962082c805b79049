#pragma once
// The checks the price-table window makes before a report, shared with the command line: the
// warehouse that stock needs, the warehouse that must belong to the company, and the family code
// that goes into statement text only as a whole number. Messages are the window's own: the
// window shows them in Portuguese (`[0]`), the command line in the message language.

#include "core/MessageLanguage.h"
#include "pricetable/PriceTableFilters.h"

#include <QVariant>
#include <stdexcept>

namespace reports {

inline constexpr core::LanguageTexts kMsgAlmoxarifadoObrigatorio { "É Necessário informar o Almoxarifado!",
    "¡Es necesario indicar el almacén!", "The warehouse is required!" };
inline constexpr core::LanguageTexts kMsgAlmoxarifadoNaoLocalizado {
    "Almoxarifado não localizado para essa empresa!", "¡Almacén no encontrado para esta empresa!",
    "Warehouse not found for this company!"
};

// Text that should have been a number but is not one.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message);
};

// Stock wanted (either stock option) without a warehouse above 0.
bool faltaAlmoxarifado(const PriceTableFilters& filters);

// The name of warehouse `codigoAlmoxarifado` of company `codigoEmpresa` (the company code as the
// company query gives it); null when the company has no such warehouse.
QVariant nomeAlmoxarifado(const QString& codigoEmpresa, double codigoAlmoxarifado);

// The family code trimmed and read as a whole number, in decimal digits. Throws ConversionError
// ("'x' is not a valid integer value") for anything else.
QString codigoFamiliaInteiro(const QString& text);

} // namespace reports
