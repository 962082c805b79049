// The host's stored code on a raw connection (every schema attached, the routines installed,
// the session user set by the test): results are compared with the demo data read directly.

#include "DemoDirectory.h"

#include "hostdb/DemoData.h"
#include "hostdb/SqliteHandle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace hostdb;
using hostdb::test::RawConnection;

namespace {

// A private copy of a small demo database, for tests that write.
class WritableDemo : public ::testing::Test {
protected:
    // Builds a fresh demo database with 60 price items in a temporary directory, so tests that
    // write never touch the shared one.
    void SetUp() override
    {
        DemoOptions options;
        options.priceItems = 60;
        createDemoDatabase(dir_.filePath("db"), options);
    }
    QString path() const { return dir_.filePath("db"); }

private:
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

} // namespace

// The company set by SET_EMPRESA lives in each connection: it starts null, reads back as an
// integer even when set as 2.0, and NULL clears it.
TEST(PkgKorva, CurrentCompanyBelongsToTheConnection)
{
    RawConnection first(test::sharedDemoDirectory(600));
    RawConnection second(test::sharedDemoDirectory(600));
    // The routine names contain dots, so they are called as quoted identifiers.
    const QString get = R"(SELECT "KORVA.PKG_KORVA.GET_EMPRESA"())";

    EXPECT_TRUE(first.text(get).isNull()) << "no company before SET_EMPRESA";
    first.text(R"(SELECT "KORVA.PKG_KORVA.SET_EMPRESA"(2.0))");
    EXPECT_EQ(first.text(get), "2");
    // A prepared statement is used so the storage type of the result can be read, not just its
    // text.
    SqliteStatement typed(first.handle(), get);
    ASSERT_TRUE(typed.step());
    EXPECT_EQ(sqlite3_column_type(typed.handle(), 0), SQLITE_INTEGER) << "a whole code reads as an integer";

    EXPECT_TRUE(second.text(get).isNull()) << "another connection keeps its own company";
    first.text(R"(SELECT "KORVA.PKG_KORVA.SET_EMPRESA"(NULL))");
    EXPECT_TRUE(first.text(get).isNull());
}

// exec returns the error text, or an empty string on success: 'abc' fails with the invalid-number
// error while '3' is accepted and read back as 3.
TEST(PkgKorva, SetEmpresaRejectsTextThatIsNotANumber)
{
    RawConnection db(test::sharedDemoDirectory(600));
    EXPECT_EQ(db.exec(R"(SELECT "KORVA.PKG_KORVA.SET_EMPRESA"('abc'))"), "ORA-01722: invalid number");
    EXPECT_EQ(db.exec(R"(SELECT "KORVA.PKG_KORVA.SET_EMPRESA"('3'))"), "");
    EXPECT_EQ(db.text(R"(SELECT "KORVA.PKG_KORVA.GET_EMPRESA"())"), "3");
}

TEST(PermissaoEmpresa, FollowsTheUsersCompanies)
{
    RawConnection db(test::sharedDemoDirectory(600));
    // Company codes are pasted into the SQL as they stand, so "NULL" and "'4'" reach the function
    // as a null and as text.
    const struct {
        const char* user;
        const char* company;
        qint64 expected;
    } cases[] = {
        { demo::adminUser, "1", 1 }, { demo::adminUser, "4", 1 }, { demo::regionalUser, "2", 1 },
        { demo::regionalUser, "3", 0 }, // not granted
        { demo::noRegionUser, "4", 1 }, { demo::noRegionUser, "'4'", 1 }, // text compares as a number
        { demo::adminUser, "99", 0 }, // no such company
        { demo::adminUser, "NULL", 0 }, { "NINGUEM", "1", 0 }, // unknown user
    };
    for (const auto& c : cases) {
        // One connection serves every case; only the session user changes.
        db.setUser(c.user);
        EXPECT_EQ(db.number(QString(R"(SELECT "KORVA.PERMISSAO_EMPRESA"(%1))").arg(c.company)), c.expected)
            << c.user << " " << c.company;
    }
}

TEST(PkgErro, MensagemErroTranslatesThroughTheMessageTable)
{
    RawConnection db(test::sharedDemoDirectory(600));
    SqliteStatement query(db.handle(), R"(SELECT "KORVA.PKG_ERRO.MENSAGEM_ERRO"(?1))");
    // Binds, steps and resets the one prepared statement for each message; a null result reads as
    // "<null>".
    const auto translate = [&](const QString& raw) {
        query.bind(1, raw);
        query.step();
        const QString result = query.isNull(0) ? QStringLiteral("<null>") : query.textValue(0);
        query.reset();
        return result;
    };
    // A known error code maps to its message from the table.
    EXPECT_EQ(translate("ORA-01722: invalid number"), "Número inválido.");
    EXPECT_EQ(translate("ORA-00001: unique constraint (KORVA_VEN.PK_TABELA_PRECO) violated"),
        "Registro já cadastrado.");
    // An unknown code falls back to the text after the "ORA-nnnnn: " prefix.
    EXPECT_EQ(translate("ORA-99999: something new"), "something new");
    // For a raised application error only the first line's text is kept, and the stack lines after
    // it are dropped.
    EXPECT_EQ(translate("ORA-20001: Tabela de preço cancelada.\nORA-06512: at \"KORVA_VEN.TRG\", line 12"),
        "Tabela de preço cancelada.");
    // Text without an error code comes back unchanged.
    EXPECT_EQ(translate("no such table: KORVA_VEN.NADA"), "no such table: KORVA_VEN.NADA");
    EXPECT_EQ(translate(QString()), "<null>");
}

// GRAVA copies the session user's pending rows into the recorded table once, and ZERA removes that
// user's pending and recorded rows, leaving other users' rows as they were.
TEST_F(WritableDemo, GravaRecordsTheSessionsPendingRowsAndZeraClearsThem)
{
    RawConnection db(path(), demo::adminUser);
    const QString grava = R"(SELECT "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"())";
    const QString zera = R"(SELECT "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"())";
    const QString recorded = "SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO";
    // Counts one user's pending rows; the user is pasted into the SQL as text.
    const auto pending = [&](const char* user) {
        return db.number(
            QString("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = '%1'").arg(user));
    };
    const qint64 adminPending = pending(demo::adminUser);
    // Preconditions: the admin has pending rows and nothing is recorded yet, so the counts below
    // can be compared exactly.
    ASSERT_GT(adminPending, 0);
    ASSERT_EQ(db.number(recorded), 0);

    ASSERT_EQ(db.exec(grava), "");
    EXPECT_EQ(db.number(recorded), adminPending);
    EXPECT_EQ(db.text("SELECT group_concat(CHAVE) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"),
        db.text(
            QString("SELECT group_concat(CHAVE) FROM (SELECT CHAVE FROM KORVA_FIS.INCONSISTENCIA_PENDENTE "
                    "WHERE USUARIO = '%1' ORDER BY SEQUENCIAL)")
                .arg(demo::adminUser)))
        << "recorded in the order found";
    // A second GRAVA with the same pending rows must leave the count unchanged.
    ASSERT_EQ(db.exec(grava), "");
    EXPECT_EQ(db.number(recorded), adminPending) << "recording again does not duplicate";

    // Changing the session user makes GRAVA record that user's rows on top of the admin's.
    db.setUser(demo::regionalUser);
    const qint64 regionalPending = pending(demo::regionalUser);
    ASSERT_EQ(db.exec(grava), "");
    EXPECT_EQ(db.number(recorded), adminPending + regionalPending);

    db.setUser(demo::adminUser);
    ASSERT_EQ(db.exec(zera), "");
    EXPECT_EQ(pending(demo::adminUser), 0);
    EXPECT_EQ(pending(demo::regionalUser), regionalPending) << "another session's state is kept";
    // The recorded count drops to the regional rows alone, so ZERA also removed the admin's
    // recorded rows.
    EXPECT_EQ(db.number(recorded), regionalPending);
    ASSERT_EQ(db.exec(grava), "");
    EXPECT_EQ(db.number(recorded), regionalPending) << "nothing left to record after the reset";
}

namespace {

// Balance of one material in one warehouse up to the end of `day`, summed here from the rows.
double expectedBalance(const RawConnection& db, qint64 material, qint64 warehouse, const QString& day)
{
    SqliteStatement rows(db.handle(),
        "SELECT TIPO_MOVIMENTO, PESO, DATA_MOVIMENTO FROM KORVA_MAT.MOVIMENTO_ESTOQUE "
        "WHERE CODIGO_MATERIAL = ?1 AND CODIGO_ALMOXARIFADO = ?2");
    rows.bind(1, material).bind(2, warehouse);
    double balance = 0;
    while (rows.step()) {
        // ISO date texts compare in date order, so '<=' keeps every movement up to and including
        // `day`.
        if (rows.textValue(2).left(10) <= day)
            balance += (rows.textValue(0) == "E" ? 1 : -1) * rows.doubleValue(1);
    }
    return balance;
}

} // namespace

// For material and warehouse pairs with more than one movement, the routine's balance must match a
// sum taken directly from the movement rows.
TEST(PkgSaldoEstoque, BalanceAsOfTheEndOfTheDay)
{
    RawConnection db(test::sharedDemoDirectory(600));
    // LIMIT 40 together with the final check expects the demo data to hold at least 40 such pairs.
    SqliteStatement pairs(db.handle(),
        "SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, MIN(substr(DATA_MOVIMENTO, 1, 10)), "
        "MAX(substr(DATA_MOVIMENTO, 1, 10)) FROM KORVA_MAT.MOVIMENTO_ESTOQUE "
        "GROUP BY 1, 2 HAVING COUNT(*) > 1 LIMIT 40");
    SqliteStatement saldo(db.handle(),
        R"(SELECT PESO FROM "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(?1, ?2, ?3, ?4))");
    int checked = 0;
    while (pairs.step()) {
        const qint64 material = pairs.intValue(0);
        const qint64 warehouse = pairs.intValue(1);
        // The day of the first movement (counted whole, whatever its time), the day before,
        // and the reference date after every movement.
        const QString days[] = { pairs.textValue(2),
            QDate::fromString(pairs.textValue(2), Qt::ISODate).addDays(-1).toString(Qt::ISODate),
            QString::fromLatin1(demo::referenceDate) };
        // The day before the first movement should give no movements to sum; the first day checks
        // that a midnight time still counts the whole day.
        for (const QString& day : days) {
            // The company is fixed to the demo's balance-stock company while warehouse and
            // material vary.
            saldo.bind(1, demo::stockByBalanceCompany)
                .bind(2, warehouse)
                .bind(3, material)
                .bind(4, day + " 00:00:00");
            ASSERT_TRUE(saldo.step()) << "one row for every material";
            EXPECT_NEAR(saldo.doubleValue(0), expectedBalance(db, material, warehouse, day), 0.0005)
                << material << " in " << warehouse << " on " << day.toStdString();
            // Exactly one row per call; the reset lets the same statement be bound again.
            EXPECT_FALSE(saldo.step());
            saldo.reset();
        }
        ++checked;
    }
    EXPECT_EQ(checked, 40);
}

// The routine accepts arguments from an outer row, and handles a null warehouse, an unknown
// material, an unparsable date and missing arguments.
TEST(PkgSaldoEstoque, ArgumentsFromAnotherTableAndNulls)
{
    RawConnection db(test::sharedDemoDirectory(600));
    // Correlated: one balance per material, the arguments coming from the outer row.
    EXPECT_EQ(db.number(R"(SELECT COUNT(*) FROM KORVA_MAT.MATERIAL m,
        "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(1, 11, m.CODIGO_MATERIAL, '2024-06-28 00:00:00') s)"),
        db.number("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL"));
    // A null warehouse gives no row at all, not a zero balance.
    EXPECT_EQ(db.number(R"(SELECT COUNT(*) FROM
        "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(1, NULL, 10001, '2024-06-28 00:00:00'))"),
        0);
    EXPECT_EQ(db.text(R"(SELECT PESO FROM
        "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(1, 11, -5, '2024-06-28 00:00:00'))"),
        "0.0")
        << "a material without movements has no stock";
    EXPECT_EQ(db.exec(R"(SELECT PESO FROM
        "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(1, 11, 10001, 'ontem'))"),
        "ORA-01861: literal does not match format string");
    // Called without an argument list it must report an error; only the fact of an error is
    // checked, not its text.
    EXPECT_NE(db.exec(R"(SELECT PESO FROM "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL")"), "")
        << "the arguments are required";
}

TEST(PkgSaldoEstoque, ConnectionClosesCleanlyAfterUse)
{
    RawConnection db(test::sharedDemoDirectory(600));
    db.number(
        R"(SELECT COUNT(*) FROM "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(1, 11, 10001, '2024-06-28'))");
    // Closing must succeed right after the routine was used, which needs its cached statement
    // finalized at disconnect.
    EXPECT_EQ(db.close(), SQLITE_OK) << "the cached balance statement is finalized at disconnect";
}

// The balance is cached between calls, yet must change after a movement from this connection, from
// another one, or inside this connection's uncommitted transaction.
TEST_F(WritableDemo, BalanceFollowsEveryNewMovement)
{
    // Balances are remembered while the movements stay as they were: a movement written by
    // this connection or by another must show in the next call.
    RawConnection db(path(), demo::adminUser);
    RawConnection other(path(), demo::adminUser);
    const QString saldo = R"(SELECT PESO FROM
        "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(1, 11, 10001, '2024-06-28 00:00:00'))";
    // The new sequential is the current maximum plus one; the movement is an entry in company 1,
    // warehouse 11, material 10001.
    const QString movement = "INSERT INTO KORVA_MAT.MOVIMENTO_ESTOQUE VALUES ((SELECT MAX(SEQUENCIAL_MOVIMENTO) + 1 "
                             "FROM KORVA_MAT.MOVIMENTO_ESTOQUE), 1, 11, 10001, '2024-06-01 10:00:00', 'E', %1)";
    const double before = db.text(saldo).toDouble();
    EXPECT_EQ(db.text(saldo).toDouble(), before) << "asked again";
    ASSERT_EQ(db.exec(movement.arg("2.5")), "");
    EXPECT_NEAR(db.text(saldo).toDouble(), before + 2.5, 0.0005) << "written by the same connection";
    ASSERT_EQ(other.exec(movement.arg("1.25")), "");
    EXPECT_NEAR(db.text(saldo).toDouble(), before + 3.75, 0.0005) << "written by another connection";
    // Inside one transaction too: a movement this connection has not committed yet.
    ASSERT_EQ(db.exec("BEGIN"), "");
    EXPECT_NEAR(db.text(saldo).toDouble(), before + 3.75, 0.0005);
    ASSERT_EQ(db.exec(movement.arg("1")), "");
    EXPECT_NEAR(db.text(saldo).toDouble(), before + 4.75, 0.0005) << "not committed yet";
    ASSERT_EQ(db.exec("COMMIT"), "");
    // One statement asking for every material twice, in turn, gives each its own balance.
    const QString twice = "SELECT group_concat(PESO, ' ') FROM (SELECT %1 PESO FROM KORVA_MAT.MATERIAL m, "
                          "(SELECT 1 UNION ALL SELECT 2) ORDER BY m.CODIGO_MATERIAL)";
    EXPECT_EQ(db.text(twice.arg(R"((SELECT PESO FROM "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_ESTOQUE_ATUAL"(1, 11,
        m.CODIGO_MATERIAL, '2024-06-28 00:00:00')))")),
        db.text(twice.arg("(SELECT ROUND(TOTAL(CASE TIPO_MOVIMENTO WHEN 'E' THEN PESO ELSE -PESO END), 3) "
                          "FROM KORVA_MAT.MOVIMENTO_ESTOQUE e WHERE e.CODIGO_MATERIAL = m.CODIGO_MATERIAL "
                          "AND e.CODIGO_EMPRESA = 1 AND e.CODIGO_ALMOXARIFADO = 11 "
                          "AND e.DATA_MOVIMENTO < '2024-06-29 00:00:00')")));
}
