// The WS_CEP binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

// AS_GetProviderNames has an empty, not null, parameter text, so its signature is known and has no
// parameters. AS_Execute's empty result marks a known result of nothing, and only a non-empty
// result is resolved.
const OperationRow IZQVCepOperations[] = {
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
    {"ConsultaCep",
     "pHashAut:WideString cep:WideString pInfo:WideString",
     "CepStructArray"},
    {"ConsultaEndereco",
     "pHashAut:WideString endereco:WideString bairro:WideString nome_munic:WideString "
     "uf:WideString limit:Integer pInfo:WideString",
     "CepStructArray"},
};

// Style::Rpc, so registerUnit adds no ioDocument option for IZQVCep.
const InterfaceRow WS_CEPInterfaces[] = {
    {"IZQVCep", "urn:U_ZQV-IZQVCep", "utf-8", "urn:U_ZQV-IZQVCep#%operationName%", Style::Rpc, IZQVCepOperations},
};

// CepStructArray does not begin with "ArrayOf", so any default item name for it comes from its
// item type, CepStruct, which has no XML name.
const TypeRow WS_CEPTypes[] = {
    {RowKind::Class, "CepStruct", nullptr, "urn:ActionWebService",
     "cod_munic:WideString:0 cep:WideString:0 endereco:WideString:0 uf:WideString:0 "
     "nome_munic:WideString:0 bairro:WideString:0"},
    {RowKind::Array, "CepStructArray", nullptr, "urn:ActionWebService",
     "CepStruct"},
};

} // namespace

// With InterfacesOnly, registerUnit registers the interface and the two types but no operation or
// parameter entries.
const UnitRow WS_CEP{"WS_CEP", WS_CEPInterfaces, WS_CEPTypes, Registration::InterfacesOnly};

} // namespace services::catalogue
