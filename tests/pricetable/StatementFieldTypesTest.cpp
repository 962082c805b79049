// The field type of every computed column of every statement the module runs, as an Oracle server
// describes it: numbers are Float fields, texts String, dates DateTime, a bind variable's column
// has the type bound (a number's is NUMBER). The types come from the statement, never from the
// rows, so each statement runs on the demo data as the module runs it and the table below is the
// whole review. Columns that pass a table's column through keep its declared type and are not
// listed.
#include "DemoHost.h"
#include "pricetable/FilterLookups.h"
#include "pricetable/PriceTableReport.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

struct Computed {
    const char* column;
    FieldType type;
};

void expectTypes(db::TQuery& query, std::initializer_list<Computed> computed)
{
    query.Last(); // every row read: nothing the rows hold changes a type
    for (const Computed& c : computed) {
        const db::TField* field = query.FindField(QString::fromUtf8(c.column));
        ASSERT_NE(field, nullptr) << c.column;
        EXPECT_EQ(field->DataType(), c.type) << c.column;
    }
}

// The report statement: one row per price item, its ORDER BY for each ordering and break.
TEST(StatementFieldTypes, TheReportInEveryOrdering)
{
    DemoHost host;
    for (int ordenacao = 0; ordenacao <= 1; ++ordenacao) {
        for (int quebra = 0; quebra <= 1; ++quebra) {
            SCOPED_TRACE(ordenacao * 10 + quebra);
            host.setEmpresa(2);
            reports::PriceTableReport report([] { return std::optional<QImage>(); });
            report.saveStatement();
            reports::PriceTableFilters filters;
            filters.codigoEmpresa = 2;
            filters.imprimePrecoBase = true;
            filters.exibirEstoque = quebra == 1;
            filters.codigoAlmoxarifado = quebra == 1 ? 21 : 0;
            filters.ordenacao = ordenacao;
            filters.quebra = quebra;
            filters.dataBase = 45000.0; // the window's date edit holds a date
            report.open(filters);
            // clang-format off
            expectTypes(report.Q_Relatorio, {
                { "DESCRICAO_TABELA",      FieldType::String },   // numero_tabela||' - '||descricao
                { "PRECO_BASE",            FieldType::Float },    // nvl((select ip.preco ...), 0)
                { "ESTOQUE_COMERCIAL",     FieldType::Float },    // decode(:exibir_estoque, 1, nvl(case ... end, 0), 0)
                { "USUARIO",               FieldType::String },   // trim(user)
                { "DATA_REFERENCIA",       FieldType::DateTime }, // :data, bound as a date
                { "P_EMPRESA",             FieldType::String },   // codigo_empresa||' - '||razao_social
                { "P_REGIAO_VENDA",        FieldType::String },   // decode(:sequencial_regiao, 0, '<Todas>', (select ...))
                { "P_LINHA",               FieldType::String },   // decode(:codigo_linha, Null, '<Todas>', ...)
                { "P_TABELA_PRECO",        FieldType::String },   // decode(:numero_tabela, Null, '<Todas>', tp.descricao)
                { "P_IMPRIME_TABELA_BASE", FieldType::Float },    // :imprime_tabela_base, bound as an integer
                { "P_FAMILIA",             FieldType::String },   // decode(nvl(:codigo_familia,0), 0, '<Todas>', ...)
                { "P_GRUPO",               FieldType::String },   // decode(nvl(:codigo_grupo,0), 0, '<Todos>', ...)
                { "VALIDADE_TABELA",       FieldType::String },   // decode(validade_inicial, Null, '', to_char(...)||...)
                { "DESCRICAO_TIPO_PRECO",  FieldType::String },   // decode(tipo_preco, 'UN', 'Único', ...)
                { "FAMILIA",               FieldType::String },   // codigo_familia||' - '||nome
                { "GRUPO",                 FieldType::String },   // codigo_grupo||' - '||nome
                { "LINHA",                 FieldType::String },   // codigo_linha||' - '||descricao
                { "QUEBRA",                FieldType::String },   // case when :tipo_quebra = 'F' then ...||'-'||... else ... end
                // passed through: declared NUMBER columns are Float fields too
                { "PRECO",                 FieldType::Float },
                { "PESO_LIQUIDO",          FieldType::Float },
                { "NUMERO_TABELA",         FieldType::Float },
            });
            // clang-format on
        }
    }
}

// The statements of the window, its lookups and checks, and the calls of stored code.
TEST(StatementFieldTypes, LookupsChecksAndStoredCode)
{
    DemoHost host;
    struct Statement {
        QString sql;
        std::initializer_list<Computed> computed;
    };
    // clang-format off
    const Statement statements[] = {
        // The window's company list.
        { QStringLiteral("select codigo_empresa,\n"
                         "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
                         "from korva_fis.empresa\n"
                         "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\n"
                         "order by empresa.razao_social"),
            { { "RAZAO_SOCIAL", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } } },
        // The lookups, as the search dialog wraps them.
        { QStringLiteral("SELECT * FROM (") + reports::almoxarifadoLookupSql(QStringLiteral("1")) + QStringLiteral(")"),
            { { "Código", FieldType::Float }, { "Descrição", FieldType::String } } },
        { QStringLiteral("SELECT * FROM (") + reports::tabelaPrecoLookupSql(0, QStringLiteral("1")) + QStringLiteral(")"),
            { { "Número", FieldType::Float }, { "Descrição", FieldType::String } } },
        // Stored code: the session's company, an error message, the server clock.
        { QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), { { "EMPRESA", FieldType::Float } } },
        { QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"),
            { { "MENSAGEM", FieldType::String } } },
        { QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), { { "Data", FieldType::DateTime } } },
        // The accounting inconsistencies' list.
        { QStringLiteral("select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
                         "  from korva_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie"),
            { { "DESCRICAO", FieldType::String }, { "DATA", FieldType::DateTime } } },
    };
    // clang-format on
    for (const Statement& s : statements) {
        SCOPED_TRACE(s.sql.toStdString());
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setText(s.sql);
        if (db::TParam* p = query.Params().FindParam(QStringLiteral("1")))
            p->setAsFloat(1);
        query.Open();
        expectTypes(query, s.computed);
    }
}

} // namespace
