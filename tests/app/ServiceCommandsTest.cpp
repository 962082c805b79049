// The service-catalogue commands of the built tabela-preco: wsdl and servicos.
#include "CommandRunner.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fourteen interface names in the order servicos prints them; the wsdl test sorts both lists,
// while the servicos test compares them row by row.
const QStringList interfaces { "SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
    "SiviraFullWebServiceHttpPost", "LeitorCarnesWS", "IZQVCep", "ICargas", "INFe", "ICTe", "IMDFe",
    "InvoiceCareServicesSoap", "IZQV", "VisiLog_Rotas_PRO_WSSoap", "WSTransacional", "ATMWebSvrPortType" };

TEST(ServiceCommands, WsdlWritesOneWellFormedFilePerInterface)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("wsdl/novo")); // created when missing
    const CommandResult result = runCommand({ "wsdl", "-o", target });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList expected;
    for (const QString& name : interfaces)
        expected << name + QStringLiteral(".wsdl");
    QStringList written = QDir(target).entryList(QDir::Files);
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
    // One output line per written file, fourteen in all.
    EXPECT_EQ(result.out.count(QLatin1Char('\n')), 14);
    for (const QString& file : expected) {
        // Each file goes through xmllint --noout, run by replacing runCommand's program; exit 0
        // means well-formed XML. This needs xmllint on PATH.
        const CommandResult lint = runCommand(
            { "--noout", QDir(target).filePath(file) }, { .program = QStringLiteral("xmllint") });
        EXPECT_EQ(lint.exitCode, 0) << file.toStdString() << lint.err.toStdString();
    }
}

TEST(ServiceCommands, WsdlWithoutAFolderIsAUsageError)
{
    const CommandResult result = runCommand({ "wsdl" });
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("wsdl -o"))) << result.err.toStdString();
}

TEST(ServiceCommands, ServicosListsEveryInterfaceWithUnitCountStyleAndNamespace)
{
    const CommandResult result = runCommand({ "servicos" });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header row starting with UNIDADE plus one row per interface; SkipEmptyParts drops the
    // empty piece after the final newline.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("UNIDADE")));
    const int counts[] = { 27, 11, 11, 1, 9, 101, 34, 42, 11, 2, 9, 3, 1, 7 };
    for (int i = 0; i < 14; ++i) {
        // simplified collapses the column padding so each row splits into exactly five cells: cell
        // 1 is the interface name and cell 2 its count, e.g. 27 for SiviraFullWebServiceSoap and 7
        // for ATMWebSvrPortType.
        const QStringList cells = lines[i + 1].simplified().split(QLatin1Char(' '));
        ASSERT_EQ(cells.size(), 5) << lines[i + 1].toStdString();
        EXPECT_EQ(cells[1], interfaces[i]);
        EXPECT_EQ(cells[2].toInt(), counts[i]) << cells[1].toStdString();
    }
    EXPECT_TRUE(lines[6].contains(QStringLiteral("WSCargas")));
    EXPECT_TRUE(lines[6].contains(QStringLiteral(" document ")));
    EXPECT_TRUE(lines[14].contains(QStringLiteral(" rpc ")));
    EXPECT_TRUE(lines[14].endsWith(QStringLiteral("urn:ATMWebSvr")));
}

} // namespace
