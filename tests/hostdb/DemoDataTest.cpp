// The demo-data generator: deterministic, sized by the price items, never overwriting, and
// holding the cases the report and the lookups must meet.

#include "DemoDirectory.h"

#include "engine/EDatabaseError.h"
#include "hostdb/DemoData.h"
#include "hostdb/Schema.h"
#include "hostdb/SqliteHandle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace hostdb;
using hostdb::test::RawConnection;

namespace {

// The whole file is hashed with SHA-256. A file that cannot be opened fails the test and hashes
// empty data.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// One digest per schema file is appended in hostSchemas() order, so two directories compare equal
// only when every schema file is byte-identical.
QByteArray databaseDigest(const QString& directory)
{
    QByteArray digests;
    for (const SchemaDefinition& schema : hostSchemas())
        digests += fileDigest(QDir(directory).filePath(schemaFileName(schema.name)));
    return digests;
}

// The fixed default seed keeps generated files the same on every run. `name` is a path inside dir
// that does not exist yet.
QString generate(const QTemporaryDir& dir, const QString& name, int priceItems, quint64 seed = 20240628)
{
    DemoOptions options;
    options.priceItems = priceItems;
    options.seed = seed;
    const QString path = dir.filePath(name);
    createDemoDatabase(path, options);
    return path;
}

} // namespace

TEST(DemoData, SameSeedGivesIdenticalFilesAndAnotherSeedOtherPrices)
{
    QTemporaryDir dir;
    const QString first = generate(dir, "a", 300);
    const QString second = generate(dir, "b", 300);
    const QString other = generate(dir, "c", 300, 7);
    // Two runs with the same seed must give byte-identical files.
    EXPECT_EQ(databaseDigest(first), databaseDigest(second));

    // Flattens every table:product=price triple into one string, so any price difference between
    // the two seeds shows up as unequal text.
    const QString items
        = "SELECT group_concat(SEQUENCIAL_TABELA_PRECO || ':' || SEQUENCIAL_PRODUTO || '=' || PRECO) "
          "FROM KORVA_VEN.ITEM_PRECO";
    EXPECT_NE(RawConnection(first).text(items), RawConnection(other).text(items));
}

TEST(DemoData, SizeFollowsThePriceItems)
{
    QTemporaryDir dir;
    // Products are a sixth of the items (at least 12); tables grow by one per 2,500 items.
    const struct {
        int items;
        int products;
    } cases[] = { { 1, 12 }, { 40, 12 }, { 600, 100 }, { 12000, 2000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        const QString path = generate(dir, QString::number(c.items), c.items);
        RawConnection db(path);
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PRECO"), c.items);
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM KORVA_VEN.PRODUTO"), c.products);
        // Joining products to materials must give the product count back, so every product has its
        // material.
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL m JOIN KORVA_VEN.PRODUTO p "
                            "ON p.CODIGO_MATERIAL = m.CODIGO_MATERIAL"),
            c.products);
        // Even the one-item database has at least 8 price tables.
        EXPECT_GE(db.number("SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO"), 8);
    }
}

TEST(DemoData, SummaryCountsWhatWasWritten)
{
    QTemporaryDir dir;
    DemoOptions options;
    options.priceItems = 900;
    const QString path = dir.filePath("db");
    // Each summary field is checked against the rows actually stored; priceItems is compared with
    // the request itself.
    const DemoSummary summary = createDemoDatabase(path, options);
    RawConnection db(path);
    EXPECT_EQ(summary.companies, db.number("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"));
    EXPECT_EQ(summary.priceTables, db.number("SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO"));
    EXPECT_EQ(summary.products, db.number("SELECT COUNT(*) FROM KORVA_VEN.PRODUTO"));
    EXPECT_EQ(summary.priceItems, 900);
    EXPECT_EQ(summary.stockMovements, db.number("SELECT COUNT(*) FROM KORVA_MAT.MOVIMENTO_ESTOQUE"));
    EXPECT_EQ(summary.productionLots, db.number("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA"));
    EXPECT_GT(summary.stockMovements, 0);
    EXPECT_GT(summary.productionLots, 0);
}

TEST(DemoData, RefusesANonEmptyDirectoryAndLeavesItUntouched)
{
    QTemporaryDir dir;
    // One stray file makes the directory non-empty. Generation must then throw and leave both the
    // listing and the file's bytes as they were.
    QFile existing(dir.filePath("korva.db"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("not a database");
    existing.close();

    EXPECT_THROW(createDemoDatabase(dir.path()), db::EDatabaseError);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "korva.db" });
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("not a database"));
}

TEST(DemoData, RefusesAPathThatIsAFileAndAnEmptySize)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A plain file as the target path is refused.
    EXPECT_THROW(createDemoDatabase(file.fileName()), db::EDatabaseError);

    DemoOptions none;
    none.priceItems = 0;
    // Zero price items is refused before anything is created on disk.
    EXPECT_THROW(createDemoDatabase(dir.filePath("empty"), none), db::EDatabaseError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("empty")));
}

TEST(DemoData, UsesAnExistingEmptyDirectory)
{
    QTemporaryDir dir;
    // An existing empty directory is accepted, and one file per schema appears in it, named by
    // schemaFileName.
    createDemoDatabase(dir.path());
    for (const SchemaDefinition& schema : hostSchemas())
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(schemaFileName(schema.name))))
            << schema.name.toStdString();
}

TEST(DemoData, DeclaredTypesFollowOracle)
{
    // The shared 600-item database; this test only reads it.
    RawConnection db(test::sharedDemoDirectory(600));
    // The dialect compares text binds with these columns by their declared affinity.
    const struct {
        const char* schema;
        const char* table;
        const char* column;
        const char* type;
    } cases[] = {
        { "KORVA_VEN", "TABELA_PRECO", "NUMERO_TABELA", "NUMBER" },
        { "KORVA_VEN", "LINHA", "CODIGO_LINHA", "NUMBER" },
        { "KORVA_MAT", "FAMILIA", "CODIGO_FAMILIA", "NUMBER" },
        { "KORVA_MAT", "GRUPO", "CODIGO_GRUPO", "NUMBER" },
        { "KORVA_VEN", "TABELA_PRECO", "VALIDADE_INICIAL", "DATE" },
        { "KORVA_FIS", "EMPRESA", "LOGOTIPO", "BLOB" },
        { "KORVA_FIS", "EMPRESA", "RAZAO_SOCIAL", "VARCHAR2(60)" },
        { "KORVA", "KORVA_SESSION", "N_VALUE", "NUMBER" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db.text(QString("SELECT type FROM pragma_table_info('%1', '%2') WHERE name = '%3'")
                              .arg(c.table, c.schema, c.column)),
            c.type)
            << c.table << "." << c.column;
    }
}

TEST(DemoData, HoldsTheCasesTheReportMustMeet)
{
    RawConnection db(test::sharedDemoDirectory(600));
    const struct {
        const char* what;
        const char* countSql;
    } cases[] = {
        { "tables with a base table",
            "SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_BASE IS NOT NULL" },
        { "tables without a base table",
            "SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_BASE IS NULL" },
        { "tables without validity",
            "SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO WHERE VALIDADE_INICIAL IS NULL" },
        { "tables without currency index",
            "SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO WHERE CODIGO_INDICE IS NULL" },
        { "cancelled tables", "SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO WHERE CANCELADO = 1" },
        { "tables without payment conditions",
            "SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO t WHERE NOT EXISTS (SELECT 1 FROM "
            "KORVA_VEN.TABELA_PRECO_CONDICAO c WHERE c.SEQUENCIAL_TABELA_PRECO = "
            "t.SEQUENCIAL_TABELA_PRECO)" },
        { "tables with payment conditions",
            "SELECT COUNT(DISTINCT SEQUENCIAL_TABELA_PRECO) FROM KORVA_VEN.TABELA_PRECO_CONDICAO" },
        { "items without a base price",
            "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PRECO i JOIN KORVA_VEN.TABELA_PRECO t USING "
            "(SEQUENCIAL_TABELA_PRECO) "
            "WHERE t.SEQUENCIAL_TABELA_BASE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PRECO b "
            "WHERE b.SEQUENCIAL_TABELA_PRECO = t.SEQUENCIAL_TABELA_BASE AND b.SEQUENCIAL_PRODUTO = "
            "i.SEQUENCIAL_PRODUTO)" },
        { "inactive warehouses left out of the view",
            "SELECT COUNT(*) FROM KORVA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO NOT IN "
            "(SELECT CODIGO_ALMOXARIFADO FROM KORVA_MAT.V_ALMOXARIFADO)" },
        { "balances emptied by an issue",
            "SELECT COUNT(*) FROM (SELECT TOTAL(CASE TIPO_MOVIMENTO WHEN 'E' THEN PESO ELSE -PESO END) s "
            "FROM KORVA_MAT.MOVIMENTO_ESTOQUE GROUP BY CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) WHERE abs(s) < "
            "0.0005" },
        { "cancelled lots", "SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE CANCELADO = 1" },
        { "shipped lots", "SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE EXPEDIDO = 1" },
        { "employees without a user name",
            "SELECT COUNT(*) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME IS NULL" },
    };
    // Each count must be positive, so the generated data holds at least one row of every listed
    // case.
    for (const auto& c : cases)
        EXPECT_GT(db.number(c.countSql), 0) << c.what;

    // Groups belong to their family; products never point at a group of another family.
    EXPECT_EQ(
        db.number(
            "SELECT COUNT(*) FROM KORVA_MAT.MATERIAL m WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.GRUPO g "
            "WHERE g.CODIGO_FAMILIA = m.CODIGO_FAMILIA AND g.CODIGO_GRUPO = m.CODIGO_GRUPO)"),
        0);
}

TEST(DemoData, CompaniesCarryABitmapLogoExceptOne)
{
    RawConnection db(test::sharedDemoDirectory(600));
    // Reads every company row through the raw handle.
    hostdb::SqliteStatement logos(db.handle(), "SELECT CODIGO_EMPRESA, LOGOTIPO FROM KORVA_FIS.EMPRESA");
    int companies = 0;
    while (logos.step()) {
        ++companies;
        const int code = int(logos.intValue(0));
        // Only the configured company stores NULL; continue skips the bitmap checks for it.
        if (code == demo::companyWithoutLogo) {
            EXPECT_TRUE(logos.isNull(1));
            continue;
        }
        // The blob pointer is fetched before its byte count, the order SQLite needs for the
        // pointer to stay valid.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(logos.handle(), 1));
        const QByteArray blob(bytes, sqlite3_column_bytes(logos.handle(), 1));
        // "BM" is the bitmap file signature; the data must also decode as BMP at 160 by 62 pixels.
        EXPECT_TRUE(blob.startsWith("BM")) << code;
        QImage image;
        EXPECT_TRUE(image.loadFromData(blob, "BMP")) << code;
        EXPECT_EQ(image.size(), QSize(160, 62));
    }
    // Every row was counted, so the row count must equal the declared company count.
    EXPECT_EQ(companies, demo::companyCount);
}

TEST(DemoData, UsersMatchTheDocumentedFacts)
{
    RawConnection db(test::sharedDemoDirectory(600));
    const struct {
        const char* user;
        qint64 flag; // -1: no employee row
        const char* companies;
        const char* regions;
    } cases[] = {
        { demo::adminUser, 1, "1,2,3,4", "1,2,3,4,5,6" },
        { demo::regionalUser, 0, "1,2", "1,2" },
        { demo::managerUser, 1, "1,2,3", "2,3,4" },
        { demo::noEmployeeUser, -1, "1", "1" },
        { demo::noRegionUser, 0, "2,4", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // COALESCE turns "no employee row" into -1, the sentinel in the cases.
        EXPECT_EQ(db.number(QString("SELECT COALESCE((SELECT VISUALIZAR_REGIOES FROM KORVA_RH.FUNCIONARIO "
                                    "WHERE USERNAME = '%1'), -1)")
                                .arg(c.user)),
            c.flag);
        // The inner ORDER BY sorts the codes, so group_concat yields an ascending list such as
        // "1,2,3,4".
        EXPECT_EQ(db.text(QString("SELECT group_concat(CODIGO_EMPRESA) FROM (SELECT CODIGO_EMPRESA FROM "
                                  "KORVA.USUARIO_EMPRESA WHERE USERNAME = '%1' ORDER BY 1)")
                              .arg(c.user)),
            c.companies);
        // With no region rows group_concat yields NULL, and COALESCE maps that to "" for the
        // no-region user.
        EXPECT_EQ(
            db.text(QString(
                "SELECT COALESCE(group_concat(SEQUENCIAL_REGIAO_VENDA), '') FROM (SELECT "
                "SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_USUARIO WHERE USUARIO = '%1' ORDER BY 1)")
                        .arg(c.user)),
            c.regions);
    }
}
