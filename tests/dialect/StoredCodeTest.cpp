// Dotted stored-code names, TABLE() over a table function, and BEGIN ... END; blocks.
#include "DialectFixture.h"
#include "HostRoutines.h"

using db::sqlite::TranslatedStatement;

namespace dialect_test {
namespace {

    // Host routines are registered against the fixture's host state and installed into the
    // database. Then company 1 (Matriz), 7 (Filial) and 9 (Oculta) are created, along with one
    // inconsistency row for company 1.
    class StoredCode : public DialectFixture {
    protected:
        void SetUp() override
        {
            DialectFixture::SetUp();
            // The routines are added to the catalog before installAll, so the install step covers
            // them. They get the address of the host member, which lives as long as the fixture.
            addHostRoutines(catalog, &host);
            catalog.installAll(db);
            exec(QStringLiteral(
                "CREATE TABLE KORVA_FIS.EMPRESA(CODIGO_EMPRESA NUMBER, RAZAO_SOCIAL VARCHAR2(60))"));
            exec(QStringLiteral(
                "INSERT INTO KORVA_FIS.EMPRESA VALUES (1, 'Matriz'), (7, 'Filial'), (9, 'Oculta')"));
            exec(QStringLiteral("CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO(CODIGO_EMPRESA NUMBER, "
                                "DESCRICAO_ERRO VARCHAR2(400))"));
            exec(QStringLiteral("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, 'x')"));
        }

        // Runs a block as the engine does: every step in order.
        void run(const QString& block, const Binds& binds = {})
        {
            // The text is translated first to require the Block kind, so a block misread as
            // another kind of statement fails the test before it is run.
            const auto t = db::sqlite::translateOracle(block, catalog);
            ASSERT_EQ(t.kind, TranslatedStatement::Kind::Block);
            query(block, binds);
        }

        // Tests set host.empresa and read host.inconsistencyCalls to see what the routines did.
        HostState host;
    };

    // SET_EMPRESA stores 7 through a bind. GET_EMPRESA then returns 7 whether it is written bare
    // with an alias or with empty parentheses, and company 7 is Filial.
    TEST_F(StoredCode, PackageFunctionWithAndWithoutParentheses)
    {
        run(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), { { "empresa", 7.0 } });
        EXPECT_EQ(value(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")),
            QStringLiteral("7"));
        EXPECT_EQ(columnNames(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")),
            QStringList { "EMPRESA" });
        EXPECT_EQ(value(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
                                       "KORVA.PKG_KORVA.GET_EMPRESA()")),
            QStringLiteral("Filial"));
    }

    // Company 9 is absent from the result, Filial sorts before Matriz, and to_char with '09' pads
    // the code to two digits behind a sign space: ( 07).
    TEST_F(StoredCode, CompanyListWithPermissionAndTwoDigitCode)
    {
        EXPECT_EQ(query(QStringLiteral(
                      "select codigo_empresa,\n       '('||to_char(codigo_empresa,'09')||') '||razao_social "
                      "razao_social\n"
                      "from korva_fis.empresa\nwhere "
                      "KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\norder by empresa.razao_social")),
            (Rows { { "7", "( 07) Filial" }, { "1", "( 01) Matriz" } }));
    }

    // The FROM alias korva names the table, so korva.get_empresa reads its column (42) instead of
    // calling the package function, which would give host.empresa, 1.
    TEST_F(StoredCode, FromAliasTakesPrecedenceOverAPackageName)
    {
        exec(QStringLiteral("CREATE TABLE KORVA.PKG_KORVA(GET_EMPRESA NUMBER)"));
        exec(QStringLiteral("INSERT INTO KORVA.PKG_KORVA VALUES (42)"));
        host.empresa = 1;
        EXPECT_EQ(value(QStringLiteral("select korva.get_empresa from korva.pkg_korva korva")),
            QStringLiteral("42"));
    }

    // An unknown package must fail with ORA-00904 naming PKG_NADA, not return a value.
    TEST_F(StoredCode, UnknownDottedCallIsAnError)
    {
        try {
            query(QStringLiteral("select korva.pkg_nada.f(1) from dual"));
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-00904"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("PKG_NADA")));
        }
    }

    // The bound text, quotes included, reaches the routine unchanged and comes back prefixed with
    // "Erro: ".
    TEST_F(StoredCode, ErrorMessageFunctionWithBoundRawText)
    {
        EXPECT_EQ(value(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                      { { "1", "ORA-1 'x'" } }),
            QStringLiteral("Erro: ORA-1 'x'"));
    }

    // The table function is called once per material row with that row's code. With almox 3, codes
    // 1 and 2 give 13.0 and 23.0, and the NULL code gives NULL. In the join form with 5, the NULL
    // code contributes no row. GET_EMPRESA is no table function, so TABLE() over it throws.
    TEST_F(StoredCode, TableFunctionIsCorrelatedWithTheOuterRow)
    {
        exec(QStringLiteral("CREATE TABLE KORVA_MAT.MATERIAL(CODIGO_MATERIAL NUMBER)"));
        exec(QStringLiteral("INSERT INTO KORVA_MAT.MATERIAL VALUES (1), (2), (NULL)"));
        EXPECT_EQ(query(QStringLiteral("select m.codigo_material, (select peso from table "
                                       "(korva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual"
                                       " (1, :almox, m.codigo_material, trunc(sysdate)))) peso from "
                                       "korva_mat.material m order by 1"),
                      { { "almox", 3.0 } }),
            (Rows { { "1", "13.0" }, { "2", "23.0" }, { "NULL", "NULL" } }));
        EXPECT_EQ(query(QStringLiteral("select s.peso from korva_mat.material m, "
                                       "table(korva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual"
                                       "(1, 5, m.codigo_material, sysdate)) s order by 1")),
            (Rows { { "15.0" }, { "25.0" } }));
        EXPECT_THROW(
            query(QStringLiteral("select * from table(korva.pkg_korva.get_empresa)")), db::EDatabaseError);
    }

    // The block holds a bare package call and a DELETE without FROM, and translates to two
    // statements. Running it calls the routine once and empties the table. A block of only NULL;
    // translates to no statements.
    TEST_F(StoredCode, BlockOfCallsAndDml)
    {
        const QString block
            = QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                             "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
        const auto t = db::sqlite::translateOracle(block, catalog);
        ASSERT_EQ(t.statements.size(), 2u);
        run(block);
        EXPECT_EQ(host.inconsistencyCalls, 1);
        EXPECT_EQ(value(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao")),
            QStringLiteral("0"));
        EXPECT_TRUE(
            db::sqlite::translateOracle(QStringLiteral("begin null; end;"), catalog).statements.empty());
    }

    // Every refusal must name the construct that was refused: DECLARE, IF, the := assignment, the
    // unknown call, or the END reached where a semicolon was due.
    TEST_F(StoredCode, UnsupportedBlocksFailNamingTheConstruct)
    {
        const struct {
            const char* block;
            const char* named;
        } cases[] = {
            { "DECLARE x NUMBER; BEGIN NULL; END;", "DECLARE" },
            { "BEGIN IF 1 = 1 THEN NULL; END IF; END;", "IF" },
            { "BEGIN :x := 1; END;", ":=" },
            { "BEGIN KORVA.NAO_EXISTE; END;", "KORVA.NAO_EXISTE" },
            { "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1) END;", "END" },
        };
        for (const auto& c : cases) {
            try {
                db::sqlite::translateOracle(QLatin1String(c.block), catalog);
                ADD_FAILURE() << "no error for " << c.block;
            } catch (const db::EDatabaseError& e) {
                EXPECT_TRUE(e.message().contains(QLatin1String(c.named)))
                    << c.block << " -> " << e.message().toStdString();
            }
        }
    }

} // namespace
} // namespace dialect_test
