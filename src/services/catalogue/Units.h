#pragma once
// The twelve binding units of the catalogue, and their registration order.

#include "services/catalogue/Rows.h"

#include <array>

namespace services::catalogue {

extern const UnitRow WSIntegracaoRavex;
extern const UnitRow WSIntegracaoSafeTrace;
extern const UnitRow WS_CEP;
extern const UnitRow WSCargas;
extern const UnitRow WSNFe;
extern const UnitRow WSCTe;
extern const UnitRow WSMDFe;
extern const UnitRow InvoiceCareServices1;
extern const UnitRow WS_MDE;
extern const UnitRow U_RoterizacaoVisilogWS;
extern const UnitRow WS_PamCard;
extern const UnitRow U_AverbacaoSeguroATM;

// The units in registration order.
std::array<const UnitRow*, 12> units();

} // namespace services::catalogue
