// The WS_MDE binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

// Names outside WS_MDETypes, such as WideString, Variant, Integer and Byte, must be accepted by
// builtinKind or describeUnit throws. XmlArmazenado's Byte result then leaves resultType null, and
// ConsultaNotasDestinadas resolves to the NFeStructArray row.
const OperationRow IZQVOperations[] = {
    {"AS_ApplyUpdates",
     "ProviderName:WideString Delta:Variant MaxErrors:Integer OwnerData:Variant "
     "ErrorCount:Integer",
     "Variant"},
    {"AS_GetRecords",
     "ProviderName:WideString Count:Integer Options:Integer CommandText:WideString "
     "Params:Variant OwnerData:Variant RecsOut:Integer",
     "Variant"},
    {"AS_DataRequest",
     "ProviderName:WideString Data:Variant",
     "Variant"},
    {"AS_GetProviderNames",
     "",
     "Variant"},
    {"AS_GetParams",
     "ProviderName:WideString OwnerData:Variant",
     "Variant"},
    {"AS_RowRequest",
     "ProviderName:WideString Row:Variant RequestType:Integer OwnerData:Variant",
     "Variant"},
    {"AS_Execute",
     "ProviderName:WideString CommandText:WideString Params:Variant OwnerData:Variant",
     ""},
    {"XmlArmazenado",
     "grupo:WideString chave:WideString",
     "Byte"},
    {"ConsultaNotasDestinadas",
     "grupo:WideString cnpj:WideString datainicial:WideString datafinal:WideString "
     "limit:Integer customwhere:WideString",
     "NFeStructArray"},
};

// An Rpc-style interface, so no ioDocument option; its namespace and %operationName% action text
// both pass through expandNamespace.
const InterfaceRow WS_MDEInterfaces[] = {
    {"IZQV", "urn:U_ZQV-IZQV", "utf-8", "urn:U_ZQV-IZQV#%operationName%", Style::Rpc, IZQVOperations},
};

// Every member here carries flags 0, and nnf, codnf and eventos are Integer among WideString
// members.
const TypeRow WS_MDETypes[] = {
    {RowKind::Class, "NFeStruct", nullptr, "urn:U_ZQV",
     "chave:WideString:0 situacao:WideString:0 serie:WideString:0 dtautorizacao:WideString:0 "
     "dtemissao:WideString:0 dtcancelamento:WideString:0 docdestinatario:WideString:0 "
     "nomedestinatario:WideString:0 cnpj:WideString:0 nnf:Integer:0 codnf:Integer:0 "
     "xmldestinatario:WideString:0 eventos:Integer:0 email:WideString:0"},
    {RowKind::Array, "NFeStructArray", nullptr, "urn:U_ZQV",
     "NFeStruct"},
};

} // namespace

// InterfacesOnly: the operations are described but get no method or parameter entries; only the
// interface and the two types are registered.
const UnitRow WS_MDE{"WS_MDE", WS_MDEInterfaces, WS_MDETypes, Registration::InterfacesOnly};

} // namespace services::catalogue
