/*
 * Defines, as SQL text, the tables, views, indexes and reference rows of each schema of the host
 * database, and runs them against one schema file. Each schema is a SchemaDefinition built by its
 * own function. hostSchemas gathers them once, in a fixed order, into a static list, and
 * schemaFileName maps a schema's name to its file. createSchemaObjects executes every DDL
 * statement and then every row statement on a connection whose main database is that file. Names
 * in the statements are unqualified, so the same text works under whatever name the file is later
 * attached as.
 */
#include "hostdb/Schema.h"

#include "hostdb/SqliteHandle.h"

namespace hostdb {

namespace {

    // The KORVA schema is the only one here whose rows list is not empty. Its CREATE VIRTUAL TABLE
    // names the module korva_session_rows, so SQLite rejects the statement with "no such module"
    // unless that module is already registered on the connection that runs it. Any connection that
    // later reads KORVA_SESSION needs the same registration.
    SchemaDefinition korva()
    {
        // USUARIO_EMPRESA's composite key allows one row for each USERNAME and CODIGO_EMPRESA
        // pair. USUARIO.ATIVO defaults to 1. The MENSAGEM_ERRO rows go in as one multi-row INSERT,
        // so a repeated CODIGO_ERRO would violate the primary key and fail the whole statement,
        // and with it createSchemaObjects. Row order in the list carries no meaning, since the
        // table is keyed by CODIGO_ERRO.
        return { QStringLiteral("KORVA"),
            {
                // Hand-over rows the host writes for the module; read in N_VALUE order. Private
                // to the connection that writes them (SessionRows.h).
                "CREATE VIRTUAL TABLE KORVA_SESSION USING korva_session_rows",
                "CREATE TABLE USUARIO (USERNAME VARCHAR2(30) NOT NULL PRIMARY KEY, NOME VARCHAR2(60) NOT "
                "NULL, "
                "ATIVO NUMBER(1) DEFAULT 1 NOT NULL)",
                // Companies each user may see (PERMISSAO_EMPRESA).
                "CREATE TABLE USUARIO_EMPRESA (USERNAME VARCHAR2(30) NOT NULL, CODIGO_EMPRESA NUMBER(4) NOT "
                "NULL, "
                "PRIMARY KEY (USERNAME, CODIGO_EMPRESA))",
                // Texts shown to users for known Oracle error numbers (PKG_ERRO.MENSAGEM_ERRO).
                "CREATE TABLE MENSAGEM_ERRO (CODIGO_ERRO NUMBER(5) NOT NULL PRIMARY KEY, "
                "MENSAGEM VARCHAR2(400) NOT NULL)",
            },
            {
                "INSERT INTO MENSAGEM_ERRO VALUES "
                "(1, 'Registro já cadastrado.'),"
                "(54, 'O registro está bloqueado por outro usuário. Tente novamente em instantes.'),"
                "(60, 'Conflito de bloqueio entre sessões (deadlock). Repita a operação.'),"
                "(900, 'Comando SQL inválido.'),"
                "(904, 'Coluna inexistente no banco de dados.'),"
                "(909, 'Número de argumentos inválido em uma função do comando SQL.'),"
                "(911, 'Caractere inválido no comando SQL.'),"
                "(918, 'Coluna ambígua: informe a tabela a que ela pertence.'),"
                "(923, 'Falta a palavra FROM onde era esperada no comando SQL.'),"
                "(933, 'Comando SQL terminado de forma incorreta.'),"
                "(936, 'Falta uma expressão no comando SQL.'),"
                "(937, 'Uma coluna está junto de uma função de grupo (SUM, COUNT...) sem GROUP BY.'),"
                "(942, 'Tabela ou visão inexistente, ou sem permissão de acesso.'),"
                "(979, 'Uma coluna do comando não está no GROUP BY nem numa função de grupo.'),"
                "(1013, 'Operação cancelada a pedido do usuário.'),"
                "(1017, 'Usuário ou senha inválidos.'),"
                "(1031, 'Privilégios insuficientes para a operação.'),"
                "(1400, 'Um campo obrigatório não foi informado.'),"
                "(1403, 'Nenhum registro encontrado.'),"
                "(1407, 'Um campo obrigatório não pode ficar vazio.'),"
                "(1438, 'Valor maior que o permitido para o campo.'),"
                "(1114, 'Erro de gravação no arquivo do banco de dados.'),"
                "(1115, 'Erro de leitura no arquivo do banco de dados.'),"
                "(1130, 'O arquivo do banco de dados é de outra versão do sistema.'),"
                "(1157, 'Não foi possível abrir um arquivo do banco de dados.'),"
                "(1476, 'Divisão por zero.'),"
                "(1489, 'O texto resultante passa do tamanho máximo permitido.'),"
                "(1578, 'O arquivo do banco de dados está danificado. Restaure-o de uma cópia de segurança.'),"
                "(1652, 'A pasta temporária está cheia. Libere espaço nela e repita a operação.'),"
                "(1653, 'Não há espaço em disco para gravar no banco de dados.'),"
                "(1722, 'Número inválido.'),"
                "(1830, 'Data em formato inválido.'),"
                "(1843, 'Mês inválido.'),"
                "(1847, 'Dia do mês inválido.'),"
                "(1861, 'Data em formato inválido.'),"
                "(2248, 'Opção inválida para ALTER SESSION.'),"
                "(2290, 'Um valor não atende às regras do campo.'),"
                "(2291, 'Registro relacionado não encontrado.'),"
                "(2292, 'Existem registros dependentes; a exclusão não é permitida.'),"
                "(3113, 'A conexão com o banco de dados foi perdida.'),"
                "(3114, 'Não há conexão com o banco de dados.'),"
                "(4030, 'Memória insuficiente para a operação.'),"
                "(12154, 'Banco de dados não encontrado.'),"
                "(12541, 'O servidor de banco de dados não está respondendo.'),"
                "(12899, 'Texto maior que o permitido para o campo.'),"
                "(16000, 'O banco de dados está aberto somente para leitura.')",
            } };
    }

    // The KORVA_FIS schema: EMPRESA keyed by CODIGO_EMPRESA, plus two tables for INCONSISTENCIA
    // rows.
    SchemaDefinition korvaFis()
    {
        // EMPRESA.LOGOTIPO is a nullable BLOB, so a row may have no logo.
        // INCONSISTENCIA_CONTABILIZACAO has no key and no NOT NULL column, so it accepts any row,
        // duplicates and all-NULL rows included. INCONSISTENCIA_PENDENTE is keyed by SEQUENCIAL
        // and indexed by USUARIO, so one user's rows are found without a full scan.
        return { QStringLiteral("KORVA_FIS"),
            {
                "CREATE TABLE EMPRESA (CODIGO_EMPRESA NUMBER(4) NOT NULL PRIMARY KEY, "
                "RAZAO_SOCIAL VARCHAR2(60) NOT NULL, NOME_FANTASIA VARCHAR2(40), CNPJ VARCHAR2(18), "
                "CIDADE VARCHAR2(40), UF VARCHAR2(2), LOGOTIPO BLOB)",
                "CREATE TABLE INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER(4), DATA DATE, CHAVE "
                "NUMBER, "
                "ESPECIE VARCHAR2(30), DOCUMENTO VARCHAR2(30), DESCRICAO_ERRO VARCHAR2(4000), USUARIO "
                "VARCHAR2(30))",
                // Inconsistencies found by the accounting of each user's session, waiting to be
                // recorded by PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA.
                "CREATE TABLE INCONSISTENCIA_PENDENTE (SEQUENCIAL NUMBER NOT NULL PRIMARY KEY, "
                "USUARIO VARCHAR2(30) NOT NULL, CODIGO_EMPRESA NUMBER(4), DATA DATE, CHAVE NUMBER, "
                "ESPECIE VARCHAR2(30), DOCUMENTO VARCHAR2(30), DESCRICAO_ERRO VARCHAR2(4000))",
                "CREATE INDEX INCONSISTENCIA_PENDENTE_USUARIO ON INCONSISTENCIA_PENDENTE (USUARIO)",
            },
            {} };
    }

    // The KORVA_VEN schema, whose indexes are laid out for the report statement's joins from
    // TABELA_PRECO through ITEM_PRECO to PRODUTO.
    SchemaDefinition korvaVen()
    {
        // PARAMETROS holds at most one row per CODIGO_EMPRESA. LINHA carries two distinct keys,
        // SEQUENCIAL_LINHA and a unique CODIGO_LINHA. Under TABELA_PRECO's unique pair,
        // NUMERO_TABELA 1 may exist once in company 1 and once in company 2, but a second 1 in
        // company 1 is rejected. CANCELADO defaults to 0, and SEQUENCIAL_TABELA_BASE,
        // CODIGO_INDICE and both validity dates may be NULL. ITEM_PRECO's key allows one price per
        // product in each table, and ITEM_PRECO_PRECO extends that key with PRECO. In
        // TABELA_PRECO_CONDICAO, ACRESCIMO and LIMITE_DESCONTO default to 0.
        return { QStringLiteral("KORVA_VEN"),
            {
                "CREATE TABLE PARAMETROS (CODIGO_EMPRESA NUMBER(4) NOT NULL PRIMARY KEY, "
                "FORMA_ESTOQUE_COMERCIAL VARCHAR2(1))",
                "CREATE TABLE TIPO_TABELA (ID_TIPO_TABELA NUMBER NOT NULL PRIMARY KEY, DESCRICAO "
                "VARCHAR2(40) NOT NULL)",
                "CREATE TABLE LINHA (SEQUENCIAL_LINHA NUMBER NOT NULL PRIMARY KEY, CODIGO_LINHA NUMBER NOT "
                "NULL UNIQUE, "
                "DESCRICAO VARCHAR2(60) NOT NULL)",
                "CREATE TABLE PRODUTO (SEQUENCIAL_PRODUTO NUMBER NOT NULL PRIMARY KEY, "
                "CODIGO_PRODUTO VARCHAR2(20) NOT NULL, DESCRICAO VARCHAR2(100) NOT NULL, "
                "CODIGO_UNIDADE_PESO VARCHAR2(3), EMBALAGEM VARCHAR2(40), SEQUENCIAL_LINHA NUMBER NOT NULL, "
                "CODIGO_MATERIAL NUMBER NOT NULL, PESO_LIQUIDO NUMBER(12,3))",
                // Product codes are unique without regard to case. The index's NOCASE order also
                // keeps the planner from walking every product in code order, once per price table
                // and line, to spare the report statement its final sort (many times slower at 100k
                // price items).
                "CREATE UNIQUE INDEX PRODUTO_CODIGO ON PRODUTO (CODIGO_PRODUTO COLLATE NOCASE)",
                // A line's products with what the price table joins them by: walking a line, the
                // report statement probes each product's price item and computes its stock from
                // the index alone, and reads the product's row only for the table's own items.
                "CREATE INDEX PRODUTO_LINHA ON PRODUTO (SEQUENCIAL_LINHA, SEQUENCIAL_PRODUTO, CODIGO_MATERIAL)",
                "CREATE INDEX PRODUTO_MATERIAL ON PRODUTO (CODIGO_MATERIAL)",
                "CREATE TABLE TABELA_PRECO (SEQUENCIAL_TABELA_PRECO NUMBER NOT NULL PRIMARY KEY, "
                "CODIGO_EMPRESA NUMBER(4) NOT NULL, NUMERO_TABELA NUMBER NOT NULL, DESCRICAO VARCHAR2(60) "
                "NOT NULL, "
                "ID_TIPO_TABELA NUMBER NOT NULL, CODIGO_INDICE NUMBER, SEQUENCIAL_TABELA_BASE NUMBER, "
                "VALIDADE_INICIAL DATE, VALIDADE_FINAL DATE, TIPO_PRECO VARCHAR2(2) NOT NULL, "
                "CANCELADO NUMBER(1) DEFAULT 0 NOT NULL, UNIQUE (CODIGO_EMPRESA, NUMERO_TABELA))",
                "CREATE TABLE ITEM_PRECO (SEQUENCIAL_TABELA_PRECO NUMBER NOT NULL, SEQUENCIAL_PRODUTO NUMBER "
                "NOT NULL, "
                "PRECO NUMBER(15,2) NOT NULL, PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO))",
                // The report reads a table's items and each item's base price from this index
                // alone, never from the table's rows.
                "CREATE INDEX ITEM_PRECO_PRECO ON ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO)",
                "CREATE TABLE TABELA_PRECO_REGIAO_VENDA (SEQUENCIAL_TABELA_PRECO NUMBER NOT NULL, "
                "SEQUENCIAL_REGIAO_VENDA NUMBER NOT NULL, PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, "
                "SEQUENCIAL_REGIAO_VENDA))",
                "CREATE TABLE CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER NOT NULL PRIMARY KEY, "
                "DESCRICAO VARCHAR2(60) NOT NULL)",
                "CREATE TABLE TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO NUMBER NOT NULL, "
                "SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER NOT NULL, ACRESCIMO NUMBER(9,4) DEFAULT 0 NOT NULL, "
                "LIMITE_DESCONTO NUMBER(9,4) DEFAULT 0 NOT NULL, "
                "PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO))",
            },
            {} };
    }

    // The KORVA_FIN schema: REGIAO_VENDA, the links from users to those rows, and INDICE.
    SchemaDefinition korvaFin()
    {
        // REGIAO_USUARIO's primary key leads with USUARIO and serves lookups by user.
        // REGIAO_USUARIO_REGIAO holds the same two columns reversed, so lookups by
        // SEQUENCIAL_REGIAO_VENDA also avoid a scan. INDICE.SIMBOLO may be NULL.
        return { QStringLiteral("KORVA_FIN"),
            {
                "CREATE TABLE REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA NUMBER NOT NULL PRIMARY KEY, "
                "NOME VARCHAR2(60) NOT NULL)",
                "CREATE TABLE REGIAO_USUARIO (USUARIO VARCHAR2(30) NOT NULL, SEQUENCIAL_REGIAO_VENDA NUMBER "
                "NOT NULL, "
                "PRIMARY KEY (USUARIO, SEQUENCIAL_REGIAO_VENDA))",
                "CREATE INDEX REGIAO_USUARIO_REGIAO ON REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO)",
                "CREATE TABLE INDICE (CODIGO_INDICE NUMBER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(40) NOT "
                "NULL, "
                "SIMBOLO VARCHAR2(5))",
            },
            {} };
    }

    // The KORVA_MAT schema: FAMILIA, GRUPO and MATERIAL, ALMOXARIFADO with its view, and
    // MOVIMENTO_ESTOQUE.
    SchemaDefinition korvaMat()
    {
        // Because GRUPO is keyed by the pair, CODIGO_GRUPO 1 may appear under family 1 and under
        // family 2. MATERIAL names its group by the same pair, which MATERIAL_GRUPO indexes.
        // V_ALMOXARIFADO compares ATIVO with 'S' under the binary collation, so any other value,
        // even 's', hides the row. MOVIMENTO_ESTOQUE_SALDO orders by material, company and
        // warehouse, then date, so a query fixing the first three can read a date range from the
        // index.
        return { QStringLiteral("KORVA_MAT"),
            {
                "CREATE TABLE FAMILIA (CODIGO_FAMILIA NUMBER NOT NULL PRIMARY KEY, NOME VARCHAR2(60) NOT "
                "NULL)",
                // Group codes are numbered within their family.
                "CREATE TABLE GRUPO (CODIGO_FAMILIA NUMBER NOT NULL, CODIGO_GRUPO NUMBER NOT NULL, "
                "NOME VARCHAR2(60) NOT NULL, PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO))",
                "CREATE TABLE MATERIAL (CODIGO_MATERIAL NUMBER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(100) "
                "NOT NULL, "
                "CODIGO_FAMILIA NUMBER NOT NULL, CODIGO_GRUPO NUMBER NOT NULL)",
                "CREATE INDEX MATERIAL_GRUPO ON MATERIAL (CODIGO_FAMILIA, CODIGO_GRUPO)",
                "CREATE TABLE ALMOXARIFADO (CODIGO_ALMOXARIFADO NUMBER NOT NULL PRIMARY KEY, "
                "CODIGO_EMPRESA NUMBER(4) NOT NULL, NOME VARCHAR2(60) NOT NULL, ATIVO VARCHAR2(1) DEFAULT "
                "'S' NOT NULL)",
                "CREATE INDEX ALMOXARIFADO_EMPRESA ON ALMOXARIFADO (CODIGO_EMPRESA)",
                // The warehouses in use.
                "CREATE VIEW V_ALMOXARIFADO AS SELECT CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME "
                "FROM ALMOXARIFADO WHERE ATIVO = 'S'",
                // Stock movements of the companies that keep stock by balance ('S'); TIPO_MOVIMENTO
                // 'E' adds PESO, 'S' subtracts it.
                "CREATE TABLE MOVIMENTO_ESTOQUE (SEQUENCIAL_MOVIMENTO NUMBER NOT NULL PRIMARY KEY, "
                "CODIGO_EMPRESA NUMBER(4) NOT NULL, CODIGO_ALMOXARIFADO NUMBER NOT NULL, CODIGO_MATERIAL "
                "NUMBER NOT NULL, "
                "DATA_MOVIMENTO DATE NOT NULL, TIPO_MOVIMENTO VARCHAR2(1) NOT NULL, PESO NUMBER(14,3) NOT "
                "NULL)",
                "CREATE INDEX MOVIMENTO_ESTOQUE_SALDO ON MOVIMENTO_ESTOQUE "
                "(CODIGO_MATERIAL, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, DATA_MOVIMENTO)",
            },
            {} };
    }

    // The KORVA_PCP schema, holding only LOTE_ENTRADA.
    SchemaDefinition korvaPcp()
    {
        // CANCELADO and EXPEDIDO default to 0 and DATA_ENTRADA may be NULL. LOTE_ENTRADA_SALDO
        // leads with product and warehouse and then both flags, so a lookup fixing all four
        // reaches only the matching lots.
        return { QStringLiteral("KORVA_PCP"),
            {
                // Production lots received into a warehouse (stock kept by lot: 'F' and 'C').
                "CREATE TABLE LOTE_ENTRADA (SEQUENCIAL_LOTE NUMBER NOT NULL PRIMARY KEY, "
                "SEQUENCIAL_PRODUTO NUMBER NOT NULL, CODIGO_ALMOXARIFADO NUMBER NOT NULL, DATA_ENTRADA DATE, "
                "PESO NUMBER(14,3) NOT NULL, CANCELADO NUMBER(1) DEFAULT 0 NOT NULL, "
                "EXPEDIDO NUMBER(1) DEFAULT 0 NOT NULL)",
                "CREATE INDEX LOTE_ENTRADA_SALDO ON LOTE_ENTRADA "
                "(SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, CANCELADO, EXPEDIDO)",
            },
            {} };
    }

    // The KORVA_RH schema, holding only FUNCIONARIO.
    SchemaDefinition korvaRh()
    {
        // USERNAME is nullable, and SQLite treats NULLs as distinct under a unique index, so many
        // rows may lack a USERNAME but no two may share one. VISUALIZAR_REGIOES defaults to 0.
        return { QStringLiteral("KORVA_RH"),
            {
                "CREATE TABLE FUNCIONARIO (MATRICULA NUMBER NOT NULL PRIMARY KEY, NOME VARCHAR2(60) NOT "
                "NULL, "
                "USERNAME VARCHAR2(30), CODIGO_EMPRESA NUMBER(4), VISUALIZAR_REGIOES NUMBER(1) DEFAULT 0 NOT "
                "NULL)",
                "CREATE UNIQUE INDEX FUNCIONARIO_USERNAME ON FUNCIONARIO (USERNAME)",
            },
            {} };
    }

} // namespace

// Builds the list on the first call and returns the same object on every later call, so the
// reference stays valid for the process.
const std::vector<SchemaDefinition>& hostSchemas()
{
    // createDemoDatabase creates and attaches the files in this order too.
    static const std::vector<SchemaDefinition> schemas
        = { korva(), korvaFis(), korvaVen(), korvaFin(), korvaMat(), korvaPcp(), korvaRh() };
    return schemas;
}

// Only lowers the case and appends the suffix: "KORVA_FIS" becomes "korva_fis.db". Two names
// differing only in case would therefore share one file.
QString schemaFileName(const QString& schemaName) { return schemaName.toLower() + QStringLiteral(".db"); }

// Runs no transaction of its own; createSchemaFile wraps the call in BEGIN and COMMIT.
void createSchemaObjects(sqlite3* connection, const SchemaDefinition& schema)
{
    for (const QString& statement : schema.ddl)
        execute(connection, statement);
    // Rows come after all DDL because the INSERTs need their tables. Because execute throws, no
    // statement after a failing one runs.
    for (const QString& rows : schema.rows)
        execute(connection, rows);
}

} // namespace hostdb
