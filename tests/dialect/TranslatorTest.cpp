// Statement translation: tokens, names, stored code, blocks, SET ROLE and DML forms, run
// against small tables with Oracle-like declared types.
#include "DialectFixture.h"
#include "engine/backends/sqlite/dialect/SqlToken.h"

using db::sqlite::TranslatedStatement;

namespace dialect_test {
namespace {

    // The USER column is created quoted, so tests can tell it from the USER function. Rows 1, 2
    // and 12 have descriptions in different cases, one of them accented.
    class Translation : public DialectFixture {
    protected:
        void SetUp() override
        {
            DialectFixture::SetUp();
            exec(QStringLiteral("CREATE TABLE KORVA_VEN.LINHA(CODIGO_LINHA NUMBER, DESCRICAO VARCHAR2(40), "
                                "\"USER\" VARCHAR2(10))"));
            exec(QStringLiteral("INSERT INTO KORVA_VEN.LINHA VALUES (1, 'Alpha', 'u1'), (2, 'beta', 'u2'), "
                                "(12, 'Ação', 'u3')"));
        }
    };

    // Text inside literals, comments, hints and quoted names must come back as written. Here, ':x'
    // is no bind, '(+)' no outer join, q'[it's]' and 'it''s' both give it's, N'n' gives n, and the
    // comment text sysdate || is not evaluated.
    TEST_F(Translation, LiteralsCommentsAndQuotedNamesAreNeverRewritten)
    {
        const Rows rows = query(QStringLiteral(
            "SELECT ':x', '(+)', 'a||b', 'it''s', q'[it's]', N'n', \"USER\" /* sysdate || */ -- user '\n"
            "  FROM korva_ven.linha /*+ INDEX(linha) */ WHERE codigo_linha = 1"));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (QStringList { ":x", "(+)", "a||b", "it's", "it's", "n", "u1" }));
    }

    // Comparing two literals blank-padded leaves each literal as written: a literal that holds
    // what looks like a statement comes back whole (found by fuzzing: its trailing blank was cut).
    TEST_F(Translation, BlankPaddedLiteralsKeepTheirText)
    {
        // The first CASE compares a literal that looks like a statement, with a trailing blank.
        // The second shows that comparison pads blanks: 'a  ' equals 'a', giving y.
        const QString sql = QStringLiteral("SELECT CASE WHEN ',' = ' id.nome from t where x ' THEN 'y' ELSE 'n' END, "
                                           "CASE WHEN 'a  ' = 'a' THEN 'y' ELSE 'n' END FROM DUAL");
        // With nullptr as the third argument, no schema information is passed to the translation.
        const auto translated = db::sqlite::translateOracle(sql, catalog, nullptr);
        ASSERT_EQ(translated.statements.size(), 1);
        // The translated text must still contain the literal whole, trailing blank included.
        EXPECT_TRUE(translated.statements.front().contains(QLatin1String("' id.nome from t where x '")))
            << translated.statements.front().toStdString();
        EXPECT_EQ(query(sql).front(), (QStringList { "n", "y" }));
    }

    TEST_F(Translation, LexerRejectsUnterminatedText)
    {
        // An unclosed string, an unclosed quoted name and an unclosed comment must each raise an
        // error rather than run.
        for (const char* sql :
            { "SELECT 'abc FROM DUAL", "SELECT \"abc FROM DUAL", "SELECT 1 /* x FROM DUAL" })
            EXPECT_THROW(query(QLatin1String(sql)), db::EDatabaseError) << sql;
    }

    // Found by fuzzing: a ':' written hard against a product made the rewritten product's function
    // name a bind parameter (:ORA_MUL). What a rewrite puts in is kept apart from the token before.
    TEST_F(Translation, RewrittenTextNeverFusesWithTheTokenBeforeIt)
    {
        // '::c' and '-:c' put a bind next to other tokens. Lexing the translation again must find
        // :C as the only bind, so no rewritten name was absorbed into a bind.
        for (const char* sql : { "SELECT ::c*a FROM DUAL", "SELECT 1 FROM DUAL WHERE 2 = -:c/2" }) {
            const auto t = db::sqlite::translateOracle(QLatin1String(sql), catalog);
            QStringList binds;
            for (const auto& token : db::sqlite::dialect::lex(t.statements.at(0))) {
                if (token.kind == db::sqlite::dialect::TokenKind::Bind)
                    binds << token.text;
            }
            EXPECT_EQ(binds, QStringList { QStringLiteral(":C") }) << t.statements.at(0).toStdString();
        }
    }

    // :codigo and :Codigo become one upper-case :CODIGO. A repeated :1 reads one value, so 'ab'
    // joined with itself gives abab.
    TEST_F(Translation, BindsMatchWithoutRegardToCaseAndRepeatShareOneValue)
    {
        const auto t = db::sqlite::translateOracle(
            QStringLiteral("SELECT :codigo, :Codigo, :1, :1 FROM DUAL"), catalog);
        EXPECT_TRUE(t.statements.at(0).startsWith(QLatin1String("SELECT :CODIGO AS")));
        EXPECT_FALSE(t.statements.at(0).contains(QLatin1String(":Codigo")));
        EXPECT_EQ(query(QStringLiteral("SELECT :codigo||:CODIGO, :1 FROM DUAL"),
                      { { "codigo", "ab" }, { "1", 5 } })[0],
            (QStringList { "abab", "5" }));
    }

    // Unquoted names are upper-cased and quoted aliases kept as written. Expressions lose their
    // blanks: codigo_linha + 1 becomes CODIGO_LINHA+1 and nvl(:p, 0) becomes NVL(:P,0). Qualified
    // columns and rowid drop the qualifier, and * reports the quoted USER column as USER.
    TEST_F(Translation, ColumnNamesAreTheOnesOracleReports)
    {
        EXPECT_EQ(
            columnNames(QStringLiteral(
                "select codigo_linha, descricao xx, descricao \"Código\", codigo_linha + 1, l.descricao,"
                " nvl(:p, 0), rowid, l.rowid, SYSDATE \"Data\", trim(user) from korva_ven.linha l")),
            (QStringList { "CODIGO_LINHA", "XX", "Código", "CODIGO_LINHA+1", "DESCRICAO", "NVL(:P,0)",
                "ROWID", "ROWID", "Data", "TRIM(USER)" }));
        EXPECT_EQ(columnNames(QStringLiteral("select * from korva_ven.linha")),
            (QStringList { "CODIGO_LINHA", "DESCRICAO", "USER" }));
        EXPECT_EQ(columnNames(QStringLiteral("select tmp.* from (select codigo_linha||'-'||descricao linha, "
                                             "codigo_linha from korva_ven.linha) tmp")),
            (QStringList { "LINHA", "CODIGO_LINHA" }));
    }

    // Blanks outside literals are dropped and the rest is upper-cased, keeping the first 30
    // characters. DESCRICAO, ||, ' - ', ||, CODIGO_LINHA make exactly 30, so the name ends there,
    // with the blanks inside the literal kept.
    TEST_F(Translation, AnExpressionIsNamedAfterItsFirstThirtyCharactersAsWritten)
    {
        EXPECT_EQ(columnNames(QStringLiteral("select descricao || ' - ' || codigo_linha || ' - ' || \"USER\", "
                                             "(select max(codigo_linha) from korva_ven.linha), "
                                             "(select (select 'a\"b' from dual) from dual) from korva_ven.linha")),
            (QStringList { "DESCRICAO||' - '||CODIGO_LINHA", "(SELECTMAX(CODIGO_LINHA)FROMKO", "(SELECT(SELECT'A\"B'FROMDUAL)FR" }));
    }

    // Twelve and then a thousand nested scalar sub-queries must each translate to less than ten
    // times their source length.
    TEST_F(Translation, NestedScalarSubqueriesGrowTheTranslationLinearly)
    {
        // Each level once named its column after the whole text inside it, quotes doubled.
        const auto nested = [](int depth) {
            // The innermost literal holds a double quote, so any copying that doubles quotes would
            // show in the length.
            QString sql = QStringLiteral("'x\"y'");
            for (int i = 0; i < depth; ++i)
                sql = QStringLiteral("(select %1 from dual)").arg(sql);
            return QStringLiteral("select %1 from dual").arg(sql);
        };
        const QString sql = nested(12);
        EXPECT_LT(db::sqlite::translateOracle(sql, catalog).statements.at(0).size(), 10 * sql.size());
        EXPECT_EQ(value(sql), QStringLiteral("x\"y"));
        const QString deep = nested(1000);
        EXPECT_LT(db::sqlite::translateOracle(deep, catalog).statements.at(0).size(), 10 * deep.size());
    }

    // The outer WHERE and ORDER BY refer to the inner quoted aliases. Upper-cased, Alpha and Ação
    // start with A and beta does not, and code 1 orders before 12.
    TEST_F(Translation, WrappedLookupStatementResolvesQuotedAliases)
    {
        // A lookup dialog wraps the caller's statement and filters and orders by its quoted aliases.
        const QString sql = QStringLiteral("SELECT * FROM (\n select codigo_Linha \"Código\", descricao "
                                           "\"Descrição\"    from korva_ven.linha order by descricao \n)\n"
                                           "/* Clausula WHERE */\nWHERE Upper(\"Descrição\") LIKE 'A%' \n/* "
                                           "Clausula ORDER BY */\nORDER BY \"Código\"");
        EXPECT_EQ(columnNames(sql), (QStringList { "Código", "Descrição" }));
        EXPECT_EQ(query(sql), (Rows { { "1", "Alpha" }, { "12", "Ação" } }));
    }

    // Both the bare DUAL and its alias d expose the one DUMMY value X.
    TEST_F(Translation, DualWithAndWithoutAlias)
    {
        EXPECT_EQ(
            query(QStringLiteral("select dual.dummy, d.dummy from dual, dual d")), (Rows { { "X", "X" } }));
    }

    // SQLite can take an unknown double-quoted name as a string literal, so this query must fail
    // instead of returning the text nocol.
    TEST_F(Translation, UnknownQuotedNameIsAnErrorNotAString)
    {
        EXPECT_THROW(query(QStringLiteral("SELECT \"nocol\" FROM korva_ven.linha")), db::EDatabaseError);
    }

    // The text bind '01' matches the number 1. In the DECODE query, '' is NULL and returns the
    // column itself (all 3 rows), '12' selects Ação, and 'abc' cannot become a number.
    TEST_F(Translation, TextBindComparedWithNumberColumn)
    {
        EXPECT_EQ(query(QStringLiteral("select descricao from korva_ven.linha where codigo_linha = :p"),
                      { { "p", "01" } }),
            (Rows { { "Alpha" } }));
        // DECODE returns the type of its first result: a text bind becomes a number, or ORA-01722.
        const QString byDecode = QStringLiteral("select descricao from korva_ven.linha l where "
                                                "l.codigo_linha = decode(:p, Null, l.codigo_linha, :p)");
        EXPECT_EQ(query(byDecode, { { "p", "12" } }), (Rows { { "Ação" } }));
        EXPECT_EQ(query(byDecode, { { "p", "" } }).size(), 3u);
        try {
            query(byDecode, { { "p", "abc" } });
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01722")));
        }
    }

    TEST_F(Translation, DecodeWithATextBindAgainstNumberZero)
    {
        // The family filter binds its code as text: '0' must select every row.
        const QString sql = QStringLiteral("select count(*) from korva_ven.linha l where l.codigo_linha = "
                                           "DECODE(:f, 0, l.codigo_linha, :f)");
        EXPECT_EQ(value(sql, { { "f", "0" } }), QStringLiteral("3"));
        EXPECT_EQ(value(sql, { { "f", "2" } }), QStringLiteral("1"));
        EXPECT_EQ(value(sql, { { "f", "" } }), QStringLiteral("0")); // a null family matches nothing
    }

    // A likely( hint must appear only when the DECODE gives back the very column it is compared
    // with, as a whole condition. Row counts are checked to show that the hint leaves results
    // unchanged.
    TEST_F(Translation, AFilterTheParameterMaySwitchOffIsMarkedLikelyForThePlanner)
    {
        struct Case {
            const char* why;
            const char* where;
            bool hinted;
            // rowsOff and rowsOn are null for the cases that get no hint, and are read only when
            // hinted is true.
            const char* rowsOff; // count with :f = '0'
            const char* rowsOn; // count with :f = '2'
        };
        const Case cases[] = {
            { "the DECODE gives the compared column back: the filter may be off",
                "l.codigo_linha = DECODE(:f, 0, l.codigo_linha, :f)", true, "3", "1" },
            // '0' compares the column with 0 (no line has it); any other value keeps every line.
            { "the column as the default", "codigo_linha = decode(:f, 0, :f, codigo_linha)", true, "0", "3" },
            { "among other conditions", "l.descricao is not null and l.codigo_linha = DECODE(:f, 0, l.codigo_linha, :f) and 1 = 1",
                true, "3", "1" },
            { "another column: a filter that always filters", "l.codigo_linha = DECODE(:f, 0, l.sequencial_linha, :f)",
                false, nullptr, nullptr },
            { "part of a larger expression", "l.codigo_linha = DECODE(:f, 0, l.codigo_linha, :f) + 0", false, nullptr,
                nullptr },
            { "not a whole condition", "l.codigo_linha || 'x' = DECODE(:f, 0, l.codigo_linha, :f)", false, nullptr,
                nullptr },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            const QString sql = QStringLiteral("select count(*) from korva_ven.linha l where ") + QLatin1String(c.where);
            const QString translated = db::sqlite::translateOracle(sql, catalog, nullptr).statements.at(0);
            // The hint is detected by the text likely( in the translation, which is printed when
            // the check fails.
            EXPECT_EQ(translated.contains(QLatin1String("likely(")), c.hinted) << translated.toStdString();
            if (c.hinted) { // the hint changes no row
                EXPECT_EQ(value(sql, { { "f", "0" } }), QLatin1String(c.rowsOff));
                EXPECT_EQ(value(sql, { { "f", "2" } }), QLatin1String(c.rowsOn));
            }
        }
    }

    TEST_F(Translation, UserColumnQualifiedOrQuotedIsNotTheFunction)
    {
        EXPECT_EQ(query(QStringLiteral(
                      "select l.user, \"USER\", user from korva_ven.linha l where codigo_linha = 2")),
            (Rows { { "u2", "u2", "KORVA" } }));
    }

    TEST_F(Translation, DeleteWithoutFromAndUpdateWithAlias)
    {
        query(QStringLiteral("UPDATE korva_ven.linha l SET l.descricao = 'Gama' WHERE l.codigo_linha = 2"));
        EXPECT_EQ(value(QStringLiteral("select descricao from korva_ven.linha where codigo_linha = 2")),
            QStringLiteral("Gama"));
        const auto del = db::sqlite::translateOracle(
            QStringLiteral("delete korva_ven.linha where codigo_linha = 1"), catalog);
        EXPECT_EQ(del.kind, TranslatedStatement::Kind::Command);
        query(QStringLiteral("delete korva_ven.linha where codigo_linha = 1"));
        EXPECT_EQ(value(QStringLiteral("select count(*) from korva_ven.linha")), QStringLiteral("2"));
        EXPECT_THROW(
            query(QStringLiteral("delete korva_ven.linha l where l.codigo_linha = 1")), db::EDatabaseError);
    }

    // A schema-qualified table followed by a column list must not be read as a package call taking
    // arguments.
    TEST_F(Translation, InsertIntoQualifiedTableWithColumnListIsNoCall)
    {
        query(QStringLiteral("INSERT INTO korva_ven.linha (codigo_linha, descricao) VALUES (7, 'Delta')"));
        EXPECT_EQ(value(QStringLiteral("select descricao from korva_ven.linha where codigo_linha = 7")),
            QStringLiteral("Delta"));
    }

    // CREATE TABLE and CREATE VIEW with a schema prefix are run as DDL. The view's column list
    // renames a to c.
    TEST_F(Translation, CreateTableInASchemaIsDdlNotACall)
    {
        query(QStringLiteral("CREATE TABLE korva.t (a NUMBER, b VARCHAR2(10))"));
        query(QStringLiteral("INSERT INTO korva.t (a, b) VALUES (1, 'x')"));
        query(QStringLiteral("CREATE VIEW korva.v (c) AS SELECT a FROM korva.t"));
        EXPECT_EQ(value(QStringLiteral("select c from korva.v")), QStringLiteral("1"));
    }

    // An unqualified CREATE lands in the login schema given to SqliteSchemaTypes. With an empty
    // login schema the translation refuses it with ORA-01031.
    TEST_F(Translation, AnUnqualifiedCreateGoesToTheLoginSchemaOrIsRefused)
    {
        const auto translate = [this](const char* sql, const QString& loginSchema) {
            // The schema object is built for each call and passed by address, so it only has to
            // outlive that one translation.
            const db::sqlite::SqliteSchemaTypes schema(db, loginSchema);
            return db::sqlite::translateOracle(QLatin1String(sql), catalog, &schema).statements.at(0);
        };
        for (const char* sql : { "create table t (a number)", "CREATE VIEW v AS SELECT 1 x FROM DUAL" })
            exec(translate(sql, QStringLiteral("KORVA_FIN")));
        EXPECT_EQ(value(QStringLiteral("select count(*) from korva_fin.t")), QStringLiteral("0"));
        EXPECT_EQ(value(QStringLiteral("select x from korva_fin.v")), QStringLiteral("1"));
        try {
            translate("create table u (a number)", QString());
            ADD_FAILURE() << "a table without a schema to land in";
        } catch (const db::EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01031"))) << e.message().toStdString();
        }
    }

    // SET ROLE yields the SetRole kind and no SQL statements, so the password text never reaches
    // the database. Comments placed between SET and ROLE must not hide the statement's kind.
    TEST_F(Translation, SetRoleRunsNothingAndKeepsThePasswordOut)
    {
        const auto t = db::sqlite::translateOracle(
            QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY s3cr'et"), catalog);
        EXPECT_EQ(t.kind, TranslatedStatement::Kind::SetRole);
        EXPECT_TRUE(t.statements.empty());
        // Comments around the words do not hide it (they never change what a statement is).
        EXPECT_EQ(db::sqlite::translateOracle(
                      QStringLiteral("/* papel */ SET/**/-- x\n ROLE KORVA_USER IDENTIFIED BY \"a b'"), catalog)
                      .kind,
            TranslatedStatement::Kind::SetRole);
    }

    // A query and an INSERT are told apart by kind, and text with only blanks is refused.
    TEST_F(Translation, StatementKinds)
    {
        EXPECT_EQ(db::sqlite::translateOracle(QStringLiteral("select 1 from dual"), catalog).kind,
            TranslatedStatement::Kind::Query);
        EXPECT_EQ(db::sqlite::translateOracle(
                      QStringLiteral("insert into korva_ven.linha values (3, 'x', 'y')"), catalog)
                      .kind,
            TranslatedStatement::Kind::Command);
        EXPECT_THROW(db::sqlite::translateOracle(QStringLiteral("   "), catalog), db::EDatabaseError);
    }

    // 100000 nested parentheses are refused with ORA-00900, while 9000 still translate. 50 run in
    // SQLite, which stops at 1000 levels. A DECODE nested 8000 deep must also translate without an
    // error.
    TEST_F(Translation, DeepNestingIsRefusedBeforeItCanOverflowTheStack)
    {
        const auto nested = [](int depth) {
            return QStringLiteral("SELECT %1 1 %2 FROM DUAL")
                .arg(QString(depth, QLatin1Char('(')), QString(depth, QLatin1Char(')')));
        };
        try {
            db::sqlite::translateOracle(nested(100000), catalog);
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-00900"))) << e.message().toStdString();
        }
        // Deep but allowed: translated (SQLite itself refuses beyond 1000 levels).
        EXPECT_NO_THROW(db::sqlite::translateOracle(nested(9000), catalog));
        EXPECT_EQ(value(nested(50)), QStringLiteral("1"));
        QString decode = QStringLiteral("1");
        for (int i = 0; i < 8000; ++i)
            decode = QStringLiteral("DECODE(%1, %2, 'a', 'b')").arg(decode).arg(i);
        EXPECT_NO_THROW(db::sqlite::translateOracle(QStringLiteral("SELECT %1 FROM DUAL").arg(decode), catalog));
    }

    // Each case fails the chain for its own reason. 200000 appended terms exceed the size limit
    // while lexing, and 40000 exceed 1000 operators before a tree is built.
    TEST_F(Translation, AStatementTooLargeIsRefusedBeforeItIsTranslated)
    {
        const struct {
            int terms;
            const char* reason;
        } cases[] = {
            { 200000, "too large" }, // by its size, while lexing
            { 40000, "more than 1000 operators" }, // by its operators, before the tree is built
        };
        for (const auto& c : cases) {
            QString chain = QStringLiteral("SELECT 'a'");
            for (int i = 0; i < c.terms; ++i)
                chain += QStringLiteral(" || 'a'");
            try {
                db::sqlite::translateOracle(chain + QStringLiteral(" FROM DUAL"), catalog);
                ADD_FAILURE() << "no error for " << c.terms;
            } catch (const db::EDatabaseError& e) {
                EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-00900"))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QLatin1String(c.reason))) << e.message().toStdString();
            }
        }
        // Many short expressions are no long one.
        QString many = QStringLiteral("SELECT 1");
        // 2000 select items of one operator each stay within the operator limit, because the limit
        // counts one expression at a time.
        for (int i = 0; i < 2000; ++i)
            many += QStringLiteral(", 'a' || 'b'");
        EXPECT_NO_THROW(db::sqlite::translateOracle(many + QStringLiteral(" FROM DUAL"), catalog));
    }

    // Six nested DECODEs, each mapping 1, 2 and 12 to themselves, must translate to under forty
    // times the source length and return 1, 2, 12 in order.
    TEST_F(Translation, NestedDecodeEvaluatesItsOperandOnce)
    {
        // Each level compares the level below with its search values: the text grows with the
        // nesting, not with its square or more.
        QString decode = QStringLiteral("codigo_linha");
        for (int i = 0; i < 6; ++i)
            decode = QStringLiteral("DECODE(%1, 1, 1, 2, 2, 12, 12, 0)").arg(decode);
        const QString sql = QStringLiteral("select %1 from korva_ven.linha order by 1").arg(decode);
        EXPECT_LT(db::sqlite::translateOracle(sql, catalog).statements.at(0).size(), 40 * sql.size());
        EXPECT_EQ(query(sql), (Rows { { "1" }, { "2" }, { "12" } }));
    }

    // Two translations of the same text, with an outer join and a DECODE, must produce identical
    // statements.
    TEST_F(Translation, TranslationIsAPureFunctionOfTheText)
    {
        const QString sql = QStringLiteral("select decode(codigo_linha, 1, 'a'||descricao) x from "
                                           "korva_ven.linha l, dual where l.codigo_linha(+) = 1");
        EXPECT_EQ(db::sqlite::translateOracle(sql, catalog).statements,
            db::sqlite::translateOracle(sql, catalog).statements);
    }

} // namespace
} // namespace dialect_test
