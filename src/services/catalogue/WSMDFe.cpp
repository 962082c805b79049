// The WSMDFe binding unit: its service interfaces with their operations, and its message
// types in declaration order. Generated once from the service contracts; edit as data.
#include "services/catalogue/Units.h"

namespace services::catalogue {

namespace {

// Each row is a name, a parameter text and a result text; describeInterfaces splits the parameter
// text into "name:Type" words. Rows with nullptr for both, such as BuscarMDFesPorPeriodo, have an
// unknown signature and result. Under TransportManagement they still get a method entry announcing
// "<op>Result" and a result parameter. Names absent from types below, such as Integer, string and
// TXSDateTime, must be accepted by builtinKind or describeUnit throws. tipoDocumentoRetorno
// resolves to the TipoDocumentoRetorno enumeration and is registered with its namespace and flags
// 0; mdfeManual resolves to the class MDFeManual2 and is registered Nillable.
const OperationRow IMDFeOperations[] = {
    {"BuscarMDFes",
     "protocoloIntegracaoCarga:Integer tipoDocumentoRetorno:TipoDocumentoRetorno "
     "inicio:Integer limite:Integer",
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFesPorCarga",
     "protocoloIntegracaoCarga:Integer tipoDocumentoRetorno:TipoDocumentoRetorno "
     "inicio:Integer limite:Integer",
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {"BuscarMDFesPorPeriodo",
     nullptr,
     nullptr},
    {"BuscarMDFePorProtocolo",
     nullptr,
     nullptr},
    {"SolicitarEncerramentoMDFePorChaveCTe",
     nullptr,
     nullptr},
    {"EnviarArquivoXMLMDFe",
     nullptr,
     nullptr},
    {"ConsultaStatusMDFePorChaveCTe",
     nullptr,
     nullptr},
    {"SolicitarEmissaoMDFe",
     "mdfeManual:MDFeManual2",
     "RetornoOfProtocoloMDFeManualUBGeyIFJ2"},
    {"BuscarMDFesPorMDFeManual",
     nullptr,
     nullptr},
    {"EnviarMDFeAquaviario",
     nullptr,
     nullptr},
    {"AtualizarSituacaoMDFeAquaviario",
     "chaveMDFe:string statusMDFe:StatusMDFe protocolo:string dataEvento:TXSDateTime "
     "mensagemRetornoSefaz:string motivo:string",
     "RetornoOfboolean2"},
};

// The namespace and the SOAP action pass through expandNamespace before RegisterInterface and
// RegisterDefaultSOAPAction receive them; the encoding goes in as written. Style::Document makes
// registerUnit also register InvokeOption::ioDocument for IMDFe. The operations are described, and
// later registered, in the order of IMDFeOperations.
const InterfaceRow interfaces[] = {
    {"IMDFe", "S:", "utf-8", "S:IMDFe/%operationName%", Style::Document, IMDFeOperations},
};

// Rows give kind, class name, XML name, namespace and detail; every class name must be unique here
// or describeUnit throws. Each class row is paired with an Element row: a class "X2" with XML name
// "X", and an element "X" whose detail names "X2", which becomes its base. A detail may name a
// type declared further down, as Pessoa2 does with DadosBancarios2 and Proprietario2 with
// Empresa2, because members are resolved only after every row is indexed. A null class detail, as
// for MDFe2, leaves membersKnown false; a null enumeration detail leaves no values.
const TypeRow types[] = {
    {RowKind::Enumeration, "TipoDocumentoRetorno", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "Nenhum PDF XML Todos"},
    {RowKind::Class, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "D:SGT.WebService",
     "CodigoMensagem:Integer:1 DataRetorno:string:5 Mensagem:string:5 "
     "Objeto:PaginacaoOfMDFeUBGeyIFJ2:5 Status:Boolean:1"},
    {RowKind::Element, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", nullptr, "D:SGT.WebService",
     "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2"},
    {RowKind::Class, "PaginacaoOfMDFeUBGeyIFJ2", "PaginacaoOfMDFeUBGeyIFJ", "D:SGT.WebService",
     "Itens:ArrayOfMDFe:5 NumeroTotalDeRegistro:Integer:1"},
    {RowKind::Element, "PaginacaoOfMDFeUBGeyIFJ", nullptr, "D:SGT.WebService",
     "PaginacaoOfMDFeUBGeyIFJ2"},
    {RowKind::Array, "ArrayOfMDFe", nullptr, "D:Dominio.ObjetosDeValor.WebService.MDFe",
     "MDFe2"},
    {RowKind::Class, "MDFe2", "MDFe", "D:Dominio.ObjetosDeValor.WebService.MDFe",
     nullptr},
    {RowKind::Element, "MDFe", nullptr, "D:Dominio.ObjetosDeValor.WebService.MDFe",
     "MDFe2"},
    {RowKind::Class, "MDFeManual2", "MDFeManual", "D:Dominio.ObjetosDeValor.WebService.MDFe",
     nullptr},
    {RowKind::Element, "MDFeManual", nullptr, "D:Dominio.ObjetosDeValor.WebService.MDFe",
     "MDFeManual2"},
    {RowKind::Class, "RetornoOfProtocoloMDFeManualUBGeyIFJ2", "RetornoOfProtocoloMDFeManualUBGeyIFJ", "D:SGT.WebService",
     "CodigoMensagem:Integer:1 DataRetorno:string:5 Mensagem:string:5 "
     "Objeto:ProtocoloMDFeManual2:5 Status:Boolean:1"},
    {RowKind::Element, "RetornoOfProtocoloMDFeManualUBGeyIFJ", nullptr, "D:SGT.WebService",
     "RetornoOfProtocoloMDFeManualUBGeyIFJ2"},
    {RowKind::Class, "ProtocoloMDFeManual2", "ProtocoloMDFeManual", "D:Dominio.ObjetosDeValor.WebService.MDFe",
     nullptr},
    {RowKind::Element, "ProtocoloMDFeManual", nullptr, "D:Dominio.ObjetosDeValor.WebService.MDFe",
     "ProtocoloMDFeManual2"},
    {RowKind::Enumeration, "StatusMDFe", nullptr, "D:Dominio.Enumeradores",
     "Todos EmDigitacao Pendente Enviado Autorizado EmEncerramento Encerrado EmCancelamento "
     "Cancelado Rejeicao EmitidoContingencia AguardandoCompraValePedagio "
     "EventoInclusaoMotoristaEnviado"},
    {RowKind::Class, "RetornoOfboolean2", "RetornoOfboolean", "D:SGT.WebService",
     "CodigoMensagem:Integer:1 DataRetorno:string:5 Mensagem:string:5 Objeto:Boolean:1 "
     "Status:Boolean:1"},
    {RowKind::Element, "RetornoOfboolean", nullptr, "D:SGT.WebService",
     "RetornoOfboolean2"},
    {RowKind::Class, "Pessoa2", "Pessoa", "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "AdicionarComoOutroEndereco:Boolean:1 AtualizarEnderecoPessoa:Boolean:1 CNAE:string:5 "
     "CPFCNPJ:string:5 Cliente:Boolean:1 ClienteExterior:Boolean:1 Codigo:string:5 "
     "CodigoAtividade:Integer:1 CodigoCategoria:string:5 CodigoDocumento:string:5 "
     "CodigoDocumentoFornecedor:string:5 CodigoIntegracao:string:5 "
     "DadosBancarios:DadosBancarios2:5 Email:string:5 EmailFatura:string:5 "
     "Endereco:Endereco2:5 ExigeAgendamento:Boolean:5 ExigirNumeroControleCliente:Boolean:1 "
     "ExigirNumeroNumeroReferenciaCliente:Boolean:1 Fornecedor:Boolean:1 GerarCIOT:Boolean:5 "
     "GrupoPessoa:GrupoPessoa2:5 IM:string:5 InativarCliente:Boolean:1 "
     "IndicadorIE:IndicadorIE:5 MesoRegiao:MesoRegiao2:5 "
     "NaoEObrigatorioInformarNfeNaColeta:Boolean:5 NaoEnviarParaDocsys:Boolean:1 "
     "NaoExigePreenchimentoDeChecklistEntrega:Boolean:5 NomeFantasia:string:5 "
     "NumeroCUITRUIT:string:5 NumeroCartaoCIOT:string:5 Observacao:string:5 "
     "ParametroRateioFormulaExclusivo:ParametroRateioFormula:1 RGIE:string:5 RNTRC:string:5 "
     "RaioEmMetros:Integer:1 RazaoSocial:string:5 RegimeTributario:RegimeTributario:1 "
     "TipoEmissaoCTeDocumentosExclusivo:TipoEmissaoCTeDocumentos:1 "
     "TipoFavorecidoCIOT:TipoFavorecidoCIOT:5 TipoPagamentoCIOT:TipoPagamentoCIOT:5 "
     "TipoPessoa:TipoPessoa:1"},
    {RowKind::Element, "Pessoa", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Pessoa2"},
    {RowKind::Class, "DadosBancarios2", "DadosBancarios", "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     nullptr},
    {RowKind::Element, "DadosBancarios", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "DadosBancarios2"},
    {RowKind::Class, "Endereco2", "Endereco", "D:Dominio.ObjetosDeValor.Embarcador.Localidade",
     nullptr},
    {RowKind::Element, "Endereco", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Localidade",
     "Endereco2"},
    {RowKind::Class, "GrupoPessoa2", "GrupoPessoa", "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     nullptr},
    {RowKind::Element, "GrupoPessoa", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "GrupoPessoa2"},
    {RowKind::Enumeration, "IndicadorIE", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "ContribuinteICMS ContribuinteIsento NaoContribuinte"},
    {RowKind::Class, "MesoRegiao2", "MesoRegiao", "D:Dominio.ObjetosDeValor.WebService",
     nullptr},
    {RowKind::Element, "MesoRegiao", nullptr, "D:Dominio.ObjetosDeValor.WebService",
     "MesoRegiao2"},
    {RowKind::Enumeration, "ParametroRateioFormula", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     nullptr},
    {RowKind::Enumeration, "RegimeTributario", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "NaoInformado SimplesNacional LucroReal LucroPresumido"},
    {RowKind::Enumeration, "TipoEmissaoCTeDocumentos", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     nullptr},
    {RowKind::Enumeration, "TipoFavorecidoCIOT", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     nullptr},
    {RowKind::Enumeration, "TipoPagamentoCIOT", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     nullptr},
    {RowKind::Enumeration, "TipoPessoa", nullptr, "D:Dominio.Enumeradores",
     "Fisica Juridica"},
    {RowKind::Class, "Proprietario2", "Proprietario", "D:Dominio.ObjetosDeValor.Embarcador.Frota",
     "CIOT:string:5 FornecedorValePedagio:Pessoa2:5 NumeroCompraValePedagio:string:5 "
     "ResponsavelValePedagio:Pessoa2:5 TipoTACVeiculo:TipoProprietarioVeiculo:1 "
     "TransportadorTerceiro:Empresa2:5 ValorValePedagio:TXSDecimal:1"},
    {RowKind::Element, "Proprietario", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Frota",
     "Proprietario2"},
    {RowKind::Enumeration, "TipoProprietarioVeiculo", nullptr, "D:Dominio.Enumeradores",
     nullptr},
    {RowKind::Class, "Empresa2", "Empresa", "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     nullptr},
    {RowKind::Element, "Empresa", nullptr, "D:Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Empresa2"},
    {RowKind::Enumeration, "UnidadeMedida", nullptr, "D:Dominio.Enumeradores",
     "M3 KG TON UN LT MMBTU M3_ST"},
    {RowKind::Class, "RetornoOfMDFeUBGeyIFJ2", "RetornoOfMDFeUBGeyIFJ", "D:SGT.WebService",
     "CodigoMensagem:Integer:1 DataRetorno:string:5 Mensagem:string:5 Objeto:MDFe2:5 "
     "Status:Boolean:1"},
    {RowKind::Element, "RetornoOfMDFeUBGeyIFJ", nullptr, "D:SGT.WebService",
     "RetornoOfMDFeUBGeyIFJ2"},
    {RowKind::Class, "RetornoOfStatusMDFeCgwIm_SdB2", "RetornoOfStatusMDFeCgwIm_SdB", "D:SGT.WebService",
     "CodigoMensagem:Integer:1 DataRetorno:string:5 Mensagem:string:5 Objeto:StatusMDFe:1 "
     "Status:Boolean:1"},
    {RowKind::Element, "RetornoOfStatusMDFeCgwIm_SdB", nullptr, "D:SGT.WebService",
     "RetornoOfStatusMDFeCgwIm_SdB2"},
    {RowKind::Class, "MDFeAquaviario2", "MDFeAquaviario", "D:Dominio.ObjetosDeValor.WebService.MDFe",
     nullptr},
    {RowKind::Element, "MDFeAquaviario", nullptr, "D:Dominio.ObjetosDeValor.WebService.MDFe",
     "MDFeAquaviario2"},
    {RowKind::Class, "CIOT2", "CIOT", "D:Dominio.ObjetosDeValor.MDFe",
     nullptr},
    {RowKind::Element, "CIOT", nullptr, "D:Dominio.ObjetosDeValor.MDFe",
     "CIOT2"},
    {RowKind::Class, "ValePedagio2", "ValePedagio", "D:Dominio.ObjetosDeValor.MDFe",
     nullptr},
    {RowKind::Element, "ValePedagio", nullptr, "D:Dominio.ObjetosDeValor.MDFe",
     "ValePedagio2"},
    {RowKind::Array, "ArrayOfCIOT", nullptr, "D:Dominio.ObjetosDeValor.MDFe",
     "CIOT2"},
    {RowKind::Array, "ArrayOfValePedagio", nullptr, "D:Dominio.ObjetosDeValor.MDFe",
     "ValePedagio2"},
};

} // namespace

// Registration::TransportManagement makes registerUnit add per-operation method and parameter
// entries between the interface and type registrations. "WSMDFe" becomes the unit name of every
// TypeInfo and InterfaceInfo and names the unit in describeUnit's errors. Types register in table
// order. The PaginacaoOfMDFeUBGeyIFJ2 class therefore gets the item name "MDFe" for Itens right
// after its own RegisterXSClass call; that name is ArrayOfMDFe without "ArrayOf".
const UnitRow WSMDFe{"WSMDFe", interfaces, types, Registration::TransportManagement};

} // namespace services::catalogue
