#include "pricetable/PriceTableChecks.h"
#include "DemoHost.h"

#include <gtest/gtest.h>

using namespace reports;

TEST(PriceTableChecks, StockNeedsAWarehouseAboveZero)
{
    struct Case {
        bool exibir, listar;
        double almoxarifado;
        bool falta;
    } cases[] = {
        { false, false, 0, false }, // no stock wanted: the warehouse does not matter
        { true, false, 0, true },
        { false, true, 0, true }, // the stock-only filter needs it as much as the column
        { true, true, -4, true }, // "0 or less"
        { true, false, 11, false },
        { false, true, 11, false },
    };
    for (const Case& c : cases) {
        PriceTableFilters f;
        f.exibirEstoque = c.exibir;
        f.listarItensComEstoque = c.listar;
        f.codigoAlmoxarifado = c.almoxarifado;
        EXPECT_EQ(faltaAlmoxarifado(f), c.falta) << c.exibir << c.listar << c.almoxarifado;
    }
}

TEST(PriceTableChecks, FamilyCodeGoesIntoStatementsAsWholeNumber)
{
    EXPECT_EQ(codigoFamiliaInteiro(QStringLiteral(" 3 ")), QStringLiteral("3"));
    EXPECT_EQ(codigoFamiliaInteiro(QStringLiteral("003")), QStringLiteral("3"));
    EXPECT_EQ(codigoFamiliaInteiro(QStringLiteral("-2")), QStringLiteral("-2"));
    // Anything that is not a whole number (text, decimals, an injected condition) is refused.
    for (const char* bad : { "", "abc", "3.5", "3 or 1=1", "1e3" }) {
        try {
            codigoFamiliaInteiro(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a valid integer value"), std::string::npos);
        }
    }
}

TEST(PriceTableChecks, WarehouseMustBelongToTheCompany)
{
    DemoHost host;
    EXPECT_EQ(nomeAlmoxarifado(QStringLiteral("1"), 11).toString(), QStringLiteral("Almoxarifado Central"));
    EXPECT_TRUE(nomeAlmoxarifado(QStringLiteral("1"), 21).isNull()); // company 2's warehouse
    EXPECT_TRUE(nomeAlmoxarifado(QStringLiteral("2"), 999).isNull());
}
