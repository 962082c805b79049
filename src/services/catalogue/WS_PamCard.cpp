// The WS_PamCard binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

const OperationRow WSTransacionalOperations[] = {
    {"execute",
     "arg0:requestTO",
     "responseTO"},
};

const InterfaceRow WS_PamCardInterfaces[] = {
    {"WSTransacional", "P:", "", "", Style::Document, WSTransacionalOperations},
};

const TypeRow WS_PamCardTypes[] = {
    {RowKind::Class, "requestTO", nullptr, "P:",
     "context:string:9 fields:responseTO:15:fields"},
    {RowKind::Class, "fieldTO", nullptr, "P:",
     "key:string:9 value:string:9"},
    {RowKind::Array, "responseTO", nullptr, "P:",
     "fieldTO"},
};

} // namespace

const UnitRow WS_PamCard{"WS_PamCard", WS_PamCardInterfaces, WS_PamCardTypes, Registration::ExecuteEnvelope};

} // namespace services::catalogue
