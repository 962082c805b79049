// The WSIntegracaoSafeTrace binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

const OperationRow LeitorCarnesWSOperations[] = {
    {"xml",
     "xml:WideString codigoEmpresa:WideString senha:WideString",
     "WideString"},
};

const InterfaceRow WSIntegracaoSafeTraceInterfaces[] = {
    {"LeitorCarnesWS", "T:", "UTF-8", "", Style::Document, LeitorCarnesWSOperations},
};

} // namespace

const UnitRow WSIntegracaoSafeTrace{"WSIntegracaoSafeTrace", WSIntegracaoSafeTraceInterfaces, {}, Registration::InterfacesOnly};

} // namespace services::catalogue
