/*
 * Holds the report statements as designed. The report query is an inner select wrapped as tmp. The
 * inner part joins price items to product, table, line, material, family, group, company and sales
 * parameters and computes the printed columns; the outer where filters on stock once
 * estoque_comercial exists. ordenacaoSql's ORDER BY names tmp columns and is appended after the
 * query. The detail statement lists one table's payment terms. Each list is a function-local
 * static built on the first call and returned by reference.
 */
#include "pricetable/PriceTableStatements.h"

namespace reports {

// Rows pass only for tables that are not cancelled and belong to :codigo_empresa, matching
// :numero_tabela and :codigo_linha when those are given, and the family and group when those are
// not 0. FU is the user's KORVA_RH.FUNCIONARIO row, joined without a condition, so a user with no
// such row gets no rows. For that user, VISUALIZAR_REGIOES 1 passes, while 0 needs a
// REGIAO_USUARIO row for :sequencial_regiao. The table must also be linked to :sequencial_regiao
// through a region of the user, unless :sequencial_regiao is 0.
const QStringList& relatorioSql()
{
    static const QStringList lines = { QStringLiteral("select tmp.*"), QStringLiteral("  from ("),
        QStringLiteral("select tp.sequencial_tabela_preco,"), QStringLiteral("       tp.numero_tabela,"),
        QStringLiteral("       tp.numero_tabela||' - '||tp.descricao descricao_tabela,"),
        QStringLiteral("       tp.descricao,"), QStringLiteral("       pd.sequencial_produto,"),
        QStringLiteral("       pd.codigo_produto,"), QStringLiteral("       pd.descricao descricao_produto,"),
        QStringLiteral("       pd.codigo_unidade_peso,"), QStringLiteral("       pd.embalagem,"),
        QStringLiteral("       ip.preco,"), QStringLiteral("       ln.codigo_linha,"),
        QStringLiteral("       ln.descricao descricao_linha,"), QStringLiteral("       nvl((select ip.preco"),
        QStringLiteral("              from korva_ven.item_preco ip"),
        QStringLiteral("             where ip.sequencial_tabela_preco = tp.sequencial_tabela_base"),
        QStringLiteral(
            "               and ip.sequencial_produto      = pd.sequencial_produto), 0) preco_base,"),
        QStringLiteral(""), QStringLiteral("       decode(:exibir_estoque , 1 ,"),
        QStringLiteral("       nvl( ( case when p.forma_estoque_comercial = 'S'  then"),
        QStringLiteral(
            "            (select peso from table (korva_mat.pkg_saldo_estoque.ppl_saldo_estoque_atual "
            "(em.codigo_empresa ,:codigo_almoxarifado ,pd.codigo_material, trunc(sysdate))))"),
        QStringLiteral("           when p.forma_estoque_comercial IN ('F', 'C') then"),
        QStringLiteral("            (select sum(le.peso)"),
        QStringLiteral("                from korva_pcp.lote_entrada le"),
        QStringLiteral("                where le.sequencial_produto = pd.sequencial_produto"),
        QStringLiteral("                  and le.cancelado = 0"),
        QStringLiteral("                  and le.codigo_almoxarifado = :codigo_almoxarifado"),
        QStringLiteral("                  and le.expedido  = 0 )"),
        QStringLiteral("          else 0 end) , 0 ) , 0 ) estoque_comercial ,"),
        QStringLiteral("       trim(user) usuario,"), QStringLiteral("       :data data_referencia,"),
        QStringLiteral("       tp.codigo_empresa||' - '||em.razao_social                                     "
                       "         p_empresa,"),
        QStringLiteral("       decode(:sequencial_regiao,0,    '<Todas>', (select "
                       "rv.sequencial_regiao_venda||' - '||rv.nome p_regiao_venda"),
        QStringLiteral("                                                     from korva_fin.regiao_venda rv"),
        QStringLiteral("                                                    where rv.sequencial_regiao_venda "
                       "= :sequencial_regiao)"),
        QStringLiteral("                                                                                     "
                       "       ) p_regiao_venda,"),
        QStringLiteral("       decode(:codigo_linha     ,Null, '<Todas>', ln.codigo_linha||' - "
                       "'||ln.descricao)       p_linha,"),
        QStringLiteral("       decode(:numero_tabela    ,Null, '<Todas>', tp.descricao)                      "
                       "         p_tabela_preco,"),
        QStringLiteral("       :imprime_tabela_base                                                          "
                       "         p_imprime_tabela_base,"),
        QStringLiteral("       tt.descricao tipo_tabela,"),
        QStringLiteral("       decode(nvl(:codigo_familia,0) ,0, '<Todas>', f.codigo_familia||' - '||f.nome) "
                       "         p_familia,"),
        QStringLiteral("       decode(nvl(:codigo_grupo,0)   ,0, '<Todos>', g.codigo_grupo||' - '||g.nome)   "
                       "         p_grupo,"),
        QStringLiteral("       decode(tp.validade_inicial,Null,'',to_char(tp.validade_inicial, "
                       "'DD/MM/YYYY')||' Até '||to_char(tp.validade_final, 'DD/MM/YYYY')) validade_tabela,"),
        QStringLiteral("       tp.tipo_preco tipo_preco,"),
        QStringLiteral("       decode(tp.tipo_preco, 'UN', 'Único', 'CO', 'Condição de Pagamento', "
                       "'Calculado por Condição de Pagamento') descricao_tipo_preco,"),
        QStringLiteral("       id.descricao moeda_tabela,"), QStringLiteral("       g.codigo_grupo,"),
        QStringLiteral("       f.codigo_familia,"),
        QStringLiteral("       f.codigo_familia||' - '||f.nome familia,"),
        QStringLiteral("       g.codigo_grupo||' - '||g.nome grupo,"),
        QStringLiteral("       ln.codigo_linha||' - '||ln.descricao linha,"),
        QStringLiteral("       case when :tipo_quebra = 'F' then"),
        QStringLiteral("            M.Codigo_Familia||'-'||M.Codigo_Grupo"),
        QStringLiteral("       else ln.codigo_linha end quebra ,"), QStringLiteral("       pd.peso_liquido"),
        QStringLiteral("  from korva_ven.item_preco ip,"), QStringLiteral("       korva_ven.produto pd,"),
        QStringLiteral("       korva_ven.tabela_preco tp,"), QStringLiteral("       korva_ven.linha ln,"),
        QStringLiteral("       korva_ven.tipo_tabela tt,"), QStringLiteral("       korva_fin.Indice id,"),
        QStringLiteral("       korva_fis.empresa em,"), QStringLiteral("       korva_mat.material m,"),
        QStringLiteral("       korva_mat.familia f,"), QStringLiteral("       korva_mat.grupo g,"),
        QStringLiteral("       korva_ven.parametros p ,"),
        QStringLiteral(
            "       (SELECT VISUALIZAR_REGIOES FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER) FU"),
        QStringLiteral(" where ip.sequencial_tabela_preco = tp.sequencial_tabela_preco"),
        QStringLiteral("   and pd.sequencial_produto      = ip.sequencial_produto"),
        QStringLiteral("   and pd.sequencial_linha        = ln.sequencial_linha"),
        QStringLiteral("   and tp.id_tipo_tabela          = tt.id_tipo_tabela"),
        QStringLiteral("   and tp.codigo_indice           = id.codigo_indice(+)"),
        QStringLiteral("   and tp.codigo_empresa          = em.codigo_empresa"),
        QStringLiteral("   and p.codigo_empresa           = em.codigo_empresa"),
        QStringLiteral("   AND pd.codigo_material         = m.codigo_material"),
        QStringLiteral("   AND m.codigo_familia           = f.codigo_familia"),
        QStringLiteral("   AND m.codigo_grupo             = g.codigo_grupo"),
        QStringLiteral("   AND g.codigo_familia           = f.codigo_familia"),
        QStringLiteral("   AND f.codigo_familia           = DECODE(:codigo_familia, 0, f.codigo_familia, "
                       ":codigo_familia)"),
        QStringLiteral("   AND g.codigo_grupo             = DECODE(nvl(:codigo_grupo,0), 0, g.codigo_grupo, "
                       ":codigo_grupo)"),
        QStringLiteral("   AND (((FU.VISUALIZAR_REGIOES = 0) AND EXISTS (SELECT 1"),
        QStringLiteral(
            "                                                    FROM KORVA_FIN.REGIAO_USUARIO RU"),
        QStringLiteral("                                                   WHERE RU.SEQUENCIAL_REGIAO_VENDA "
                       "= :sequencial_regiao"),
        QStringLiteral("                                                     AND RU.USUARIO = USER)) OR "
                       "(FU.VISUALIZAR_REGIOES = 1))"),
        QStringLiteral("   and exists (select 1"),
        QStringLiteral("                 from korva_ven.tabela_preco_regiao_venda tr,"),
        QStringLiteral("                      korva_fin.regiao_venda rv,"),
        QStringLiteral("                      korva_fin.regiao_usuario ru"),
        QStringLiteral("                where tr.sequencial_tabela_preco = tp.sequencial_tabela_preco"),
        QStringLiteral("                  and tr.sequencial_regiao_venda = rv.sequencial_regiao_venda"),
        QStringLiteral("                  and tr.sequencial_regiao_venda = :sequencial_regiao"),
        QStringLiteral("                  and rv.sequencial_regiao_venda = ru.sequencial_regiao_venda"),
        QStringLiteral("                  and ru.usuario                 = user"), QStringLiteral(""),
        QStringLiteral("                 union"), QStringLiteral(""),
        QStringLiteral("                select 1"), QStringLiteral("                  from dual"),
        QStringLiteral("                 where :sequencial_regiao = 0)"),
        QStringLiteral("   and tp.cancelado               = 0"),
        QStringLiteral("   and tp.codigo_empresa          = :codigo_empresa"),
        QStringLiteral("   and tp.numero_tabela           = decode(:numero_tabela, Null, tp.numero_tabela, "
                       ":numero_tabela)"),
        QStringLiteral("   and ln.codigo_linha            = decode(:codigo_linha, Null, ln.codigo_linha, "
                       ":codigo_linha) ) tmp"),
        QStringLiteral(""),
        QStringLiteral(
            "   where  ( (tmp.estoque_comercial > 0 and :exibir_estoque = 1) or (:exibir_estoque = 0))"),
        QStringLiteral("") };
    // The list ends with the outer where over tmp, which can name estoque_comercial because the
    // inner select has already computed it. With :exibir_estoque 1 only rows above 0 remain; with
    // 0 every row remains.
    return lines;
}

const QStringList& relatorioDetalheSql()
{
    // Gives DESCRICAO, ACRESCIMO and LIMITE_DESCONTO for each payment condition joined to the
    // price table in :SEQUENCIAL_TABELA_PRECO; a table with no conditions gives no rows.
    static const QStringList lines = {
        QStringLiteral(" SELECT C.DESCRICAO,"),
        QStringLiteral("        TC.ACRESCIMO,"),
        QStringLiteral("        TC.LIMITE_DESCONTO"),
        QStringLiteral("  FROM  KORVA_VEN.TABELA_PRECO_CONDICAO TC,"),
        QStringLiteral("        KORVA_VEN.CONDICAO_PAGAMENTO C"),
        QStringLiteral(" WHERE TC.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO"),
        QStringLiteral("   AND TC.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO"),
    };
    return lines;
}

// Each piece after the first starts with spaces and the one before it ends with a comma, so
// joining with no separator gives valid SQL. Example: ordenacao 1, quebra 0 gives " order by
// tmp.numero_tabela, tmp.descricao, tmp.codigo_linha, tmp.descricao_produto", padding aside. Every
// ordering starts with the table number and the table's description, so the rows of one table come
// together, and then the break columns follow. The code ordering puts codigo_produto before
// descricao_produto. The names are columns of tmp, which the outer select of relatorioSql exposes.
QString ordenacaoSql(int ordenacao, int quebra)
{
    // Indexed [ordering][break]: ordering 0 code, 1 alphabetical; break 0 product line, 1 family/group.
    static const QStringList pieces[2][2] = {
        { { QStringLiteral(" order by tmp.numero_tabela, "), QStringLiteral("          tmp.descricao,     "),
              QStringLiteral("          tmp.codigo_linha,  "),
              QStringLiteral("          tmp.codigo_produto,"),
              QStringLiteral("          tmp.descricao_produto      ") },
            { QStringLiteral(" order by tmp.numero_tabela, "),
                QStringLiteral("          tmp.descricao,     "),
                QStringLiteral("          tmp.codigo_familia, "),
                QStringLiteral("          tmp.codigo_grupo, "),
                QStringLiteral("          tmp.codigo_produto,"),
                QStringLiteral("          tmp.descricao_produto      ") } },
        { { QStringLiteral(" order by tmp.numero_tabela, "), QStringLiteral("          tmp.descricao,     "),
              QStringLiteral("          tmp.codigo_linha,  "),
              QStringLiteral("          tmp.descricao_produto ") },
            { QStringLiteral(" order by tmp.numero_tabela, "),
                QStringLiteral("          tmp.descricao,     "),
                QStringLiteral("          tmp.codigo_familia, "),
                QStringLiteral("          tmp.codigo_grupo,   "),
                QStringLiteral("          tmp.descricao_produto      ") } },
    };
    // Checked before indexing, since any other value would read outside the 2×2 array; open() then
    // leaves the statement text unchanged.
    if (ordenacao < 0 || ordenacao > 1 || quebra < 0 || quebra > 1)
        return {};
    return pieces[ordenacao][quebra].join(QString());
}

} // namespace reports
