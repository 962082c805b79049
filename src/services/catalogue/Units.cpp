/*
 * Lists the twelve unit tables in the order their units are registered, as pointers to the tables
 * each unit's file defines.
 */
#include "services/catalogue/Units.h"

namespace services::catalogue {

std::array<const UnitRow*, 12> units()
{
    return {&WSIntegracaoRavex, &WSIntegracaoSafeTrace, &WS_CEP,     &WSCargas,
            &WSNFe,             &WSCTe,                 &WSMDFe,     &InvoiceCareServices1,
            &WS_MDE,            &U_RoterizacaoVisilogWS, &WS_PamCard, &U_AverbacaoSeguroATM};
}

} // namespace services::catalogue
