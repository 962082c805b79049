// The U_RoterizacaoVisilogWS binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

const OperationRow VisiLog_Rotas_PRO_WSSoapOperations[] = {
    {"getRotas",
     "SeacAut:string Lote:string status:string codRota:string date:string",
     "string"},
    {"deletePedidosLote",
     "SeacAut:string Lote:string Justificativa:string",
     "string"},
    {"getRotasPer",
     "SeacAut:string Lote:string status:string codRota:string dateI:string dateF:string",
     "string"},
};

const InterfaceRow U_RoterizacaoVisilogWSInterfaces[] = {
    {"VisiLog_Rotas_PRO_WSSoap", "S:", "utf-8", "S:%operationName%", Style::Document, VisiLog_Rotas_PRO_WSSoapOperations},
};

} // namespace

const UnitRow U_RoterizacaoVisilogWS{"U_RoterizacaoVisilogWS", U_RoterizacaoVisilogWSInterfaces, {}, Registration::InterfacesOnly};

} // namespace services::catalogue
