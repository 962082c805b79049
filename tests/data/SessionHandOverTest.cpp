#include "data/SessionHandOver.h"
#include "DataModuleFixture.h"
#include "engine/EDatabaseError.h"

namespace {

struct Row {
    const char* name;
    QVariant cValue;
    double nValue;
};

struct HandOverCase {
    const char* why;
    std::vector<Row> rows;
    QString expectedText;
    QStringList survivors; // names left in the table, in n_value order
};

class HandOverTest : public DataModuleTest, public ::testing::WithParamInterface<HandOverCase> { };

TEST_P(HandOverTest, ReadsPrefixedRowsInOrderAndDeletesThem)
{
    for (const Row& row : GetParam().rows)
        host.addSessionRow(QString::fromUtf8(row.name), row.cValue, row.nValue);

    EXPECT_EQ(data::LerParametrosSessao(), GetParam().expectedText);
    EXPECT_EQ(host.sessionNames(), GetParam().survivors);
    EXPECT_TRUE(dataModule.Database1.DataSets().empty()) << "the temporary query must be released";
}

INSTANTIATE_TEST_SUITE_P(Rows, HandOverTest,
    ::testing::Values(
        // n_value, not insertion order, fixes the order of the lines.
        HandOverCase { "order", { { "*BDE*USER NAME", "KORVA", 2 }, { "*BDE*LANGUAGE", "3", 1 } },
            QStringLiteral("LANGUAGE=3\r\nUSER NAME=KORVA\r\n"), {} },
        // A null value still gives its line, ending with the equals sign.
        HandOverCase { "null value", { { "*BDE*DEFAULT COMPANY", QVariant(), 1 } },
            QStringLiteral("DEFAULT COMPANY=\r\n"), {} },
        // Every occurrence of the prefix goes, not only the leading one.
        HandOverCase { "prefix twice", { { "*BDE*SERVER*BDE* NAME", "demo", 1 } },
            QStringLiteral("SERVER NAME=demo\r\n"), {} },
        // Only names that begin with "*BDE*" (case-sensitive) belong to the module.
        HandOverCase { "foreign rows",
            { { "OTHER", "x", 1 }, { "*BDE*LANGUAGE", "2", 2 }, { "*bde*LANGUAGE", "3", 3 },
                { "X*BDE*LANGUAGE", "1", 4 } },
            QStringLiteral("LANGUAGE=2\r\n"),
            { QStringLiteral("OTHER"), QStringLiteral("*bde*LANGUAGE"), QStringLiteral("X*BDE*LANGUAGE") } },
        HandOverCase { "no rows", {}, QString(), {} }),
    [](const auto& info) {
        QString name = QString::fromUtf8(info.param.why);
        return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

TEST_F(DataModuleTest, MissingHandOverTableIsADatabaseErrorAndReleasesTheQuery)
{
    host.exec(QStringLiteral("korva"), QStringLiteral("DROP TABLE KORVA_SESSION"));
    EXPECT_THROW(data::LerParametrosSessao(), db::EDatabaseError);
    EXPECT_TRUE(dataModule.Database1.DataSets().empty());
}

TEST(LinesOfText, SplitsAtAnyLineBreakWithoutATrailingEmptyLine)
{
    EXPECT_EQ(data::linesOfText(QStringLiteral("A=1\r\nB=\r\n")), (QStringList { "A=1", "B=" }));
    EXPECT_EQ(data::linesOfText(QStringLiteral("A=1\nB=2")), (QStringList { "A=1", "B=2" }));
    EXPECT_TRUE(data::linesOfText(QString()).isEmpty());
}

} // namespace
