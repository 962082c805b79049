/*
 * Builds each filter lookup's SQL text by joining fixed text with the codes passed in. Each
 * statement gives its two columns the quoted captions Código or Número, and Descrição. The runs of
 * spaces inside the literals only separate the words of the statement.
 */
#include "pricetable/FilterLookups.h"

namespace reports {

QString regiaoVendaLookupSql()
{
    return QStringLiteral(
        " select rv.sequencial_regiao_venda \"Código\", rv.nome \"Descrição\"    from "
        "korva_fin.regiao_venda rv, korva_fin.regiao_usuario ru   where rv.sequencial_regiao_venda "
        "= ru.sequencial_regiao_venda     and ru.usuario = user ");
}

QString tabelaPrecoLookupSql(double sequencialRegiao, const QString& codigoEmpresa)
{
    // A region of 0 means none is chosen, and every table of the company is listed. Otherwise the
    // region goes in as a whole number: 12.0 gives "12", and any fraction is dropped.
    if (sequencialRegiao != 0) {
        return QStringLiteral(
                   " select t.numero_tabela \"Número\", t.descricao \"Descrição\"                   "
                   "from korva_ven.tabela_preco t, korva_ven.tabela_preco_regiao_venda tr   where "
                   "tr.sequencial_tabela_preco = t.sequencial_tabela_preco               and t.cancelado "
                   "               = 0                                       and "
                   "tr.sequencial_regiao_venda = ")
            + QString::number(qint64(sequencialRegiao)) + QStringLiteral("    and t.codigo_empresa = ")
            + codigoEmpresa;
    }
    // Without a region, only the company and the cancelled flag filter the tables.
    return QStringLiteral(" select t.numero_tabela \"Número\", t.descricao \"Descrição\"    from "
                          "korva_ven.tabela_preco t                            where t.codigo_empresa = ")
        + codigoEmpresa + QStringLiteral("    and t.cancelado      = 0 ");
}

QString linhaProdutoLookupSql()
{
    return QStringLiteral(" select codigo_Linha \"Código\", descricao \"Descrição\"    from korva_ven.linha "
                          "order by descricao ");
}

QString familiaLookupSql()
{
    return QStringLiteral(
        " SELECT CODIGO_Familia \"Código\", Nome \"Descrição\"    from korva_mat.familia  order by Nome ");
}

QString grupoLookupSql(const QString& codigoFamilia)
{
    // codigoFamilia goes into the text exactly as given, so callers pass it through
    // codigoFamiliaInteiro first.
    return QStringLiteral(
               " SELECT CODIGO_grupo \"Código\", Nome \"Descrição\"    from korva_mat.grupo  where "
               "codigo_familia = ")
        + codigoFamilia + QStringLiteral("  order by Nome ");
}

QString almoxarifadoLookupSql(const QString& codigoEmpresa)
{
    // The outer select over the subquery lets the order by name the quoted caption "Código" as a
    // column.
    return QStringLiteral(
               " select tmp.*                                from (                                  "
               "select a.CODIGO_ALMOXARIFADO \"Código\",           a.NOME \"Descrição\"                 "
               "  from korva_mat.v_almoxarifado a            where a.codigo_empresa  = ")
        + codigoEmpresa + QStringLiteral("  ) tmp                                   ")
        + QStringLiteral(" order by \"Código\"                        ");
}

} // namespace reports
