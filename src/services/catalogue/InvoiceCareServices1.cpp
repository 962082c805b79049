// The InvoiceCareServices1 binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

const OperationRow InvoiceCareServicesSoapOperations[] = {
    {"ObterDadosNFe",
     "userName:WideString Password:WideString chaveNFe:WideString",
     "ObterDadosNFeResult"},
    {"ObterListagemNFe",
     "userName:WideString Password:WideString tipoNfe:Integer PeriodoMesAno:WideString",
     "ObterListagemNFeResult"},
};

const InterfaceRow InvoiceCareServices1Interfaces[] = {
    {"InvoiceCareServicesSoap", "S:", "utf-8", "S:%operationName%", Style::Document, InvoiceCareServicesSoapOperations},
};

const TypeRow InvoiceCareServices1Types[] = {
    {RowKind::Text, "ObterDadosNFeResult", nullptr, "S:",
     "WideString"},
    {RowKind::Text, "ObterListagemNFeResult", nullptr, "S:",
     "WideString"},
};

} // namespace

const UnitRow InvoiceCareServices1{"InvoiceCareServices1", InvoiceCareServices1Interfaces, InvoiceCareServices1Types, Registration::InterfacesOnly};

} // namespace services::catalogue
