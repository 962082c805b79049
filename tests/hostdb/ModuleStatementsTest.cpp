// The module's other statements through the engine, exactly as its windows and routines write
// them: session hand-over, shared routines, filter-window lookups, payment conditions, error
// translation and the accounting inconsistencies; results compared with the demo data read
// directly.

#include <QCollator>
#include "DemoDirectory.h"
#include "EngineConnection.h"

#include "engine/EDatabaseError.h"
#include "hostdb/SqliteHandle.h"
#include "pricetable/PriceTableStatements.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace hostdb;
using namespace hostdb::test;

namespace {

// All rows of a query, each as its columns' text joined by " | ".
QStringList rowsOf(db::TQuery& query)
{
    QStringList rows;
    // Opens the query itself and reads it to the end; every field is taken as text, so numbers and
    // nulls compare in the form AsString gives them.
    for (query.Open(); !query.Eof(); query.Next()) {
        QStringList columns;
        for (int i = 0; i < query.FieldCount(); ++i)
            columns << query.Fields(i).AsString();
        rows << columns.join(" | ");
    }
    return rows;
}

// Builds the same row form as rowsOf, but reads through SQLite directly, so engine results can be
// compared with the stored data.
QStringList rawRows(const RawConnection& db, const QString& sql)
{
    QStringList rows;
    SqliteStatement query(db.handle(), sql);
    // The column count is read once from the prepared statement; step() then moves row by row
    // until it returns false.
    const int columns = sqlite3_column_count(query.handle());
    while (query.step()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << query.textValue(i);
        rows << values.join(" | ");
    }
    return rows;
}

// Tests that change data get a demo database of their own, made afresh in a temporary directory
// for each test, so the shared demo stays as it was.
class WritableDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoOptions options;
        // Only the price item count is set; the other options keep their defaults.
        options.priceItems = 60;
        createDemoDatabase(dir_.filePath("db"), options);
    }
    QString path() const { return dir_.filePath("db"); }

private:
    // Removed with its files when the fixture is destroyed, after the test body's connections are
    // gone.
    QTemporaryDir dir_;
};

} // namespace

TEST_F(WritableDatabase, SessionHandOverReadsAndDeletesOnlyThePrefixedRows)
{
    EngineConnection connection(path(), demo::adminUser);
    auto insert = connection.query(
        { "insert into korva.korva_session (name, c_value, n_value) values (:n, :c, :v)" });
    const struct {
        const char* name;
        const char* value;
        double order;
    } rows[] = { { "*BDE*USER NAME", "KORVA", 2 }, { "*BDE*LANGUAGE", "1", 1 },
        { "*BDE*PASS*BDE*WORD", "", 3 }, { "HOST_ONLY", "keep", 0 } };
    for (const auto& row : rows) {
        insert->ParamByName("n").setAsString(row.name);
        insert->ParamByName("c").setAsString(row.value);
        insert->ParamByName("v").setAsFloat(row.order);
        insert->ExecSQL();
    }
    auto read
        = connection.query({ "select * from korva.korva_session where name like '*BDE*%' order by n_value" });
    QStringList lines;
    for (read->Open(); !read->Eof(); read->Next())
        lines << read->FieldByName("name").AsString().remove("*BDE*") + "="
                + read->FieldByName("c_value").AsString();
    EXPECT_EQ(lines, (QStringList { "LANGUAGE=1", "USER NAME=KORVA", "PASSWORD=" }));

    // DELETE without FROM, as Oracle accepts it; it must remove the three prefixed rows and leave
    // only HOST_ONLY, so the fresh demo must hold no other session rows.
    connection.query({ "delete korva.korva_session where name like '*BDE*%'" })->ExecSQL();
    auto rest = connection.query({ "select name from korva.korva_session" });
    EXPECT_EQ(rowsOf(*rest), QStringList { "HOST_ONLY" });
}

TEST(ModuleStatements, AfterConnectBlocksAndCurrentCompany)
{
    EngineConnection connection(sharedDemoDirectory(600), demo::adminUser);
    // The statements the module runs after connecting; each must run without an error.
    connection.query({ "SET ROLE KORVA_USER IDENTIFIED BY segredo" })->ExecSQL();
    connection.query({ "BEGIN KORVA.SET_NLS_PARAMETERS; END;" })->ExecSQL();
    auto current = connection.query({ "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual" });
    current->Open();
    // Get_Empresa yields null until SET_EMPRESA has been called in this session.
    EXPECT_TRUE(current->FieldByName("EMPRESA").IsNull()) << "no company before SET_EMPRESA";

    auto set = connection.query({ "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;" });
    set->ParamByName("empresa").setAsFloat(2);
    set->ExecSQL();
    // Closed and opened again so the select runs anew and reads the company just set.
    current->Close();
    current->Open();
    EXPECT_EQ(current->FieldByName("EMPRESA").AsInteger(), 2);
}

TEST(ModuleStatements, CompanyNameAndLogo)
{
    const QString directory = sharedDemoDirectory(600);
    EngineConnection connection(directory, demo::adminUser);
    RawConnection raw(directory);
    auto name = connection.query(
        { "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa" });
    // The key is bound as a float; the name must equal the stored RAZAO_SOCIAL read directly.
    name->ParamByName("empresa").setAsFloat(2);
    name->Open();
    EXPECT_EQ(name->FieldByName("NOME").AsString(),
        raw.text("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"));

    auto set = connection.query({ "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;" });
    auto logo = connection.query(
        { "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA" });
    // Company 1 must have a logo and companyWithoutLogo must not, so both the image and the null
    // path are covered.
    for (int company : { 1, demo::companyWithoutLogo }) {
        set->ParamByName("empresa").setAsFloat(company);
        set->ExecSQL();
        logo->Close();
        // Reopened after each SET_EMPRESA because the company is only read when the statement
        // runs.
        logo->Open();
        ASSERT_FALSE(logo->IsEmpty());
        if (company == demo::companyWithoutLogo) {
            EXPECT_TRUE(logo->FieldByName("LOGOTIPO").IsNull());
        } else {
            QImage image;
            // The blob must load as an image QImage recognises; its content is not compared.
            EXPECT_TRUE(image.loadFromData(logo->FieldByName("LOGOTIPO").AsBlob()));
        }
    }
}

TEST(ModuleStatements, ServerClock)
{
    EngineConnection connection(sharedDemoDirectory(600), demo::adminUser);
    // Pinned so SYSDATE has a known value.
    connection.setClock("2024-06-28 14:30:05");
    auto clock = connection.query({ "SELECT SYSDATE \"Data\" FROM DUAL" });
    clock->Open();
    // SYSDATE reads as days with the time as a fraction: 14:30:05 is 52205 seconds, 52205 / 86400
    // ≈ 0.60423 of a day, added to the whole-day value 45471; 1e-6 of a day is under a tenth of a
    // second.
    EXPECT_NEAR(clock->FieldByName("Data").AsDateTime(), 45471.0 + (14 * 3600 + 30 * 60 + 5) / 86400.0, 1e-6);
}

TEST(ModuleStatements, KeyLookupsOfTheFilterWindow)
{
    const QString directory = sharedDemoDirectory(600);
    EngineConnection connection(directory, demo::adminUser);
    RawConnection raw(directory);
    // table, column, key column, condition, key, expected (SQL over the raw data; empty: no row)
    const struct {
        const char* table;
        const char* column;
        const char* key;
        const char* condition;
        const char* value;
        const char* expectedSql;
    } cases[] = {
        { "korva_fin.regiao_venda", "nome", "sequencial_regiao_venda", "", "2",
            "SELECT NOME FROM KORVA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = 2" },
        { "korva_ven.tabela_preco", "descricao", "numero_tabela", "codigo_empresa = 1 and cancelado = 0", "2",
            "SELECT DESCRICAO FROM KORVA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = 2 AND CODIGO_EMPRESA = 1" },
        { "korva_ven.linha", "descricao", "codigo_linha", "", "30",
            "SELECT DESCRICAO FROM KORVA_VEN.LINHA WHERE CODIGO_LINHA = 30" },
        { "KORVA_MAT.Familia", "Nome", "Codigo_Familia", "", "3",
            "SELECT NOME FROM KORVA_MAT.FAMILIA WHERE CODIGO_FAMILIA = 3" },
        { "KORVA_MAT.Grupo", "Nome", "Codigo_Grupo", "codigo_familia = 3", "2",
            "SELECT NOME FROM KORVA_MAT.GRUPO WHERE CODIGO_FAMILIA = 3 AND CODIGO_GRUPO = 2" },
        { "korva_mat.v_almoxarifado", "nome", "codigo_almoxarifado", "codigo_empresa = 1", "12",
            "SELECT NOME FROM KORVA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 12" },
        { "korva_mat.v_almoxarifado", "nome", "codigo_almoxarifado", "codigo_empresa = 1", "21",
            "" }, // company 2's
        { "korva_mat.v_almoxarifado", "nome", "codigo_almoxarifado", "codigo_empresa = 1", "14",
            "" }, // inactive
        { "korva_fin.regiao_venda", "nome", "sequencial_regiao_venda", "", "77", "" },
    };
    for (const auto& c : cases) {
        // Built as the window builds it, e.g. the first case gives "SELECT nome FROM
        // korva_fin.regiao_venda WHERE sequencial_regiao_venda = :1".
        QStringList lines { QString("SELECT %1 FROM %2 WHERE %3 = :1").arg(c.column, c.table, c.key) };
        // An empty condition adds no line; otherwise it follows on a second line in parentheses.
        if (*c.condition)
            lines << QString("AND (%1)").arg(c.condition);
        auto query = connection.query(lines);
        // The key is bound as text, also for numeric key columns.
        query->ParamByName("1").setAsString(c.value);
        query->Open();
        // No row reads as an empty QString, which the cases with an empty expectedSql expect.
        const QString found = query->IsEmpty() ? QString() : query->Fields(0).AsString();
        EXPECT_EQ(found, *c.expectedSql ? raw.text(c.expectedSql) : QString()) << c.table << " " << c.value;
    }
}

TEST(ModuleStatements, CompanyListFollowsThePermissions)
{
    const QString directory = sharedDemoDirectory(600);
    // The module's statement in several lines; PERMISSAO_EMPRESA must let through exactly the
    // companies the user is linked to in USUARIO_EMPRESA.
    const QStringList companyQuery = { "select codigo_empresa,",
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social", "from korva_fis.empresa",
        "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1", "order by empresa.razao_social" };
    RawConnection raw(directory);
    // Three users with different permissions, each on a connection opened as that user.
    for (const char* user : { demo::adminUser, demo::regionalUser, demo::noRegionUser }) {
        EngineConnection connection(directory, user);
        auto query = connection.query(companyQuery);
        // to_char(n,'09') keeps a place for the sign, so company 2 gives " 02" and the label "(
        // 02) " plus the name; the raw side builds the same text from a space and the last two
        // characters of '0' joined to the code.
        const QStringList expected = rawRows(raw,
            QString("SELECT e.CODIGO_EMPRESA, '( ' || substr('0' || e.CODIGO_EMPRESA, -2) || ') ' || "
                    "e.RAZAO_SOCIAL "
                    "FROM KORVA_FIS.EMPRESA e JOIN KORVA.USUARIO_EMPRESA u ON u.CODIGO_EMPRESA = "
                    "e.CODIGO_EMPRESA "
                    "WHERE u.USERNAME = '%1' ORDER BY e.RAZAO_SOCIAL")
                .arg(user));
        // Rows hold the code and the label, compared in the RAZAO_SOCIAL order of both sides.
        EXPECT_EQ(rowsOf(*query), expected) << user;
    }
}

TEST(ModuleStatements, LookupStatementsOfTheFilterWindow)
{
    const QString directory = sharedDemoDirectory(600);
    RawConnection raw(directory);
    // Opened as the regional user, so the user pseudo-column in the first statement gives that
    // user, whom the expected SQL spells out.
    EngineConnection connection(directory, demo::regionalUser);
    const struct {
        const char* why;
        QString statement;
        const char* expectedSql;
        // Set when the statement has an ORDER BY, so the row order is compared as well.
        bool ordered;
    } cases[] = {
        { "regions of the user",
            " select rv.sequencial_regiao_venda \"Código\", rv.nome \"Descrição\"    from "
            "korva_fin.regiao_venda rv, "
            "korva_fin.regiao_usuario ru   where rv.sequencial_regiao_venda = ru.sequencial_regiao_venda     "
            "and "
            "ru.usuario = user ",
            "SELECT rv.SEQUENCIAL_REGIAO_VENDA, rv.NOME FROM KORVA_FIN.REGIAO_VENDA rv JOIN "
            "KORVA_FIN.REGIAO_USUARIO ru "
            "USING (SEQUENCIAL_REGIAO_VENDA) WHERE ru.USUARIO = 'JSILVA'",
            false },
        { "tables of region 2 and company 1",
            QString(" select t.numero_tabela \"Número\", t.descricao \"Descrição\"                   from "
                    "korva_ven.tabela_preco t, korva_ven.tabela_preco_regiao_venda tr   where "
                    "tr.sequencial_tabela_preco = t.sequencial_tabela_preco               and t.cancelado    "
                    "            "
                    "= 0                                       and tr.sequencial_regiao_venda = ")
                + "2" + "    and t.codigo_empresa = " + "1",
            "SELECT t.NUMERO_TABELA, t.DESCRICAO FROM KORVA_VEN.TABELA_PRECO t JOIN "
            "KORVA_VEN.TABELA_PRECO_REGIAO_VENDA "
            "tr USING (SEQUENCIAL_TABELA_PRECO) WHERE t.CANCELADO = 0 AND tr.SEQUENCIAL_REGIAO_VENDA = 2 AND "
            "t.CODIGO_EMPRESA = 1",
            false },
        { "tables of company 1",
            QString(" select t.numero_tabela \"Número\", t.descricao \"Descrição\"    from "
                    "korva_ven.tabela_preco t    "
                    "                        where t.codigo_empresa = ")
                + "1" + "    and t.cancelado      = 0 ",
            "SELECT NUMERO_TABELA, DESCRICAO FROM KORVA_VEN.TABELA_PRECO WHERE CODIGO_EMPRESA = 1 AND "
            "CANCELADO = 0",
            false },
        { "product lines",
            " select codigo_Linha \"Código\", descricao \"Descrição\"    from korva_ven.linha order by "
            "descricao ",
            "SELECT CODIGO_LINHA, DESCRICAO FROM KORVA_VEN.LINHA ORDER BY DESCRICAO", true },
        { "families",
            " SELECT CODIGO_Familia \"Código\", Nome \"Descrição\"    from korva_mat.familia  order by Nome ",
            "SELECT CODIGO_FAMILIA, NOME FROM KORVA_MAT.FAMILIA ORDER BY NOME", true },
        { "groups of family 3",
            "select CODIGO_grupo \"Código\", Nome \"Descrição\" from korva_mat.grupo where codigo_familia = "
            "3 order by Nome",
            "SELECT CODIGO_GRUPO, NOME FROM KORVA_MAT.GRUPO WHERE CODIGO_FAMILIA = 3 ORDER BY NOME", true },
        { "warehouses of company 2",
            QString(
                " select tmp.*                                from (                                  select "
                "a.CODIGO_ALMOXARIFADO \"Código\",           a.NOME \"Descrição\"                   from "
                "korva_mat.v_almoxarifado a            where a.codigo_empresa  = ")
                + "2" + "  ) tmp                                   "
                + " order by \"Código\"                        ",
            "SELECT CODIGO_ALMOXARIFADO, NOME FROM KORVA_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA = 2 AND ATIVO "
            "= 'S' "
            "ORDER BY 1",
            true },
    };
    for (const auto& c : cases) {
        auto query = connection.query({ c.statement });
        QStringList rows = rowsOf(*query);
        QStringList expected = rawRows(raw, c.expectedSql);
        // An empty expectation would let an empty result pass, so every case must find demo rows.
        ASSERT_FALSE(expected.isEmpty()) << c.why;
        // Without ORDER BY the engine may return rows in any order, so both lists are sorted as
        // text; with ORDER BY 1 the order is by code on both sides and SQLite's order is kept.
        if (!c.ordered) {
            rows.sort();
            expected.sort();
        } else if (!QString(c.expectedSql).endsWith(QLatin1String("ORDER BY 1"))) {
            // The engine sorts names linguistically (pt_BR): "Águas" among the A's.
            QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
            // Only the expected rows are resorted, by the second column (the text after the first
            // " | "); stable_sort keeps SQLite's order for equal names.
            std::stable_sort(expected.begin(), expected.end(), [&collator](const QString& a, const QString& b) {
                return collator.compare(a.section(QLatin1String(" | "), 1), b.section(QLatin1String(" | "), 1)) < 0;
            });
        }
        EXPECT_EQ(rows, expected) << c.why;
        // The quoted alias must keep its accent and case as the column's name.
        EXPECT_EQ(query->Fields(1).FieldName(), "Descrição") << c.why;
    }
}

TEST(ModuleStatements, PaymentConditionsOfAPriceTable)
{
    const QString directory = sharedDemoDirectory(600);
    RawConnection raw(directory);
    EngineConnection connection(directory, demo::adminUser);
    // The detail statement of the price table report, prepared once and rerun for each table.
    auto detail = connection.query(reports::relatorioDetalheSql());
    const qint64 tables = raw.number("SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO");
    int withConditions = 0;
    // Table keys are taken as 1 up to the table count, one run each.
    for (qint64 table = 1; table <= tables; ++table) {
        // Closed before the parameter changes, so the next Open runs for the new table.
        detail->Close();
        detail->ParamByName("SEQUENCIAL_TABELA_PRECO").setAsInteger(table);
        QStringList rows;
        // Floats are printed with two decimals to match printf('%.2f') on the raw side, e.g. 1.5
        // becomes "1.50".
        for (detail->Open(); !detail->Eof(); detail->Next())
            rows << QString("%1 | %2 | %3")
                        .arg(detail->FieldByName("DESCRICAO").AsString())
                        .arg(detail->FieldByName("ACRESCIMO").AsFloat(), 0, 'f', 2)
                        .arg(detail->FieldByName("LIMITE_DESCONTO").AsFloat(), 0, 'f', 2);
        QStringList expected = rawRows(raw,
            QString("SELECT c.DESCRICAO, printf('%.2f', t.ACRESCIMO), printf('%.2f', t.LIMITE_DESCONTO) FROM "
                    "KORVA_VEN.TABELA_PRECO_CONDICAO t JOIN KORVA_VEN.CONDICAO_PAGAMENTO c USING "
                    "(SEQUENCIAL_CONDICAO_PAGAMENTO) WHERE t.SEQUENCIAL_TABELA_PRECO = %1")
                .arg(table));
        // The statement's order is not checked, only the set of rows.
        rows.sort();
        expected.sort();
        EXPECT_EQ(rows, expected) << "table " << table;
        withConditions += !rows.isEmpty();
    }
    // At least one table must have conditions and at least one must have none, so both outcomes
    // are seen.
    EXPECT_GT(withConditions, 0);
    EXPECT_LT(withConditions, tables);
}

TEST(ModuleStatements, ErrorTextFromTheDatabase)
{
    EngineConnection connection(sharedDemoDirectory(600), demo::adminUser);
    // The translation the error dialog uses, rerun for each case by Close, a new value and Open.
    auto translate = connection.query({ "select korva.pkg_erro.mensagem_erro(:1) mensagem from dual" });
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        { "ORA-01722: invalid number", "Número inválido." },
        { "ORA-20005: Tabela de preço sem itens.\nORA-06512: at line 1", "Tabela de preço sem itens." },
        { "Field 'X' not found", "Field 'X' not found" },
        { "", "" }, // empty binds as null; a null result reads as empty text
    };
    // Known Oracle numbers map to Portuguese text, a user error (ORA-20005) shows its own text
    // without the ORA-06512 line, and text without an Oracle number comes back as it was.
    for (const auto& c : cases) {
        translate->Close();
        translate->ParamByName("1").setAsString(QString::fromUtf8(c.raw));
        translate->Open();
        EXPECT_EQ(translate->FieldByName("mensagem").AsString(), QString::fromUtf8(c.shown)) << c.raw;
    }
}

TEST_F(WritableDatabase, AccountingInconsistenciesAreRecordedListedAndCleared)
{
    EngineConnection connection(path(), demo::adminUser);
    RawConnection raw(path());
    // grava_inconsistencia fills INCONSISTENCIA_CONTABILIZACAO before the list is read.
    connection
        .query(
            { QString("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;" })
        ->ExecSQL();

    // The window's list statement, with DESCRICAO cut to 250 characters for the grid.
    auto list = connection.query({ "select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
        "  from korva_fis.inconsistencia_contabilizacao i", "order by i.data,", "         i.especie", " " });
    QStringList listed;
    int longest = 0;
    for (list->Open(); !list->Eof(); list->Next()) {
        listed << QString::number(list->FieldByName("CHAVE").AsInteger());
        EXPECT_EQ(list->FieldByName("DESCRICAO").AsString(),
            list->FieldByName("DESCRICAO_ERRO").AsString().left(250));
        longest = std::max(longest, int(list->FieldByName("DESCRICAO_ERRO").AsString().size()));
    }
    // The listed keys must equal the pending rows of user KORVA, in DATA, ESPECIE order.
    EXPECT_EQ(listed,
        rawRows(raw,
            "SELECT CHAVE FROM KORVA_FIS.INCONSISTENCIA_PENDENTE WHERE USUARIO = 'KORVA' ORDER BY DATA, "
            "ESPECIE"));
    // Without a text longer than 250 characters the cut would never be exercised.
    EXPECT_GT(longest, 250) << "the demo holds a text longer than the grid shows";
    // The cursor is closed before the rows it reads are deleted.
    list->Close();

    // zera_inconsistencia and the DELETE run in one block; the table must be empty afterwards.
    connection
        .query({ QString("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
            + "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;" })
        ->ExecSQL();
    EXPECT_EQ(raw.number("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    connection
        .query(
            { QString("BEGIN") + "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;" })
        ->ExecSQL();
    // Recording again must find nothing, so zera_inconsistencia has cleared what
    // grava_inconsistencia reads.
    EXPECT_EQ(raw.number("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0)
        << "the reset left nothing to record";
}
