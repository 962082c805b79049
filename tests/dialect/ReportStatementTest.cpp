// The price-table report statement with its four orderings over a small company: filters,
// outer join to the currency index, DECODE on text binds, table function and stock sums.
#include "DialectFixture.h"
#include "HostRoutines.h"

#include "pricetable/PriceTableStatements.h"

#include <QVariant>

namespace dialect_test {
namespace {

    // Table 10 takes its base prices from table 11, where P1 costs 9 and P2 and P3 have no item.
    // In LOTE_ENTRADA, only product 1's lot of 4 is neither cancelled nor shipped in warehouse 3,
    // and product 3's lot sits in warehouse 8. Material codes equal product numbers, which the
    // stock function turns into 13, 23 and 33.
    const char* const kSchema[] = {
        "CREATE TABLE KORVA_VEN.TABELA_PRECO(SEQUENCIAL_TABELA_PRECO NUMBER, NUMERO_TABELA NUMBER, DESCRICAO "
        "VARCHAR2(40),"
        " SEQUENCIAL_TABELA_BASE NUMBER, CODIGO_EMPRESA NUMBER, ID_TIPO_TABELA NUMBER, CODIGO_INDICE NUMBER, "
        "CANCELADO NUMBER,"
        " VALIDADE_INICIAL DATE, VALIDADE_FINAL DATE, TIPO_PRECO VARCHAR2(2))",
        "CREATE TABLE KORVA_VEN.ITEM_PRECO(SEQUENCIAL_TABELA_PRECO NUMBER, SEQUENCIAL_PRODUTO NUMBER, PRECO "
        "NUMBER)",
        "CREATE TABLE KORVA_VEN.PRODUTO(SEQUENCIAL_PRODUTO NUMBER, CODIGO_PRODUTO VARCHAR2(10), DESCRICAO "
        "VARCHAR2(40),"
        " CODIGO_UNIDADE_PESO VARCHAR2(3), EMBALAGEM VARCHAR2(10), SEQUENCIAL_LINHA NUMBER, CODIGO_MATERIAL "
        "NUMBER, PESO_LIQUIDO NUMBER)",
        "CREATE TABLE KORVA_VEN.LINHA(SEQUENCIAL_LINHA NUMBER, CODIGO_LINHA NUMBER, DESCRICAO VARCHAR2(40))",
        "CREATE TABLE KORVA_VEN.TIPO_TABELA(ID_TIPO_TABELA NUMBER, DESCRICAO VARCHAR2(40))",
        "CREATE TABLE KORVA_VEN.PARAMETROS(CODIGO_EMPRESA NUMBER, FORMA_ESTOQUE_COMERCIAL VARCHAR2(1))",
        "CREATE TABLE KORVA_VEN.TABELA_PRECO_REGIAO_VENDA(SEQUENCIAL_TABELA_PRECO NUMBER, "
        "SEQUENCIAL_REGIAO_VENDA NUMBER)",
        "CREATE TABLE KORVA_FIN.INDICE(CODIGO_INDICE NUMBER, DESCRICAO VARCHAR2(20))",
        "CREATE TABLE KORVA_FIN.REGIAO_VENDA(SEQUENCIAL_REGIAO_VENDA NUMBER, NOME VARCHAR2(20))",
        "CREATE TABLE KORVA_FIN.REGIAO_USUARIO(SEQUENCIAL_REGIAO_VENDA NUMBER, USUARIO VARCHAR2(30))",
        "CREATE TABLE KORVA_FIS.EMPRESA(CODIGO_EMPRESA NUMBER, RAZAO_SOCIAL VARCHAR2(60))",
        "CREATE TABLE KORVA_MAT.MATERIAL(CODIGO_MATERIAL NUMBER, CODIGO_FAMILIA NUMBER, CODIGO_GRUPO NUMBER)",
        "CREATE TABLE KORVA_MAT.FAMILIA(CODIGO_FAMILIA NUMBER, NOME VARCHAR2(20))",
        "CREATE TABLE KORVA_MAT.GRUPO(CODIGO_FAMILIA NUMBER, CODIGO_GRUPO NUMBER, NOME VARCHAR2(20))",
        "CREATE TABLE KORVA_PCP.LOTE_ENTRADA(SEQUENCIAL_PRODUTO NUMBER, PESO NUMBER, CANCELADO NUMBER, "
        "CODIGO_ALMOXARIFADO NUMBER, EXPEDIDO NUMBER)",
        "CREATE TABLE KORVA_RH.FUNCIONARIO(USERNAME VARCHAR2(30), VISUALIZAR_REGIOES NUMBER)",
        // table 100 (base 101, currency 1, linked to region 5), table 101 (unknown currency, no validity),
        // 102 cancelled
        "INSERT INTO KORVA_VEN.TABELA_PRECO VALUES (10, 100, 'Tabela A', 11, 1, 1, 1, 0, '2024-01-01 "
        "00:00:00', '2024-12-31 00:00:00', 'UN'),"
        " (11, 101, 'Base', NULL, 1, 1, 99, 0, NULL, NULL, 'CO'), (12, 102, 'Velha', NULL, 1, 1, 1, 1, NULL, "
        "NULL, 'XX')",
        "INSERT INTO KORVA_VEN.ITEM_PRECO VALUES (10, 1, 10.5), (10, 2, 20), (10, 3, 30), (11, 1, 9), (12, "
        "1, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO VALUES (1, 'P1', 'Zeta', 'KG', 'cx', 1, 1, 1.5), (2, 'P2', 'Alfa', "
        "'UN', 'cx', 1, 2, 2),"
        " (3, 'P3', 'Meio', 'KG', 'sc', 2, 3, 3)",
        "INSERT INTO KORVA_VEN.LINHA VALUES (1, 1, 'Linha Um'), (2, 2, 'Linha Dois')",
        "INSERT INTO KORVA_VEN.TIPO_TABELA VALUES (1, 'Venda')",
        "INSERT INTO KORVA_VEN.PARAMETROS VALUES (1, 'F')",
        "INSERT INTO KORVA_VEN.TABELA_PRECO_REGIAO_VENDA VALUES (10, 5)",
        "INSERT INTO KORVA_FIN.INDICE VALUES (1, 'Real')",
        "INSERT INTO KORVA_FIN.REGIAO_VENDA VALUES (5, 'Sul')",
        "INSERT INTO KORVA_FIN.REGIAO_USUARIO VALUES (5, 'KORVA')",
        "INSERT INTO KORVA_FIS.EMPRESA VALUES (1, 'Matriz')",
        "INSERT INTO KORVA_MAT.MATERIAL VALUES (1, 1, 1), (2, 2, 1), (3, 1, 2)",
        "INSERT INTO KORVA_MAT.FAMILIA VALUES (1, 'Fam Um'), (2, 'Fam Dois')",
        "INSERT INTO KORVA_MAT.GRUPO VALUES (1, 1, 'G11'), (2, 1, 'G21'), (1, 2, 'G12')",
        "INSERT INTO KORVA_PCP.LOTE_ENTRADA VALUES (1, 4, 0, 3, 0), (1, 100, 1, 3, 0), (1, 50, 0, 3, 1), (3, "
        "7, 0, 8, 0)",
        "INSERT INTO KORVA_RH.FUNCIONARIO VALUES ('KORVA', 1)",
    };

    class ReportStatement : public DialectFixture {
    protected:
        void SetUp() override
        {
            // Routines go into the catalogue and onto the connection before the schema is built.
            // host must be registered before installAll, because the installers hand its address
            // to SQLite.
            DialectFixture::SetUp();
            addHostRoutines(catalog, &host);
            catalog.installAll(db);
            for (const char* sql : kSchema)
                exec(QString::fromUtf8(sql));
            // These defaults open every filter: zero region, family and group, an empty table and
            // line, and no stock. AllFiltersOpenListsEveryLiveTableInCodeOrder relies on them, and
            // each test changes single entries from here.
            binds = { { "codigo_empresa", 1.0 }, { "sequencial_regiao", 0.0 }, { "numero_tabela", "" },
                { "codigo_linha", "" }, { "data", "2024-03-15 00:00:00" }, { "codigo_familia", "0" },
                { "codigo_grupo", "0" }, { "tipo_quebra", "L" }, { "exibir_estoque", 0.0 },
                { "codigo_almoxarifado", 0.0 }, { "imprime_tabela_base", 0 } };
        }

        QString statement(int ordering, int quebra) const
        {
            QString sql;
            // The report lines are joined with CRLF, and the ordering clause chosen by ordering
            // and quebra is appended last.
            for (const QString& line : reports::relatorioSql())
                sql += line + QStringLiteral("\r\n");
            return sql + reports::ordenacaoSql(ordering, quebra);
        }

        // The named columns of every row.
        Rows run(const QStringList& columns, int ordering = 0, int quebra = 0)
        {
            const QString sql = statement(ordering, quebra);
            const QStringList names = columnNames(sql);
            Rows out;
            for (const QStringList& row : query(sql, binds)) {
                QStringList picked;
                for (const QString& c : columns)
                    picked << row.value(names.indexOf(c), QStringLiteral("<no column %1>").arg(c));
                out.push_back(picked);
            }
            return out;
        }

        // Routines read and write this object through the pointer given in SetUp, so it lives
        // exactly as long as the fixture.
        HostState host;
        Binds binds;
    };

    TEST_F(ReportStatement, ColumnNamesAreOracles)
    {
        const QStringList names = columnNames(statement(0, 0));
        EXPECT_EQ(names.size(), 35); // one per select-list item of the inner statement
        for (const char* n : { "SEQUENCIAL_TABELA_PRECO", "DESCRICAO_TABELA", "PRECO_BASE",
                 "ESTOQUE_COMERCIAL", "USUARIO", "P_REGIAO_VENDA", "VALIDADE_TABELA", "DESCRICAO_TIPO_PRECO",
                 "MOEDA_TABELA", "QUEBRA", "PESO_LIQUIDO" })
            EXPECT_TRUE(names.contains(QLatin1String(n))) << n;
    }

    TEST_F(ReportStatement, AllFiltersOpenListsEveryLiveTableInCodeOrder)
    {
        EXPECT_EQ(run({ "DESCRICAO_TABELA", "CODIGO_PRODUTO", "PRECO", "PRECO_BASE", "MOEDA_TABELA",
                      "VALIDADE_TABELA", "DESCRICAO_TIPO_PRECO", "QUEBRA", "P_FAMILIA", "P_GRUPO",
                      "P_REGIAO_VENDA", "P_LINHA", "USUARIO", "ESTOQUE_COMERCIAL" }),
            (Rows {
                { "100 - Tabela A", "P1", "10.5", "9", "Real", "01/01/2024 Até 31/12/2024", "Único", "1",
                    "<Todas>", "<Todos>", "<Todas>", "<Todas>", "KORVA", "0" },
                { "100 - Tabela A", "P2", "20", "0", "Real", "01/01/2024 Até 31/12/2024", "Único", "1",
                    "<Todas>", "<Todos>", "<Todas>", "<Todas>", "KORVA", "0" },
                { "100 - Tabela A", "P3", "30", "0", "Real", "01/01/2024 Até 31/12/2024", "Único", "2",
                    "<Todas>", "<Todos>", "<Todas>", "<Todas>", "KORVA", "0" },
                { "101 - Base", "P1", "9", "0", "NULL", "NULL", "Condição de Pagamento", "1", "<Todas>",
                    "<Todos>", "<Todas>", "<Todas>", "KORVA", "0" },
            }));
    }

    TEST_F(ReportStatement, FourOrderings)
    {
        // Ordering 1 puts P2 ahead of P1 inside table 100, unlike code order.
        EXPECT_EQ(run({ "NUMERO_TABELA", "CODIGO_PRODUTO" }, 1, 0),
            (Rows { { "100", "P2" }, { "100", "P1" }, { "100", "P3" }, { "101", "P1" } }));
        binds["tipo_quebra"] = "F";
        // With tipo_quebra F the break is the family-group of the product's material. P1 has
        // material 1 (family 1, group 1), P3 has material 3 (1-2) and P2 has material 2 (2-1), and
        // rows follow that break.
        EXPECT_EQ(run({ "NUMERO_TABELA", "CODIGO_PRODUTO", "QUEBRA" }, 0, 1),
            (Rows { { "100", "P1", "1-1" }, { "100", "P3", "1-2" }, { "100", "P2", "2-1" },
                { "101", "P1", "1-1" } }));
        // Both orderings combine here: P1 and P3 share family 1 and come before P2.
        EXPECT_EQ(run({ "CODIGO_PRODUTO" }, 1, 1), (Rows { { "P1" }, { "P3" }, { "P2" }, { "P1" } }));
    }

    TEST_F(ReportStatement, FiltersByTextBinds)
    {
        // Family 2 holds only material 2, which only P2 uses.
        binds["codigo_familia"] = "2";
        EXPECT_EQ(run({ "CODIGO_PRODUTO", "P_FAMILIA" }), (Rows { { "P2", "2 - Fam Dois" } }));
        binds["codigo_familia"] = "1";
        // Family 1 with group 2 is material 3, so P3 alone remains.
        binds["codigo_grupo"] = "2";
        EXPECT_EQ(run({ "CODIGO_PRODUTO", "P_GRUPO" }), (Rows { { "P3", "2 - G12" } }));
        binds["codigo_familia"] = "0";
        binds["codigo_grupo"] = "";
        binds["numero_tabela"] = "101";
        binds["codigo_linha"] = "1";
        EXPECT_EQ(run({ "DESCRICAO_TABELA", "P_TABELA_PRECO", "P_LINHA" }),
            (Rows { { "101 - Base", "Base", "1 - Linha Um" } }));
        // A table number that is not numeric raises a database error rather than matching nothing.
        binds["numero_tabela"] = "abc";
        EXPECT_THROW(run({ "CODIGO_PRODUTO" }), db::EDatabaseError);
    }

    TEST_F(ReportStatement, RegionAndStock)
    {
        // Only table 10 is linked to region 5, so table 101's row drops out.
        binds["sequencial_regiao"] = 5.0;
        EXPECT_EQ(run({ "NUMERO_TABELA", "CODIGO_PRODUTO", "P_REGIAO_VENDA" }),
            (Rows { { "100", "P1", "5 - Sul" }, { "100", "P2", "5 - Sul" }, { "100", "P3", "5 - Sul" } }));
        binds["sequencial_regiao"] = 0.0;
        // With FORMA_ESTOQUE_COMERCIAL 'F', stock is summed from LOTE_ENTRADA: only the lot of 4
        // counts, and products with no stock in warehouse 3 are left out.
        binds["exibir_estoque"] = 1.0;
        binds["codigo_almoxarifado"] = 3.0;
        EXPECT_EQ(run({ "NUMERO_TABELA", "CODIGO_PRODUTO", "ESTOQUE_COMERCIAL" }),
            (Rows { { "100", "P1", "4" }, { "101", "P1", "4" } }));
        // With 'S', the stock comes from the host table function instead. material * 10 +
        // warehouse gives 1 * 10 + 3 = 13 for P1, and the double result prints as 13.0.
        exec(QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET FORMA_ESTOQUE_COMERCIAL = 'S'"));
        EXPECT_EQ(run({ "CODIGO_PRODUTO", "ESTOQUE_COMERCIAL" }),
            (Rows { { "P1", "13.0" }, { "P2", "23.0" }, { "P3", "33.0" }, { "P1", "13.0" } }));
    }

    TEST_F(ReportStatement, UserWithoutEmployeeRowGetsNothing)
    {
        // OUTRO has no FUNCIONARIO row, so the report yields nothing.
        session.user = QStringLiteral("OUTRO");
        EXPECT_TRUE(run({ "CODIGO_PRODUTO" }).empty());
    }

} // namespace
} // namespace dialect_test
