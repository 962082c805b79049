// Member lists of the records that several transport units declare alike, each in its own
// unit and namespace: one text here, so the units cannot drift apart.
#pragma once

namespace services::catalogue {

// Entries are space-separated "name:Type:flags" triples. Adjacent literals are joined with nothing
// between them, so each piece must end with a space; without it, two entries would fuse into one
// malformed token. Types such as Endereco2, DadosBancarios2 or GrupoPessoa2 must also be declared
// by every unit that uses this list. Being an inline constexpr variable, the text has one
// definition across all translation units.
inline constexpr const char* kPessoa2Members =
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
    "TipoPessoa:TipoPessoa:1";

// Refers to Pessoa2 and Empresa2, so a unit using this list must declare those classes too;
// Pessoa2's members then come from the list above.
inline constexpr const char* kProprietario2Members =
    "CIOT:string:5 FornecedorValePedagio:Pessoa2:5 NumeroCompraValePedagio:string:5 "
    "ResponsavelValePedagio:Pessoa2:5 TipoTACVeiculo:TipoProprietarioVeiculo:1 "
    "TransportadorTerceiro:Empresa2:5 ValorValePedagio:TXSDecimal:1";

} // namespace services::catalogue
