// Pure text work of the ODBC backend: named parameters to "?" markers, connection strings,
// the driver's message as it reaches people, and drivers known by their library's name.
#include "engine/backends/odbc/ConnectionString.h"
#include "engine/backends/odbc/DriverLockTimeouts.h"
#include "engine/backends/odbc/OdbcDiagnostics.h"
#include "engine/backends/odbc/PositionalMarkers.h"

#include <gtest/gtest.h>

namespace {

using db::odbc::ConnectionString;

struct MarkerCase {
    const char* sql;
    const char* positional;
    QStringList names;
};

class PositionalMarkersTest : public ::testing::TestWithParam<MarkerCase> { };

TEST_P(PositionalMarkersTest, RewritesOnlyRealMarkers)
{
    const auto result = db::odbc::toPositional(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(result.sql, QString::fromUtf8(GetParam().positional));
    EXPECT_EQ(result.markerNames, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionalMarkersTest,
    ::testing::Values(
        // every occurrence is a marker of its own, bound to the one value of the name
        MarkerCase { "select :a, :b, :A from t", "select ?, ?, ? from t", { "a", "b", "A" } },
        // literals, quoted names and comments keep their colons
        MarkerCase { "select ':a', \":b\" from t where x = :c -- :d\n and y = /* :e */ :c",
            "select ':a', \":b\" from t where x = ? -- :d\n and y = /* :e */ ?", { "c", "c" } },
        // a doubled quote does not end the literal; q-quoting neither
        MarkerCase { "select 'it''s :a', q'[x :b]' || :z from dual",
            "select 'it''s :a', q'[x :b]' || ? from dual", { "z" } },
        // PL/SQL assignment and numbered parameters
        MarkerCase { "BEGIN v := :1; END;", "BEGIN v := ?; END;", { "1" } },
        MarkerCase { "select 1 from dual", "select 1 from dual", {} }));

TEST(ConnectionString, ParsesBracedValuesAndHidesThePassword)
{
    ConnectionString text = ConnectionString::parse(
        QStringLiteral("DRIVER={Oracle 19 ODBC};DBQ=srv/orcl; PWD={a;b}}c};UID=korva"));
    EXPECT_EQ(text.value(QStringLiteral("driver")), QStringLiteral("Oracle 19 ODBC"));
    EXPECT_EQ(text.value(QStringLiteral("PWD")), QStringLiteral("a;b}c"));
    EXPECT_EQ(text.shown(), QStringLiteral("DRIVER=Oracle 19 ODBC;DBQ=srv/orcl;UID=korva"));
    // written back, the password keeps its separator and brace
    EXPECT_EQ(ConnectionString::parse(text.text()).value(QStringLiteral("pwd")), QStringLiteral("a;b}c"));
    text.set(QStringLiteral("UID"), QStringLiteral("other"));
    EXPECT_EQ(text.value(QStringLiteral("uid")), QStringLiteral("other"));
}

TEST(ConnectionString, ABareNameIsADataSource)
{
    EXPECT_EQ(ConnectionString::parse(QStringLiteral(" Oracle ")).text(), QStringLiteral("DSN=Oracle"));
    EXPECT_TRUE(ConnectionString::parse(QStringLiteral("  ")).attributes().empty());
}

TEST(DriverText, KeepsTheOracleCodeAndDropsComponentTags)
{
    EXPECT_EQ(db::odbc::driverText(QStringLiteral("[Oracle][ODBC][Ora]ORA-00942: table or view does not exist\n")),
        QStringLiteral("ORA-00942: table or view does not exist"));
    EXPECT_EQ(db::odbc::driverText(QStringLiteral("[unixODBC][Driver Manager]Data source name not found")),
        QStringLiteral("Data source name not found"));
    EXPECT_EQ(db::odbc::driverText(QStringLiteral("no such table: x")), QStringLiteral("no such table: x"));
}

TEST(DriverLockTimeouts, KnowADriverByItsLibraryWhereverItLies)
{
    const struct {
        const char* driverFile;
        bool known;
    } cases[] = {
        { "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", true },
        { "libsqlite3odbc-0.9998.so", true }, // the versioned file the link points to
        { "libsqlite3odbc.so.0", true },
        { "sqlite3odbc.so", true }, // what the driver itself reports
        { "/opt/drivers/libsqlite3odbc_copy.so", false }, // another name, another driver
        { "/usr/lib/oracle/19.6/client64/lib/libsqora.so.19.1", false },
        { "", false },
    };
    for (const auto& c : cases) {
        const auto attribute = db::odbc::lockTimeoutAttribute(QString::fromLatin1(c.driverFile));
        EXPECT_EQ(attribute.has_value(), c.known) << c.driverFile;
        if (attribute) {
            EXPECT_EQ(attribute->name, QStringLiteral("Timeout")) << c.driverFile;
            EXPECT_EQ(attribute->unitsPerSecond, 1000) << "milliseconds: " << c.driverFile;
        }
    }
}

} // namespace
