// The price-table report statement, run through the engine with the window's bindings and
// each of its four orderings, against rows worked out independently from the demo data.

#include <QCollator>
#include "DemoDirectory.h"
#include "EngineConnection.h"
#include "ReportExpectation.h"

#include "core/DateTime.h"
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/SqliteConnection.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "pricetable/PriceTableStatements.h"

#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace hostdb;
using namespace hostdb::test;

namespace {

// The window's report statement with the ordering for one "Ordenação"/"Quebra" choice as a
// further line, as the window appends it.
QStringList reportStatement(int ordenacao, int quebra)
{
    // The ordering goes in as one extra line after the window's statement lines.
    return reports::relatorioSql() + QStringList { reports::ordenacaoSql(ordenacao, quebra) };
}

// why names the case in the trace; empty is checked against the expected rows, so a change in the
// demo data that turns a case empty or non-empty fails loudly.
struct ReportCase {
    const char* why;
    ReportFilters filters;
    bool empty; // the case is meant to give no rows
};

// Starts from the ReportFilters defaults (company 1, region 0, family and group "0", line break,
// no stock) and applies the optional change.
ReportFilters filters(const char* user, std::function<void(ReportFilters&)> change = {})
{
    ReportFilters f;
    f.user = QString::fromLatin1(user);
    if (change)
        change(f);
    return f;
}

// Cases cover the text filters, each region rule, each stock mode and base prices; each runs in
// all four orderings.
std::vector<ReportCase> reportCases()
{
    return {
        { "every table of company 1", filters(demo::adminUser), false },
        { "tables linked to region 1", filters(demo::adminUser, [](auto& f) { f.regiao = 1; }), false },
        { "one table number and one line, bound as text",
            filters(demo::adminUser,
                [](auto& f) {
                    // Bound as text, as the window binds them, so the statement must convert them
                    // itself.
                    f.numeroTabela = "1";
                    f.codigoLinha = "20";
                }),
            false },
        { "family 3, group 2, family break",
            filters(demo::adminUser,
                [](auto& f) {
                    f.codigoFamilia = "3";
                    f.codigoGrupo = "2";
                    f.tipoQuebra = "F";
                }),
            false },
        { "family 4 with a null group",
            filters(demo::adminUser,
                [](auto& f) {
                    f.codigoFamilia = "4";
                    // An empty string binds as null.
                    f.codigoGrupo = "";
                }),
            false },
        { "a null family matches nothing", filters(demo::adminUser, [](auto& f) { f.codigoFamilia = ""; }),
            true },
        { "region 0 for a user who must choose a region", filters(demo::regionalUser), true },
        { "the regional user's region 2", filters(demo::regionalUser, [](auto& f) { f.regiao = 2; }), false },
        { "a region not assigned to the regional user",
            filters(demo::regionalUser, [](auto& f) { f.regiao = 4; }), true },
        { "a user who sees every region, region 0, company 2",
            filters(demo::managerUser, [](auto& f) { f.empresa = 2; }), false },
        { "a user who sees every region, his region 2",
            filters(demo::managerUser, [](auto& f) { f.regiao = 2; }), false },
        { "a user without employee row", filters(demo::noEmployeeUser), true },
        { "stock by balance, warehouse 11",
            filters(demo::adminUser,
                [](auto& f) {
                    f.exibirEstoque = 1;
                    f.almoxarifado = 11;
                }),
            false },
        { "stock by lot ('F'), warehouse 21",
            filters(demo::adminUser,
                [](auto& f) {
                    f.empresa = 2;
                    f.exibirEstoque = 1;
                    f.almoxarifado = 21;
                }),
            false },
        { "stock by lot ('C'), warehouse 32",
            filters(demo::adminUser,
                [](auto& f) {
                    f.empresa = 3;
                    f.exibirEstoque = 1;
                    f.almoxarifado = 32;
                }),
            false },
        { "a company without commercial stock",
            filters(demo::adminUser,
                [](auto& f) {
                    f.empresa = 4;
                    f.exibirEstoque = 1;
                    f.almoxarifado = 41;
                }),
            true },
        { "base prices printed", filters(demo::adminUser, [](auto& f) { f.imprimeTabelaBase = 1; }), false },
    };
}

// Numbers are bound as floats and filter codes as strings, as the window does, so an empty filter
// reaches the statement as a null text.
void bind(db::TQuery& query, const ReportFilters& f)
{
    query.ParamByName("codigo_empresa").setAsFloat(f.empresa);
    query.ParamByName("sequencial_regiao").setAsFloat(f.regiao);
    query.ParamByName("numero_tabela").setAsString(f.numeroTabela);
    query.ParamByName("codigo_linha").setAsString(f.codigoLinha);
    // A fixed reference day keeps stock and validity results the same on every run.
    query.ParamByName("data").setAsDateTime(core::toTDateTime(QDateTime(QDate(2024, 6, 28), QTime(0, 0))));
    query.ParamByName("codigo_familia").setAsString(f.codigoFamilia);
    query.ParamByName("codigo_grupo").setAsString(f.codigoGrupo);
    query.ParamByName("tipo_quebra").setAsString(f.tipoQuebra);
    query.ParamByName("exibir_estoque").setAsFloat(f.exibirEstoque);
    query.ParamByName("codigo_almoxarifado").setAsFloat(f.almoxarifado);
    query.ParamByName("imprime_tabela_base").setAsInteger(f.imprimeTabelaBase);
}

// Three decimals let doubles from both sides compare as text despite rounding noise.
QString money(double value) { return QString::number(value, 'f', 3); }

// Every column the layout prints, as one text.
QString signature(const ExpectedRow& r, const QString& user)
{
    return QStringList { QString::number(r.sequencialTabela), r.codigoProduto, r.descricaoProduto,
        money(r.preco), money(r.precoBase), money(r.estoque), r.descricaoTabela, r.validadeTabela,
        r.descricaoTipoPreco, r.moedaTabela, r.tipoTabela, r.quebra, r.pFamilia, r.pLinha, user }
        .join(" | ");
}

// Same columns in the same order as the ExpectedRow overload, so both sides' lists can compare
// entry by entry; USUARIO is compared with the filter's user.
QString signature(db::TQuery& q)
{
    const auto text = [&](const char* name) { return q.FieldByName(name).AsString(); };
    const auto amount = [&](const char* name) { return money(q.FieldByName(name).AsFloat()); };
    return QStringList { QString::number(q.FieldByName("SEQUENCIAL_TABELA_PRECO").AsInteger()),
        text("CODIGO_PRODUTO"), text("DESCRICAO_PRODUTO"), amount("PRECO"), amount("PRECO_BASE"),
        amount("ESTOQUE_COMERCIAL"), text("DESCRICAO_TABELA"), text("VALIDADE_TABELA"),
        text("DESCRICAO_TIPO_PRECO"), text("MOEDA_TABELA"), text("TIPO_TABELA"), text("QUEBRA"),
        text("P_FAMILIA"), text("P_LINHA"), text("USUARIO") }
        .join(" | ");
}

// Fills only the fields orderKey reads, so the statement's own row order can be checked.
ExpectedRow keyOf(db::TQuery& q)
{
    ExpectedRow r {};
    r.numeroTabela = q.FieldByName("NUMERO_TABELA").AsInteger();
    r.descricao = q.FieldByName("DESCRICAO").AsString();
    r.codigoLinha = q.FieldByName("CODIGO_LINHA").AsInteger();
    r.codigoFamilia = q.FieldByName("CODIGO_FAMILIA").AsInteger();
    r.codigoGrupo = q.FieldByName("CODIGO_GRUPO").AsInteger();
    r.codigoProduto = q.FieldByName("CODIGO_PRODUTO").AsString();
    r.descricaoProduto = q.FieldByName("DESCRICAO_PRODUTO").AsString();
    return r;
}

} // namespace

// For each case, the expected rows are computed from the data, then each of the four orderings is
// run through the engine and compared for content and order.
TEST(ReportStatement, ReturnsTheExpectedRowsInEachOrdering)
{
    const QString directory = sharedDemoDirectory(600);
    int nonEmpty = 0;
    for (const ReportCase& c : reportCases()) {
        SCOPED_TRACE(c.why);
        const std::vector<ExpectedRow> expected = expectedReportRows(directory, c.filters);
        // A mismatch here means the demo data changed, not the statement.
        ASSERT_EQ(expected.empty(), c.empty) << "the demo data no longer holds this case";
        nonEmpty += !expected.empty();

        QStringList expectedRows;
        for (const ExpectedRow& row : expected)
            expectedRows << signature(row, c.filters.user);
        expectedRows.sort();

        // The engine connection uses the case's user, which decides the region permission and
        // USUARIO.
        EngineConnection connection(directory, c.filters.user);
        for (int ordenacao : { 0, 1 }) {
            for (int quebra : { 0, 1 }) {
                SCOPED_TRACE(QString("ordering %1, break %2").arg(ordenacao).arg(quebra).toStdString());
                auto query = connection.query(reportStatement(ordenacao, quebra));
                QStringList rows, keys;
                try {
                    bind(*query, c.filters);
                    // Keys are collected in the order the statement returns rows, before any
                    // sorting.
                    for (query->Open(); !query->Eof(); query->Next()) {
                        rows << signature(*query);
                        keys << keyOf(*query).orderKey(ordenacao, quebra);
                    }
                } catch (const db::EDatabaseError& error) {
                    // A database error fails this ordering instead of leaving partial rows.
                    FAIL() << error.what();
                }
                // Text sorts linguistically (pt_BR), field by field.
                QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
                // Compares keys field by field with the pt_BR collator; when one key is a prefix
                // of the other, the shorter one sorts first.
                const auto before = [&collator](const QString& a, const QString& b) {
                    const QStringList fa = a.split(QChar(1)), fb = b.split(QChar(1));
                    for (qsizetype k = 0; k < std::min(fa.size(), fb.size()); ++k) {
                        if (const int order = collator.compare(fa[k], fb[k]); order != 0)
                            return order < 0;
                    }
                    return fa.size() < fb.size();
                };
                QStringList sortedKeys = keys;
                // A stable sort leaves equal keys where they were, so the comparison fails only
                // when the statement really returned rows out of order.
                std::stable_sort(sortedKeys.begin(), sortedKeys.end(), before);
                EXPECT_EQ(keys, sortedKeys) << "rows out of order";
                // Content is compared as sorted lists, since order was already checked through the
                // keys.
                rows.sort();
                EXPECT_EQ(rows.size(), expectedRows.size());
                EXPECT_EQ(rows, expectedRows);
            }
        }
    }
    // At least 10 cases must yield rows, so the comparison is not passing on empty results.
    EXPECT_GE(nonEmpty, 10);
}

// Translates each ordering to SQLite and reads its query plan, expecting the sorter to handle only
// the trailing ORDER BY terms while the leading ones come from an index.
TEST(ReportStatement, EachOrderingSortsOnlyTheRowsOfOnePriceTableAtATime)
{
    // The price tables come in order from an index on the company's table numbers, so the
    // preview gets its first rows once the first table's rows are sorted, not all of them.
    EngineConnection connection(sharedDemoDirectory(600), demo::adminUser);
    auto& sqlite = dynamic_cast<db::sqlite::SqliteConnection&>(connection.handle().connection());
    const db::sqlite::SqliteSchemaTypes schema(sqlite.raw());
    for (int ordenacao : { 0, 1 }) {
        for (int quebra : { 0, 1 }) {
            SCOPED_TRACE(QString("ordering %1, break %2").arg(ordenacao).arg(quebra).toStdString());
            // The same Oracle-to-SQLite translation the engine applies, using the connection's
            // schema types; only the first resulting statement is planned.
            const QString translated = db::sqlite::translateOracle(reportStatement(ordenacao, quebra).join('\n'),
                db::sqlite::StoredCodeCatalog::instance(), &schema)
                                           .statements.at(0);
            sqlite3_stmt* plan = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(sqlite.raw(), ("EXPLAIN QUERY PLAN " + translated).toUtf8().constData(), -1,
                          &plan, nullptr),
                SQLITE_OK);
            QStringList steps;
            while (sqlite3_step(plan) == SQLITE_ROW)
                steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            sqlite3_finalize(plan);
            EXPECT_TRUE(steps.contains(QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY")))
                << steps.join('\n').toStdString();
        }
    }
}

// Checks the column names and order the report layout reads, and the parameter columns' texts for
// the default filters.
TEST(ReportStatement, ColumnsAreNamedAsOracleReportsThem)
{
    EngineConnection connection(sharedDemoDirectory(600), demo::adminUser);
    auto query = connection.query(reportStatement(0, 0));
    bind(*query, filters(demo::adminUser));
    query->Open();
    const QStringList expected = { "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "DESCRICAO_TABELA",
        "DESCRICAO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_UNIDADE_PESO",
        "EMBALAGEM", "PRECO", "CODIGO_LINHA", "DESCRICAO_LINHA", "PRECO_BASE", "ESTOQUE_COMERCIAL", "USUARIO",
        "DATA_REFERENCIA", "P_EMPRESA", "P_REGIAO_VENDA", "P_LINHA", "P_TABELA_PRECO",
        "P_IMPRIME_TABELA_BASE", "TIPO_TABELA", "P_FAMILIA", "P_GRUPO", "VALIDADE_TABELA", "TIPO_PRECO",
        "DESCRICAO_TIPO_PRECO", "MOEDA_TABELA", "CODIGO_GRUPO", "CODIGO_FAMILIA", "FAMILIA", "GRUPO", "LINHA",
        "QUEBRA", "PESO_LIQUIDO" };
    // Names must match one by one, in this order.
    EXPECT_EQ(query->FieldNames(), expected);
    EXPECT_EQ(query->FieldByName("P_EMPRESA").AsString(), "1 - Alimentos Serra Gaúcha Ltda");
    // With region 0, no table number and group "0", the parameter columns print the "all" markers.
    EXPECT_EQ(query->FieldByName("P_REGIAO_VENDA").AsString(), "<Todas>");
    EXPECT_EQ(query->FieldByName("P_TABELA_PRECO").AsString(), "<Todas>");
    EXPECT_EQ(query->FieldByName("P_GRUPO").AsString(), "<Todos>");
}
