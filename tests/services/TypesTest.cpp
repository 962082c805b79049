// The registered message types: class pairs, shared XML names, the telling records.
#include "CatalogueFixture.h"

#include "services/ElementFlags.h"
#include "services/catalogue/Namespaces.h"

#include <gtest/gtest.h>

using namespace services;
using services::test::registered;

namespace {

// Looks the class up by unit and class name in the shared registry. When it is missing, throws
// std::logic_error naming both, so a wrong name ends that test with a reported exception instead
// of dereferencing null.
const TypeRegistration& reg(const char* unit, const char* className)
{
    const TypeRegistration* r = registered().types.byClassName(QLatin1String(unit), QLatin1String(className));
    if (!r)
        throw std::logic_error(std::string("not registered: ") + unit + "." + className);
    return *r;
}

// One row: a unit, the base class and the element class that must share one XML type, the expected
// XML name, and the namespace in the short form that catalogue::expandNamespace takes.
struct PairCase {
    const char* unit;
    const char* base;
    const char* element;
    const char* xmlName;
    const char* nameSpace;
};

TEST(Types, TheTwoClassesOfAPairResolveToOneXmlType)
{
    // The element class is not always the unsuffixed name. In the Pedido rows, Pedido6 pairs with
    // Pedido2, Pedido7 with Pedido3 and so on; all of them share the XML name Pedido and differ
    // only by namespace.
    const PairCase cases[] = {
        {"WSCargas", "Proprietario2", "Proprietario", "Proprietario", "D:Dominio.ObjetosDeValor.Embarcador.Frota"},
        {"WSNFe", "Proprietario2", "Proprietario", "Proprietario", "D:Dominio.ObjetosDeValor.Embarcador.Frota"},
        {"WSCTe", "Proprietario2", "Proprietario", "Proprietario", "D:Dominio.ObjetosDeValor.Embarcador.Frota"},
        {"WSMDFe", "Proprietario2", "Proprietario", "Proprietario", "D:Dominio.ObjetosDeValor.Embarcador.Frota"},
        {"WSMDFe", "Pessoa2", "Pessoa", "Pessoa", "D:Dominio.ObjetosDeValor.Embarcador.Pessoas"},
        {"WSCargas", "Pedido5", "Pedido", "Pedido", "D:Dominio.ObjetosDeValor.WebService.Rest.Talmora"},
        {"WSCargas", "Pedido6", "Pedido2", "Pedido", "D:Dominio.ObjetosDeValor.WebService.Carga.Resumo"},
        {"WSCargas", "Pedido7", "Pedido3", "Pedido", "D:Dominio.ObjetosDeValor.WebService.Carga"},
        {"WSCargas", "Pedido8", "Pedido4", "Pedido", "D:Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"},
        {"WSCTe", "CTe3", "CTe", "CTe", "D:Dominio.ObjetosDeValor.Embarcador.CTe"},
        {"WSIntegracaoRavex", "Retorno2", "Retorno", "Retorno", "R:"},
        {"WSIntegracaoRavex", "StatusVeiculo2", "StatusVeiculo", "StatusVeiculo", "R:"},
    };
    for (const PairCase& c : cases) {
        // Labels every failure inside this iteration with unit.base, because the loop body alone
        // cannot tell which row failed.
        SCOPED_TRACE(std::string(c.unit) + "." + c.base);
        const TypeRegistration& base = reg(c.unit, c.base);
        const TypeRegistration& element = reg(c.unit, c.element);
        EXPECT_EQ(base.xmlName(), QLatin1String(c.xmlName));
        EXPECT_EQ(element.xmlName(), QLatin1String(c.xmlName));
        EXPECT_EQ(base.nameSpace, catalogue::expandNamespace(c.nameSpace));
        EXPECT_EQ(element.nameSpace, base.nameSpace);
        // The external name is given only where it differs from the class name.
        EXPECT_EQ(base.externalName, QLatin1String(c.xmlName));
        // Worked cases: for Proprietario2 and Proprietario the element class name equals the XML
        // name, so the expected external name is empty. For Pedido6 and Pedido2 they differ, so
        // the element class must carry "Pedido".
        EXPECT_EQ(element.externalName, QString(c.element == QLatin1String(c.xmlName) ? "" : c.xmlName));
        // The element class derives directly from the base class and declares no members of its
        // own, so every member it has comes from the base.
        EXPECT_EQ(element.type->base, base.type);
        EXPECT_TRUE(element.type->ownMembers.empty());
        // Within the unit, the XML type has exactly these two classes.
        int inUnit = 0;
        // The same XML type can be registered from several units (Proprietario appears in four
        // rows), so registrations are counted only when their type belongs to this row's unit. The
        // bool comparison adds 0 or 1.
        for (const TypeRegistration* r : registered().types.byXmlType(base.nameSpace, base.xmlName()))
            inUnit += r->type->unit == QLatin1String(c.unit);
        EXPECT_EQ(inUnit, 2);
    }
}

TEST(Types, UnidadeMedida2AndUnidadeMedidaAreOneXmlEnumeration)
{
    // The enumeration is the suffixed class in WSCargas and WSCTe but the unsuffixed one in WSNFe.
    // All three must still resolve to one XML name and namespace.
    const TypeRegistration& cargas = reg("WSCargas", "UnidadeMedida2");
    const TypeRegistration& nfe = reg("WSNFe", "UnidadeMedida");
    EXPECT_EQ(cargas.type->kind, TypeKind::Enumeration);
    EXPECT_EQ(cargas.xmlName(), QStringLiteral("UnidadeMedida"));
    EXPECT_EQ(cargas.externalName, QStringLiteral("UnidadeMedida"));
    EXPECT_EQ(nfe.xmlName(), cargas.xmlName());
    EXPECT_EQ(nfe.nameSpace, cargas.nameSpace);
    EXPECT_EQ(reg("WSCTe", "UnidadeMedida2").xmlName(), cargas.xmlName());
    // The values are compared in order, not as a set.
    EXPECT_EQ(cargas.type->values, (QStringList{"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"}));
    // The unsuffixed name in those units is the element class of the complex type.
    EXPECT_EQ(reg("WSCargas", "UnidadeMedida").type->kind, TypeKind::Class);
}

TEST(Types, ArraysOfTheSameXmlNameInOtherNamespacesCarrySuffixes)
{
    const TypeRegistration& pedido2 = reg("WSCargas", "ArrayOfPedido2");
    EXPECT_EQ(pedido2.xmlName(), QStringLiteral("ArrayOfPedido"));
    // The items of ArrayOfPedido2 are a class type with no base. That makes them the base class of
    // a pair, never its element class.
    EXPECT_EQ(pedido2.type->itemType->memberHolder().kind, TypeKind::Class);
    // Arrays of message classes hold base classes.
    EXPECT_EQ(pedido2.type->itemType->base, nullptr);
    EXPECT_EQ(reg("WSIntegracaoRavex", "ArrayOfAnomalia2").xmlName(), QStringLiteral("ArrayOfAnomalia"));
}

// One row: the expected member count and the names of the first and the last member.
struct RecordCase {
    const char* unit;
    const char* className;
    std::size_t members;
    const char* first;
    const char* last;
};

TEST(Types, TellingRecordsCarryTheirMembersInOrderWithTheirFlags)
{
    const RecordCase cases[] = {
        {"WSCargas", "CargaIntegracao2", 269, "AcondicionamentoCarga", "ZonaTransporte"},
        {"WSCTe", "CTe3", 67, "CFOP", "Xml"},
        {"WSCargas", "Pessoa2", 43, "AdicionarComoOutroEndereco", "TipoPessoa"},
        {"WSCargas", "Protocolos4", 6, "Destinatario", "protocoloIntegracaoPedido"},
        {"WSIntegracaoRavex", "Viagem", 32, "Identificador", "InicioPreFrio"},
        {"WS_MDE", "NFeStruct", 14, "chave", "email"},
        {"WS_CEP", "CepStruct", 6, "cod_munic", "bairro"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.className);
        const auto& members = registered().type(c.unit, c.className).members();
        // An ASSERT inside the loop returns from the whole test, so a wrong count also skips the
        // remaining rows and every check below.
        ASSERT_EQ(members.size(), c.members);
        EXPECT_EQ(members.front().name, QLatin1String(c.first));
        EXPECT_EQ(members.back().name, QLatin1String(c.last));
    }
    // Transport-management records are in ordinal order: upper case before lower case.
    for (const char* cls : {"CargaIntegracao2", "Pessoa2", "Protocolos4"}) {
        const auto& members = registered().type("WSCargas", cls).members();
        // Compares UTF-8 bytes, which is an ordinal order: 'Z' (0x5A) sorts before 'p' (0x70), so
        // Protocolos4 can end with "protocoloIntegracaoPedido". Strict less-than also fails on a
        // repeated name.
        for (std::size_t i = 1; i < members.size(); ++i)
            EXPECT_LT(members[i - 1].name.toUtf8(), members[i].name.toUtf8()) << cls;
    }
    const TypeInfo& carga = registered().type("WSCargas", "CargaIntegracao2");
    // Gets a member's flags by the index that memberIndex returns for the name. Flags compare as
    // combined bit values, so Optional alone is not equal to Optional | Nillable.
    const auto flags = [&](const char* name) { return carga.members()[std::size_t(carga.memberIndex(QLatin1String(name)))].flags; };
    EXPECT_EQ(flags("Adicional1"), Optional | Nillable);
    EXPECT_EQ(flags("CFOP"), Optional);
    EXPECT_EQ(flags("ProtocoloCotacao"), Optional);
    EXPECT_EQ(carga.members()[std::size_t(carga.memberIndex(QStringLiteral("ProtocoloCotacao")))].kind, ValueKind::Int64);
    // Envelopes: CodigoMensagem, DataRetorno, Mensagem, Objeto, Status.
    const auto& envelope = registered().type("WSCargas", "RetornoOfProtocolosVQbIXuKl2").members();
    // Five members in the order listed above, so index 3 is Objeto.
    ASSERT_EQ(envelope.size(), 5u);
    EXPECT_EQ(envelope[3].name, QStringLiteral("Objeto"));
    EXPECT_EQ(envelope[3].type, &registered().type("WSCargas", "Protocolos4"));
    EXPECT_EQ(envelope[3].flags, Optional | Nillable);
    // When the envelope's fourth member holds a boolean, it is Optional without Nillable, unlike
    // the object payload of the Protocolos4 envelope.
    EXPECT_EQ(registered().type("WSCargas", "RetornoOfboolean2").members()[3].flags, Optional);
    // Booking keeps its schema order.
    QStringList booking;
    // Booking2 is not in ordinal order ("ModeOfTransport" follows "Reference"), so it is checked
    // against an explicit list instead of the sorting loop above.
    for (const auto& m : registered().type("WSCargas", "Booking2").members())
        booking << m.name;
    EXPECT_EQ(booking, (QStringList{"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                                    "TypeOfTransport", "Status", "Portage", "Container"}));
}

TEST(Types, UnitsWithoutMessageTypesRegisterNone)
{
    for (const char* unit : {"WSIntegracaoSafeTrace", "U_RoterizacaoVisilogWS", "U_AverbacaoSeguroATM"})
        EXPECT_TRUE(registered().catalogue.unit(QLatin1String(unit))->types.empty()) << unit;
    const TypeRegistration& text = reg("InvoiceCareServices1", "ObterDadosNFeResult");
    // A registered type can be plain text rather than a class, and it is still placed in a
    // namespace.
    EXPECT_EQ(text.type->kind, TypeKind::Text);
    EXPECT_EQ(text.nameSpace, catalogue::expandNamespace("S:"));
}

} // namespace
