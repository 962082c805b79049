/*
 * Works out, in plain C++, the rows the price-table report should return for one set of filters,
 * so the report statement can be checked against a result computed separately. expectedReportRows
 * opens a raw connection and loads each table it needs into std::map or std::set lookups with
 * simple SELECTs. It then visits every price item (table, product) and keeps it only if its
 * lookups resolve and every filter passes. Each kept item becomes an ExpectedRow with the display
 * columns filled in. orderKey turns such a row into one text that the test sorts to check the
 * statement's ordering.
 */
#include "ReportExpectation.h"

#include "DemoDirectory.h"
#include "hostdb/SqliteHandle.h"

#include <QDate>
#include <map>
#include <set>

namespace hostdb::test {

namespace {

    // One TABELA_PRECO row, held in a map keyed by its sequential number; indice and base stay
    // null QVariants when their columns are null, so "none" can be told apart from code 0.
    struct Table {
        qint64 empresa, numero, tipo;
        QString descricao, inicio, fim, tipoPreco;
        QVariant indice, base;
        bool cancelado;
    };
    struct Product {
        QString codigo, descricao;
        qint64 linha, material;
    };
    struct Material {
        qint64 familia, grupo;
    };

    // Takes the first 10 characters, the date part of a stored 'YYYY-MM-DD hh:mm:ss' text, and
    // rewrites it day first; text that is not an ISO date gives an empty string.
    QString ddmmyyyy(const QString& databaseDate)
    {
        return QDate::fromString(databaseDate.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    }

    // Returns an invalid QVariant for SQL null instead of 0, which later lets t.indice and t.base
    // mean "no currency index" and "no base table".
    QVariant optional(const SqliteStatement& row, int column)
    {
        return row.isNull(column) ? QVariant() : QVariant(row.intValue(column));
    }

    // Sorts as text the way numbers sort: fixed width for the codes used in orderings.
    QString number(qint64 value) { return QStringLiteral("%1").arg(value, 12, 10, QLatin1Char('0')); }

} // namespace

// Keys follow the statement's sort: table number and description, then the break (line code for
// quebra 0, family then group otherwise), then the product code for ordenacao 0 only, and the
// product description last. Fields are joined by QChar(1), which the test splits on to compare
// field by field.
QString ExpectedRow::orderKey(int ordenacao, int quebra) const
{
    QStringList key { number(numeroTabela), descricao };
    if (quebra == 0)
        key << number(codigoLinha);
    else
        key << number(codigoFamilia) << number(codigoGrupo);
    if (ordenacao == 0)
        key << codigoProduto;
    key << descricaoProduto;
    return key.join(QChar(1));
}

std::vector<ExpectedRow> expectedReportRows(const QString& directory, const ReportFilters& f)
{
    // Every later lookup reads through this single handle, opened for the filter's user.
    RawConnection db(directory, f.user);
    sqlite3* c = db.handle();

    // Each map keeps the last row read for a repeated key; the lookups here stand in for the
    // statement's joins.
    std::map<qint64, Table> tables;
    for (SqliteStatement r(c,
             "SELECT SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, ID_TIPO_TABELA, DESCRICAO, "
             "VALIDADE_INICIAL, VALIDADE_FINAL, TIPO_PRECO, CODIGO_INDICE, SEQUENCIAL_TABELA_BASE, "
             "CANCELADO FROM KORVA_VEN.TABELA_PRECO");
         r.step();)
        tables[r.intValue(0)] = { r.intValue(1), r.intValue(2), r.intValue(3), r.textValue(4), r.textValue(5),
            r.textValue(6), r.textValue(7), optional(r, 8), optional(r, 9), r.intValue(10) != 0 };
    std::map<qint64, Product> products;
    for (SqliteStatement r(c,
             "SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, CODIGO_MATERIAL "
             "FROM KORVA_VEN.PRODUTO");
         r.step();)
        products[r.intValue(0)] = { r.textValue(1), r.textValue(2), r.intValue(3), r.intValue(4) };
    std::map<qint64, std::pair<qint64, QString>> lines;
    for (SqliteStatement r(c, "SELECT SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO FROM KORVA_VEN.LINHA");
         r.step();)
        lines[r.intValue(0)] = { r.intValue(1), r.textValue(2) };
    std::map<qint64, Material> materials;
    for (SqliteStatement r(c, "SELECT CODIGO_MATERIAL, CODIGO_FAMILIA, CODIGO_GRUPO FROM KORVA_MAT.MATERIAL");
         r.step();)
        materials[r.intValue(0)] = { r.intValue(1), r.intValue(2) };
    std::map<qint64, QString> families;
    for (SqliteStatement r(c, "SELECT CODIGO_FAMILIA, NOME FROM KORVA_MAT.FAMILIA"); r.step();)
        families[r.intValue(0)] = r.textValue(1);
    std::map<std::pair<qint64, qint64>, QString> groups;
    for (SqliteStatement r(c, "SELECT CODIGO_FAMILIA, CODIGO_GRUPO, NOME FROM KORVA_MAT.GRUPO"); r.step();)
        groups[{ r.intValue(0), r.intValue(1) }] = r.textValue(2);
    std::map<qint64, QString> tableTypes, indexes, stockModes;
    for (SqliteStatement r(c, "SELECT ID_TIPO_TABELA, DESCRICAO FROM KORVA_VEN.TIPO_TABELA"); r.step();)
        tableTypes[r.intValue(0)] = r.textValue(1);
    for (SqliteStatement r(c, "SELECT CODIGO_INDICE, DESCRICAO FROM KORVA_FIN.INDICE"); r.step();)
        indexes[r.intValue(0)] = r.textValue(1);
    for (SqliteStatement r(c, "SELECT CODIGO_EMPRESA, FORMA_ESTOQUE_COMERCIAL FROM KORVA_VEN.PARAMETROS");
         r.step();)
        stockModes[r.intValue(0)] = r.textValue(1);
    // userRegions holds the regions assigned to the filter's user; regions holds every region that
    // exists. A non-zero region filter needs both.
    std::set<qint64> userRegions, regions;
    SqliteStatement userRegion(
        c, "SELECT SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_USUARIO WHERE USUARIO = ?1");
    for (userRegion.bind(1, f.user); userRegion.step();)
        userRegions.insert(userRegion.intValue(0));
    for (SqliteStatement r(c, "SELECT SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_VENDA"); r.step();)
        regions.insert(r.intValue(0));
    std::set<std::pair<qint64, qint64>> tableRegions;
    for (SqliteStatement r(c,
             "SELECT SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_REGIAO_VENDA FROM "
             "KORVA_VEN.TABELA_PRECO_REGIAO_VENDA");
         r.step();)
        tableRegions.insert({ r.intValue(0), r.intValue(1) });
    SqliteStatement employee(c, "SELECT VISUALIZAR_REGIOES FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = ?1");
    employee.bind(1, f.user);
    // No employee row leaves this empty, which makes regionPermitted false and the whole result
    // empty.
    const std::optional<qint64> visualizarRegioes
        = employee.step() ? std::optional<qint64>(employee.intValue(0)) : std::nullopt;
    SqliteStatement company(c, "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?1");
    company.bind(1, f.empresa);
    // Only whether the company row exists is used; its name is never read.
    const bool companyExists = company.step();

    // Stock of the chosen warehouse: balances of every movement (all lie before today), and
    // unshipped, not cancelled lots.
    std::map<qint64, double> balanceByMaterial, lotsByProduct;
    SqliteStatement movements(c,
        "SELECT CODIGO_MATERIAL, TIPO_MOVIMENTO, PESO FROM KORVA_MAT.MOVIMENTO_ESTOQUE "
        "WHERE CODIGO_EMPRESA = ?1 AND CODIGO_ALMOXARIFADO = ?2");
    // Entries ('E') add their weight and every other movement type subtracts it; no date bound is
    // applied, since all demo movements lie before the report's reference day.
    for (movements.bind(1, f.empresa).bind(2, f.almoxarifado); movements.step();)
        balanceByMaterial[movements.intValue(0)]
            += (movements.textValue(1) == "E" ? 1 : -1) * movements.doubleValue(2);
    SqliteStatement lots(c,
        "SELECT SEQUENCIAL_PRODUTO, PESO, CANCELADO, EXPEDIDO FROM KORVA_PCP.LOTE_ENTRADA "
        "WHERE CODIGO_ALMOXARIFADO = ?1");
    for (lots.bind(1, f.almoxarifado); lots.step();) {
        // A lot counts only when it is neither cancelled nor shipped; its weight adds to the
        // product's total.
        if (lots.intValue(2) == 0 && lots.intValue(3) == 0)
            lotsByProduct[lots.intValue(0)] += lots.doubleValue(1);
    }

    // Keyed by (table sequential, product sequential); the loop below walks the items in that key
    // order, which does not matter because the test sorts both sides.
    std::map<std::pair<qint64, qint64>, double> prices;
    for (SqliteStatement r(
             c, "SELECT SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO FROM KORVA_VEN.ITEM_PRECO");
         r.step();)
        prices[{ r.intValue(0), r.intValue(1) }] = r.doubleValue(2);

    // Region permission and link do not depend on the row, except for the table's link.
    const bool regionPermitted = visualizarRegioes
        && (*visualizarRegioes == 1 || (*visualizarRegioes == 0 && userRegions.count(f.regiao)));

    std::vector<ExpectedRow> rows;
    // These three conditions hold for every row alike, so when one fails no row is built at all.
    if (!regionPermitted || !companyExists || !stockModes.count(f.empresa))
        return rows;
    for (const auto& [key, preco] : prices) {
        const auto& [tableKey, productKey] = key;
        // Tables, products and lines are fetched with at(), while materials, families, groups and
        // table types go through count(), so a missing one of those just drops the item, as an
        // inner join would.
        const Table& t = tables.at(tableKey);
        const Product& p = products.at(productKey);
        const auto& [codigoLinha, descricaoLinha] = lines.at(p.linha);
        if (!materials.count(p.material))
            continue;
        const Material& m = materials.at(p.material);
        if (!families.count(m.familia) || !groups.count({ m.familia, m.grupo }) || !tableTypes.count(t.tipo))
            continue;
        if (t.cancelado || t.empresa != f.empresa)
            continue;
        // An empty text means no filter; otherwise the text is read as a number, so "1" keeps only
        // table number 1.
        if (!f.numeroTabela.isEmpty() && t.numero != f.numeroTabela.toLongLong())
            continue;
        if (!f.codigoLinha.isEmpty() && codigoLinha != f.codigoLinha.toLongLong())
            continue;
        // An empty family filter stands for a null bind, which compares equal to nothing, so every
        // item is dropped.
        if (f.codigoFamilia.isEmpty()) // a null family matches nothing
            continue;
        // Family "0" keeps all families; "3" keeps only materials of family 3.
        if (f.codigoFamilia.toLongLong() != 0 && m.familia != f.codigoFamilia.toLongLong())
            continue;
        // Group behaves like family except that an empty (null) group means no filter, as in the
        // "family 4 with a null group" case.
        if (!f.codigoGrupo.isEmpty() && f.codigoGrupo.toLongLong() != 0
            && m.grupo != f.codigoGrupo.toLongLong())
            continue;
        // Region 0 skips the check; any other region needs the table linked to it, the region to
        // exist and the region to be assigned to the user.
        if (f.regiao != 0
            && !(tableRegions.count({ tableKey, f.regiao }) && regions.count(f.regiao)
                && userRegions.count(f.regiao)))
            continue;

        double estoque = 0;
        // The company's commercial stock mode picks the source: 'S' uses the warehouse material
        // balance, 'F' and 'C' use open lots per product, and any other mode leaves 0, so the item
        // is dropped.
        if (f.exibirEstoque == 1) {
            const QString mode = stockModes.at(f.empresa);
            if (mode == "S")
                estoque = balanceByMaterial.count(p.material) ? balanceByMaterial.at(p.material) : 0;
            else if (mode == "F" || mode == "C")
                estoque = lotsByProduct.count(productKey) ? lotsByProduct.at(productKey) : 0;
            // Stock must be above half a thousandth: a balance of 0.0004 or a negative one removes
            // the row.
            if (!(estoque > 0.0005))
                continue;
        }

        ExpectedRow row;
        row.sequencialTabela = tableKey;
        row.numeroTabela = t.numero;
        row.descricao = t.descricao;
        row.codigoProduto = p.codigo;
        row.descricaoProduto = p.descricao;
        row.codigoLinha = codigoLinha;
        row.codigoFamilia = m.familia;
        row.codigoGrupo = m.grupo;
        row.preco = preco;
        // The base price is the base table's price for the same product; it is 0 when the table
        // has no base or the base table does not price this product.
        const auto base = t.base.isNull() ? prices.end() : prices.find({ t.base.toLongLong(), productKey });
        row.precoBase = base == prices.end() ? 0 : base->second;
        row.estoque = estoque;
        row.descricaoTabela = QStringLiteral("%1 - %2").arg(t.numero).arg(t.descricao);
        // With a start date the text reads like "01/06/2024 Até 30/06/2024"; without one it stays
        // null.
        row.validadeTabela = t.inicio.isEmpty() ? QString() : ddmmyyyy(t.inicio) + " Até " + ddmmyyyy(t.fim);
        // 'UN' and 'CO' map to their names; any other price type, including empty, reads as
        // calculated by payment condition.
        row.descricaoTipoPreco = t.tipoPreco == "UN" ? "Único"
            : t.tipoPreco == "CO"                    ? "Condição de Pagamento"
                                                     : "Calculado por Condição de Pagamento";
        // Null when the table has no index or the index code is not in INDICE.
        row.moedaTabela = t.indice.isNull() || !indexes.count(t.indice.toLongLong())
            ? QString()
            : indexes.at(t.indice.toLongLong());
        row.tipoTabela = tableTypes.at(t.tipo);
        // Break "F" gives family and group, e.g. "3-2"; any other break gives the line code.
        row.quebra = f.tipoQuebra == "F" ? QStringLiteral("%1-%2").arg(m.familia).arg(m.grupo)
                                         : QString::number(codigoLinha);
        // Family "0" prints "<Todas>"; otherwise the row's own family code and name.
        row.pFamilia = f.codigoFamilia.toLongLong() == 0
            ? QStringLiteral("<Todas>")
            : QStringLiteral("%1 - %2").arg(m.familia).arg(families.at(m.familia));
        // Only an empty line filter prints "<Todas>"; a given line prints the row's line code and
        // description.
        row.pLinha = f.codigoLinha.isEmpty() ? QStringLiteral("<Todas>")
                                             : QStringLiteral("%1 - %2").arg(codigoLinha).arg(descricaoLinha);
        rows.push_back(row);
    }
    return rows;
}

} // namespace hostdb::test
