// Companies with their logo and stock parameter, users with their companies, regions and
// employee rows, sales regions, currency indexes, table types and payment conditions.

#include "hostdb/SqliteHandle.h"
#include "hostdb/demo/DemoCatalog.h"
#include "hostdb/demo/DemoContext.h"
#include "hostdb/demo/DemoLogo.h"

namespace hostdb::demo {

namespace {

    // Inserts each code and name through one reused statement, so insertSql must take the code as
    // ?1 and the name as ?2.
    void writeNamedCodes(sqlite3* connection, const QString& insertSql, const std::vector<NamedCode>& rows)
    {
        SqliteStatement insert(connection, insertSql);
        for (const NamedCode& row : rows)
            insert.bind(1, row.code).bind(2, QString::fromUtf8(row.name)).run();
    }

    void writeCompanies(DemoContext& context)
    {
        SqliteStatement company(context.connection,
            QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, "
                           "CNPJ, CIDADE, UF, "
                           "LOGOTIPO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        SqliteStatement parameters(context.connection,
            QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, FORMA_ESTOQUE_COMERCIAL) "
                           "VALUES (?1, ?2)"));
        // Each company gets its EMPRESA row and its PARAMETROS row in the same pass, and adds one
        // to the summary's company count.
        for (const CompanyInfo& info : companies()) {
            // A zero logoColor passes a null QByteArray, which bindBlob turns into NULL; any other
            // colour stores a BMP drawn for that company code.
            company.bind(1, info.code)
                .bind(2, QString::fromUtf8(info.razaoSocial))
                .bind(3, QString::fromUtf8(info.nomeFantasia))
                .bind(4, QString::fromUtf8(info.cnpj))
                .bind(5, QString::fromUtf8(info.cidade))
                .bind(6, QString::fromUtf8(info.uf))
                .bindBlob(7, info.logoColor ? companyLogoBmp(info.code, info.logoColor) : QByteArray())
                .run();
            parameters.bind(1, info.code).bind(2, QString::fromUtf8(info.formaEstoqueComercial)).run();
            ++context.summary.companies;
        }
    }

    void writeUsers(DemoContext& context)
    {
        sqlite3* connection = context.connection;
        SqliteStatement user(
            connection, QStringLiteral("INSERT INTO KORVA.USUARIO (USERNAME, NOME) VALUES (?1, ?2)"));
        SqliteStatement permission(connection,
            QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (?1, ?2)"));
        SqliteStatement region(connection,
            QStringLiteral(
                "INSERT INTO KORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES (?1, ?2)"));
        SqliteStatement employee(connection,
            QStringLiteral("INSERT INTO KORVA_RH.FUNCIONARIO (MATRICULA, NOME, USERNAME, CODIGO_EMPRESA, "
                           "VISUALIZAR_REGIOES) VALUES (?1, ?2, ?3, ?4, ?5)"));
        // matricula is pre-incremented, so numbering starts at 1001. KORVA, JSILVA, MSOUZA and
        // RCOSTA take 1001 to 1004, ASANTOS takes none, and the ten people without a login follow
        // with 1005 to 1014.
        int matricula = 1000;
        for (const UserInfo& info : users()) {
            const QString username = QString::fromLatin1(info.username);
            user.bind(1, username).bind(2, QString::fromUtf8(info.name)).run();
            for (int company : info.companies)
                permission.bind(1, username).bind(2, company).run();
            for (int regionCode : info.regions)
                region.bind(1, username).bind(2, regionCode).run();
            // A negative visualizarRegioes means no employee row. Otherwise companies.front()
            // becomes the employee's company, which needs a non-empty company list.
            if (info.visualizarRegioes >= 0) {
                employee.bind(1, ++matricula)
                    .bind(2, QString::fromUtf8(info.name))
                    .bind(3, username)
                    .bind(4, info.companies.front())
                    .bind(5, info.visualizarRegioes)
                    .run();
            }
        }
        // Employees who do not use the system.
        for (const char* name : employeeNames()) {
            // For these rows USERNAME is bound NULL, and the company is whichever entry
            // context.random picks from companies().
            employee.bind(1, ++matricula)
                .bind(2, QString::fromUtf8(name))
                .bindNull(3)
                .bind(4, context.random.pick(companies()).code)
                .bind(5, 0)
                .run();
        }
    }

} // namespace

void writeOrganisation(DemoContext& context)
{
    // Companies and sales regions are written before users, so the company and region codes in the
    // users' link and employee rows already exist.
    writeCompanies(context);
    writeNamedCodes(context.connection,
        QStringLiteral("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (?1, ?2)"),
        salesRegions());
    writeUsers(context);
    writeNamedCodes(context.connection,
        QStringLiteral("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (?1, ?2)"),
        currencyIndexes());
    // This update must come after the index rows are inserted, because it only changes existing
    // rows. Code 1 gets R$, code 2 gets US$, and any other code gets €.
    hostdb::execute(context.connection,
        QStringLiteral("UPDATE KORVA_FIN.INDICE SET SIMBOLO = CASE CODIGO_INDICE WHEN 1 THEN 'R$' "
                       "WHEN 2 THEN 'US$' ELSE '€' END"));
    writeNamedCodes(context.connection,
        QStringLiteral("INSERT INTO KORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO) VALUES (?1, ?2)"),
        tableTypes());
    writeNamedCodes(context.connection,
        QStringLiteral("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) "
                       "VALUES (?1, ?2)"),
        paymentConditions());
}

} // namespace hostdb::demo
