// The U_AverbacaoSeguroATM binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

// Operations in the order the port type lists them. Each one takes only WideString parameters and
// returns WideString. Because the unit registers interfaces only, these parameter names are also
// the wire names, so renaming one changes the messages exchanged with the service.
const OperationRow ATMWebSvrPortTypeOperations[] = {
    {"averbaCTe",
     "usuario:WideString senha:WideString codatm:WideString xmlCTe:WideString",
     "WideString"},
    {"averbaCTe20",
     "usuario:WideString senha:WideString codatm:WideString xmlCTe:WideString",
     "WideString"},
    {"averbaNFe",
     "usuario:WideString senha:WideString codatm:WideString xmlNFe:WideString",
     "WideString"},
    {"averbaNFe20",
     "usuario:WideString senha:WideString codatm:WideString xmlNFe:WideString",
     "WideString"},
    {"listaErros",
     "usuario:WideString senha:WideString codatm:WideString",
     "WideString"},
    {"AddBackMail",
     "usuario:WideString senha:WideString codatm:WideString aplicacao:WideString "
     "assunto:WideString remetentes:WideString destinatarios:WideString corpo:WideString "
     "chave:WideString chaveresp:WideString",
     "WideString"},
    {"averbaATM",
     "usuario:WideString senha:WideString codatm:WideString Serie:WideString Numero:WideString "
     "UFOrigem:WideString UFDestino:WideString Urbano:WideString TipoMercadoria:WideString "
     "ValorMercadoria:WideString Placa:WideString CodigoLiberacao:WideString "
     "CPFMotorista:WideString CNPJEmissor:WideString OCD:WideString IC:WideString "
     "RI:WideString TranspProprio:WideString DataEmissao:WideString TipoDocto:WideString "
     "TipoTransporte:WideString TipoMovimento:WideString TaxaRCFDC:WideString "
     "PercursoComplementar:WideString PercursoComplementarTransporte:WideString "
     "PercursoComplementarUFOrigem:WideString PercursoComplementarUFDestino:WideString "
     "RGMotorista:WideString Ramo:WideString Filial:WideString Rastreado:WideString "
     "Escolta:WideString Observacoes:WideString ValorContainner:WideString "
     "ValorAcessorios:WideString MeiosProprios:WideString DataEmbarque:WideString "
     "ValorFrete:WideString ValorDespesas:WideString ValorImpostos:WideString "
     "ValorLucrosEsperados:WideString ValorAvarias:WideString CodigoDaMercadoria:WideString "
     "HoraEmbarque:WideString CEPOrigem:WideString CEPDestino:WideString CNPJDDR:WideString "
     "MercadoriaNova:WideString TipoDeViagem:WideString",
     "WideString"},
};

// The namespace is a full URN rather than a letter prefix, so expandNamespace leaves it unchanged.
// The action template yields, for example, "urn:ATMWebSvr#averbaCTe" for averbaCTe. This interface
// uses rpc style with ISO-8859-1 encoding, where the other units shown use document style and
// utf-8.
const InterfaceRow U_AverbacaoSeguroATMInterfaces[] = {
    {"ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", Style::Rpc, ATMWebSvrPortTypeOperations},
};

} // namespace

// The empty type list means the unit declares no message types of its own; every parameter and
// result is a built-in text type.
const UnitRow U_AverbacaoSeguroATM{"U_AverbacaoSeguroATM", U_AverbacaoSeguroATMInterfaces, {}, Registration::InterfacesOnly};

} // namespace services::catalogue
