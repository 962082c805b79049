// Running statements: commands with parameters, errors with the database's own text, and
// statements that must not half-run.
#include "QueryFixture.h"

#include "engine/EDatabaseError.h"

#include <sqlite3.h>

using db::EDatabaseError;

namespace {

class QueryExecTest : public QueryFixture {
protected:
    int count(const QString& where = QString())
    {
        auto q = open(QStringLiteral("SELECT COUNT(*) FROM KORVA_VEN.PRECO ") + where);
        return static_cast<int>(q->Fields(0).AsInteger());
    }
};

TEST_F(QueryExecTest, CommandWithParametersWritesThroughToTheSchemaFile)
{
    auto q = query(
        QStringLiteral("INSERT INTO KORVA_VEN.PRECO VALUES (:codigo, :descricao, NULL, NULL, NULL, NULL)"));
    q->ParamByName(QStringLiteral("codigo")).setAsInteger(9);
    q->ParamByName(QStringLiteral("descricao")).setAsString(QStringLiteral("Rebite"));
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 1);
    EXPECT_FALSE(q->Active());

    // Read the file itself: the row is there for any other connection.
    sqlite3* raw = nullptr;
    ASSERT_EQ(
        sqlite3_open(server.schemaFile(QStringLiteral("korva_ven")).toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT DESCRICAO FROM PRECO WHERE CODIGO = 9", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Rebite");
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

TEST_F(QueryExecTest, ErrorsCarryTheirOracleNumberAndSqlitesCode)
{
    struct Case {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        { "SELECT * FROM KORVA_VEN.NADA", "ORA-00942: table or view does not exist\nSQLite: no such table: KORVA_VEN.NADA" },
        // a double-quoted name is never a string
        { "SELECT \"nocol\" FROM DUAL", "ORA-00904: \"nocol\": invalid identifier\nSQLite: no such column: nocol" },
        { "SELECT 1 FROM DUAL WHERE",
            "ORA-00936: missing expression at the end of the statement, after \"WHERE\" (line 1, column 20)" },
        // the first word of a text of several lines is in column 1 of line 1
        { "selec 1\nfrom dual\n", "ORA-00900: invalid SQL statement near \"selec\" (line 1, column 1)" },
    };
    for (const auto& c : cases) {
        const EDatabaseError e = errorOf([&] { open(QString::fromUtf8(c.sql)); });
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.sql;
        EXPECT_EQ(e.code(), SQLITE_ERROR) << c.sql;
    }
    const EDatabaseError constraint = errorOf([&] {
        server.exec(QStringLiteral("korva_fin"), QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY)"));
        query(QStringLiteral("INSERT INTO KORVA_FIN.T VALUES (1), (1)"))->ExecSQL();
    });
    EXPECT_EQ(constraint.code(), SQLITE_CONSTRAINT_PRIMARYKEY);
}

TEST_F(QueryExecTest, AnUnqualifiedTableLandsInTheLoginSchemaAndOutlivesTheConnection)
{
    // KORVA owns a schema: its table is there for the next connection, rows and all.
    for (const char* sql : { "CREATE TABLE NOVA (A NUMBER)", "INSERT INTO NOVA VALUES (7)" }) {
        db::TDatabase owner { session };
        owner.setDatabaseName(QStringLiteral("Owner"));
        owner.setParams(server.params(QStringLiteral("KORVA")));
        owner.Open();
        db::TQuery q(session);
        q.setDatabaseName(QStringLiteral("Owner"));
        q.setText(QString::fromLatin1(sql));
        q.ExecSQL();
    }
    EXPECT_EQ(open(QStringLiteral("SELECT A FROM KORVA.NOVA"))->Fields(0).AsInteger(), 7);
    // The fixture's user owns none: refused, where it once worked until the connection closed.
    for (const char* sql : { "CREATE TABLE SOLTA (A NUMBER)", "CREATE VIEW SOLTA AS SELECT 1 X FROM DUAL" }) {
        const EDatabaseError e = errorOf([&] { query(QString::fromLatin1(sql))->ExecSQL(); });
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01031"))) << e.message().toStdString();
    }
    const EDatabaseError inMain = errorOf([&] { query(QStringLiteral("CREATE TABLE MAIN.SOLTA (A NUMBER)"))->ExecSQL(); });
    EXPECT_TRUE(inMain.message().startsWith(QLatin1String("ORA-01031"))) << inMain.message().toStdString();
}

TEST_F(QueryExecTest, OpeningACommandRunsNothing)
{
    const EDatabaseError e = errorOf([&] { open(QStringLiteral("DELETE FROM KORVA_VEN.PRECO")); });
    EXPECT_EQ(e.message(), QStringLiteral("Query returned no result set"));
    EXPECT_EQ(count(), 4);
}

TEST_F(QueryExecTest, SeveralStatementsInOneTextAreRefusedWhole)
{
    errorOf([&] {
        query(QStringLiteral("DELETE FROM KORVA_VEN.PRECO WHERE CODIGO = 1; DELETE FROM KORVA_VEN.PRECO"))
            ->ExecSQL();
    });
    EXPECT_EQ(count(), 4);
}

TEST_F(QueryExecTest, ExecOfASelectReadsItToTheEnd)
{
    auto q = query(QStringLiteral("SELECT * FROM KORVA_VEN.PRECO"));
    q->ExecSQL();
    EXPECT_FALSE(q->Active());
    // Reading to the end is what reaches an error on a later row.
    auto failing
        = query(QStringLiteral("SELECT CASE WHEN CODIGO = 3 THEN abs(-9223372036854775807 - 1) ELSE CODIGO END"
                               " AS C FROM KORVA_VEN.PRECO"));
    EXPECT_EQ(errorOf([&] { failing->ExecSQL(); }).message(), QStringLiteral("integer overflow"));
    EXPECT_FALSE(failing->Active());
}

TEST_F(QueryExecTest, ErrorOnALaterRowEndsTheResultWithoutRepeatingRows)
{
    // abs() of the smallest integer overflows: the third row fails.
    auto q
        = open(QStringLiteral("SELECT CASE WHEN CODIGO = 3 THEN abs(-9223372036854775807 - 1) ELSE CODIGO END"
                              " AS C FROM KORVA_VEN.PRECO")); // no sort: rows come one at a time
    q->Next();
    EXPECT_EQ(q->Fields(0).AsInteger(), 2);
    EXPECT_EQ(errorOf([&] { q->Next(); }).message(), QStringLiteral("integer overflow"));
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 2);
}

TEST_F(QueryExecTest, UnknownDatabaseName)
{
    auto q = query(QStringLiteral("SELECT 1 FROM DUAL"));
    q->setDatabaseName(QStringLiteral("Outra"));
    EXPECT_EQ(errorOf([&] { q->Open(); }).message(), QStringLiteral("Database 'Outra' not found"));
}

TEST_F(QueryExecTest, DialectSetupOfTheConnection)
{
    auto q = open(QStringLiteral("SELECT DUMMY, CASE WHEN 'abc' LIKE 'ABC' THEN 1 ELSE 0 END AS CI, "
                                  "CASE WHEN 'abc' LIKE 'a_c' THEN 1 ELSE 0 END AS PAT FROM DUAL"));
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("X"));
    EXPECT_EQ(q->Fields(1).AsInteger(), 0); // LIKE is case-sensitive, as in Oracle
    EXPECT_EQ(q->Fields(2).AsInteger(), 1);
}

} // namespace
