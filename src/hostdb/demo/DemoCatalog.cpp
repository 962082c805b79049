/*
 * Holds the demo catalogue as function-local static vectors. Each vector is built on its first
 * call and kept for the program's life, so the returned references stay valid and every call sees
 * the same rows. Entries refer to each other by code: users name company codes from companies()
 * and region codes from salesRegions(), and table kinds name codes from tableTypes() and
 * currencyIndexes(). The writing steps read these lists and turn them into rows; nothing here
 * touches the database.
 */
#include "hostdb/demo/DemoCatalog.h"

namespace hostdb::demo {

const std::vector<CompanyInfo>& companies()
{
    // Each entry gives the code, legal name, trade name, CNPJ, city, state, the
    // FORMA_ESTOQUE_COMERCIAL value that writeCompanies stores in KORVA_VEN.PARAMETROS, and the
    // logo colour. Company 3 has colour 0, so writeCompanies binds a null blob for it and its
    // LOGOTIPO is NULL; the other three get a drawn BMP.
    static const std::vector<CompanyInfo> list = {
        { 1, "Alimentos Serra Gaúcha Ltda", "Serra Gaúcha", "12.345.678/0001-95", "Caxias do Sul", "RS", "S",
            0x2E7D32 },
        { 2, "Laticínios Vale Verde S.A.", "Vale Verde", "23.456.789/0001-06", "Juiz de Fora", "MG", "F",
            0x1565C0 },
        { 3, "Distribuidora Bom Sabor Ltda", "Bom Sabor", "34.567.890/0001-17", "Goiânia", "GO", "C", 0 },
        { 4, "Comercial Horizonte Importação e Exportação Ltda", "Horizonte", "45.678.901/0001-28", "Recife",
            "PE", "N", 0xEF6C00 },
    };
    return list;
}

const std::vector<UserInfo>& users()
{
    // Every company and region code listed here must exist in companies() and salesRegions().
    // KORVA lists all four companies and all six regions. RCOSTA lists no regions, so it gets no
    // REGIAO_USUARIO rows. ASANTOS has -1, so writeUsers gives it no employee row and uses no
    // matricula for it. For a user with an employee row, the first listed company becomes the
    // employee's company, so that user's company list must not be empty.
    static const std::vector<UserInfo> list = {
        { "KORVA", "Administrador do Sistema", 1, { 1, 2, 3, 4 }, { 1, 2, 3, 4, 5, 6 } },
        { "JSILVA", "João da Silva", 0, { 1, 2 }, { 1, 2 } },
        { "MSOUZA", "Maria Aparecida de Souza", 1, { 1, 2, 3 }, { 2, 3, 4 } },
        { "ASANTOS", "Ana Paula Santos", -1, { 1 }, { 1 } },
        { "RCOSTA", "Ricardo Costa", 0, { 2, 4 }, {} },
    };
    return list;
}

const std::vector<NamedCode>& salesRegions()
{
    // Codes 1 to 6 are the SEQUENCIAL_REGIAO_VENDA keys that the users' region lists refer to.
    static const std::vector<NamedCode> list = {
        { 1, "Sul" },
        { 2, "Sudeste" },
        { 3, "Centro-Oeste" },
        { 4, "Nordeste" },
        { 5, "Norte" },
        { 6, "Exportação - Mercosul" },
    };
    return list;
}

const std::vector<NamedCode>& productLines()
{
    // These codes step by ten from 10 to 60, rather than counting from 1, and become CODIGO_LINHA
    // values.
    static const std::vector<NamedCode> list = {
        { 10, "Linha Varejo" },
        { 20, "Linha Atacado" },
        { 30, "Linha Food Service" },
        { 40, "Linha Institucional" },
        { 50, "Linha Exportação" },
        { 60, "Linha Marca Própria" },
    };
    return list;
}

const std::vector<FamilyInfo>& families()
{
    // Holds six families coded 1 to 6, each with its groups. A group gives its name, a noun, its
    // varieties, its packs (label, unit, packaging and weight in kilograms) and a price range. In
    // every group minPrice is below maxPrice, for example 8.5 to 120.0 for Queijos. Multi-unit
    // packs mostly weigh their count times the single pack: 'Caixa 12 x 1 L' is 12 x 1.05 = 12.6,
    // and 'Fardo 16 x 4 rolos' is 16 x 0.4 = 6.4. Groups with an empty noun, such as Grãos, give
    // each variety as a complete name.
    static const std::vector<FamilyInfo> list = {
        { 1, "Laticínios",
            {
                { "Queijos", "Queijo",
                    { "Mussarela", "Prato", "Minas Frescal", "Parmesão", "Coalho", "Provolone", "Gorgonzola",
                        "do Reino" },
                    { { "Peça 3 kg", "KG", "Peça embalada a vácuo", 3.0 },
                        { "Fatiado 150 g", "UN", "Bandeja", 0.15 }, { "500 g", "UN", "Pacote", 0.5 },
                        { "Ralado 100 g", "UN", "Pacote", 0.1 } },
                    8.5, 120.0 },
                { "Iogurtes", "Iogurte",
                    { "Natural", "Morango", "Ameixa", "Coco", "Pêssego", "Grego Tradicional",
                        "Grego com Mel" },
                    { { "170 g", "UN", "Copo", 0.17 }, { "Bandeja 6 x 90 g", "CX", "Bandeja", 0.54 },
                        { "Garrafa 1 kg", "UN", "Garrafa", 1.0 } },
                    2.2, 18.0 },
                { "Manteigas e Cremes", "",
                    { "Manteiga com Sal", "Manteiga sem Sal", "Creme de Leite", "Requeijão Cremoso",
                        "Doce de Leite" },
                    { { "200 g", "UN", "Pote", 0.2 }, { "500 g", "UN", "Pote", 0.5 },
                        { "Balde 5 kg", "KG", "Balde", 5.0 } },
                    4.5, 95.0 },
            } },
        { 2, "Frios e Embutidos",
            {
                { "Presuntos", "Presunto", { "Cozido", "Parma", "Tender", "Defumado" },
                    { { "Peça 3,5 kg", "KG", "Peça embalada a vácuo", 3.5 },
                        { "Fatiado 200 g", "UN", "Bandeja", 0.2 } },
                    6.0, 160.0 },
                { "Salames", "Salame", { "Italiano", "Milano", "Hamburguês", "Colonial" },
                    { { "Peça 1 kg", "KG", "Peça", 1.0 }, { "Fatiado 100 g", "UN", "Bandeja", 0.1 } }, 7.0,
                    90.0 },
                { "Linguiças", "Linguiça", { "Toscana", "Calabresa", "Portuguesa", "de Frango", "Blumenau" },
                    { { "Pacote 1 kg", "PCT", "Pacote", 1.0 },
                        { "Caixa 5 kg", "CX", "Caixa de papelão", 5.0 } },
                    14.0, 140.0 },
            } },
        { 3, "Bebidas",
            {
                { "Sucos", "Suco",
                    { "de Uva Integral", "de Laranja", "de Maracujá", "de Caju", "de Pêssego", "de Manga" },
                    { { "1 L", "LT", "Garrafa", 1.05 }, { "Caixa 12 x 1 L", "CX", "Caixa de papelão", 12.6 },
                        { "200 mL", "UN", "Caixinha", 0.21 } },
                    2.5, 95.0 },
                { "Refrigerantes", "Refrigerante", { "Cola", "Guaraná", "Laranja", "Limão", "Uva" },
                    { { "2 L", "UN", "Garrafa PET", 2.1 }, { "Lata 350 mL", "UN", "Lata", 0.37 },
                        { "Fardo 6 x 2 L", "FD", "Fardo plástico", 12.6 } },
                    3.0, 55.0 },
                { "Águas", "Água Mineral", { "sem Gás", "com Gás" },
                    { { "500 mL", "UN", "Garrafa PET", 0.52 },
                        { "Galão 20 L", "UN", "Galão retornável", 20.8 },
                        { "Fardo 12 x 500 mL", "FD", "Fardo plástico", 6.3 } },
                    1.2, 22.0 },
            } },
        { 4, "Mercearia",
            {
                { "Grãos", "",
                    { "Arroz Branco Tipo 1", "Arroz Parboilizado", "Arroz Integral", "Feijão Carioca",
                        "Feijão Preto", "Lentilha", "Grão-de-Bico" },
                    { { "1 kg", "PCT", "Pacote", 1.0 }, { "5 kg", "PCT", "Pacote", 5.0 },
                        { "Fardo 30 kg", "FD", "Fardo", 30.0 } },
                    5.0, 190.0 },
                { "Massas", "Macarrão",
                    { "Espaguete", "Parafuso", "Penne", "Talharim", "Ave-Maria", "para Lasanha" },
                    { { "500 g", "PCT", "Pacote", 0.5 },
                        { "Caixa 20 x 500 g", "CX", "Caixa de papelão", 10.0 } },
                    3.5, 80.0 },
                { "Óleos e Azeites", "",
                    { "Óleo de Soja", "Óleo de Girassol", "Azeite de Oliva Extra Virgem", "Óleo de Canola" },
                    { { "900 mL", "UN", "Garrafa PET", 0.9 },
                        { "Caixa 20 x 900 mL", "CX", "Caixa de papelão", 18.0 },
                        { "500 mL", "UN", "Vidro", 0.5 } },
                    6.0, 260.0 },
                { "Açúcares", "",
                    { "Açúcar Cristal", "Açúcar Refinado", "Açúcar Mascavo", "Adoçante Culinário" },
                    { { "1 kg", "PCT", "Pacote", 1.0 }, { "5 kg", "PCT", "Pacote", 5.0 },
                        { "Fardo 10 x 1 kg", "FD", "Fardo", 10.0 } },
                    3.8, 70.0 },
            } },
        { 5, "Higiene e Limpeza",
            {
                { "Detergentes", "Detergente Líquido", { "Neutro", "Limão", "Maçã", "Coco" },
                    { { "500 mL", "UN", "Frasco", 0.5 },
                        { "Caixa 24 x 500 mL", "CX", "Caixa de papelão", 12.0 } },
                    1.9, 55.0 },
                { "Sabões", "Sabão", { "em Pó", "em Barra", "Líquido", "de Coco" },
                    { { "1 kg", "UN", "Caixa", 1.0 }, { "5 kg", "UN", "Balde", 5.0 },
                        { "Fardo 10 x 1 kg", "FD", "Fardo", 10.0 } },
                    4.5, 120.0 },
                { "Papéis", "Papel Higiênico", { "Folha Simples", "Folha Dupla", "Neutro", "Perfumado" },
                    { { "Pacote 4 rolos", "PCT", "Pacote", 0.4 },
                        { "Fardo 16 x 4 rolos", "FD", "Fardo", 6.4 } },
                    3.0, 75.0 },
            } },
        { 6, "Congelados",
            {
                { "Pratos Prontos", "",
                    { "Lasanha à Bolonhesa", "Lasanha Quatro Queijos", "Escondidinho de Carne",
                        "Strogonoff de Frango" },
                    { { "600 g", "UN", "Bandeja", 0.6 },
                        { "Caixa 12 x 600 g", "CX", "Caixa de papelão", 7.2 } },
                    11.0, 170.0 },
                { "Vegetais", "", { "Brócolis", "Ervilha", "Seleta de Legumes", "Milho Verde" },
                    { { "300 g", "PCT", "Pacote", 0.3 }, { "Caixa 2 kg", "CX", "Caixa de papelão", 2.0 } },
                    4.0, 48.0 },
                { "Sorvetes", "Sorvete",
                    { "de Creme", "de Chocolate", "Napolitano", "de Flocos", "de Morango" },
                    { { "Pote 2 L", "UN", "Pote", 1.1 }, { "Pote 1,5 L", "UN", "Pote", 0.85 } }, 12.0, 42.0 },
            } },
    };
    return list;
}

const std::vector<NamedCode>& paymentConditions()
{
    // Codes 1 to 8 become SEQUENCIAL_CONDICAO_PAGAMENTO keys through writeNamedCodes.
    static const std::vector<NamedCode> list = {
        { 1, "À Vista" },
        { 2, "7 Dias" },
        { 3, "28 Dias" },
        { 4, "30/60 Dias" },
        { 5, "30/60/90 Dias" },
        { 6, "Antecipado" },
        { 7, "45 Dias" },
        { 8, "Entrada + 30 Dias" },
    };
    return list;
}

const std::vector<NamedCode>& tableTypes()
{
    // Codes 1 to 4 are the ID_TIPO_TABELA values that tableKinds() refers to in its second field.
    static const std::vector<NamedCode> list = {
        { 1, "Venda" },
        { 2, "Promocional" },
        { 3, "Distribuidor" },
        { 4, "Exportação" },
    };
    return list;
}

const std::vector<NamedCode>& currencyIndexes()
{
    // Codes 1 to 3. writeOrganisation later sets each symbol by code: 1 gets R$, 2 gets US$ and
    // any other code gets €.
    static const std::vector<NamedCode> list = {
        { 1, "Real" },
        { 2, "Dólar Americano" },
        { 3, "Euro" },
    };
    return list;
}

const std::vector<TableKind>& tableKinds()
{
    // Each kind names a type from tableTypes() and an index from currencyIndexes(), and no kind
    // here uses index 0. Only the two export kinds use another currency: Exportação Mercosul uses
    // 2 and Exportação Europa uses 3. Atacado and Distribuidores are type 3, and the two
    // promotions are type 2.
    static const std::vector<TableKind> list = {
        { "Varejo Sul", 1, 1 },
        { "Varejo Sudeste", 1, 1 },
        { "Atacado", 3, 1 },
        { "Food Service", 1, 1 },
        { "Distribuidores", 3, 1 },
        { "Promoção de Inverno", 2, 1 },
        { "Promoção de Verão", 2, 1 },
        { "Exportação Mercosul", 4, 2 },
        { "Exportação Europa", 4, 3 },
        { "Redes Regionais", 1, 1 },
        { "Institucional", 1, 1 },
        { "Clientes Especiais", 1, 1 },
        { "Pronta Entrega", 1, 1 },
    };
    return list;
}

const std::vector<const char*>& brands()
{
    // The first four brands match the companies' trade names; the last four belong to no company.
    static const std::vector<const char*> list = { "Serra Gaúcha", "Vale Verde", "Bom Sabor", "Horizonte",
        "Campo Belo", "Sabor da Fazenda", "Nativa", "Tropical" };
    return list;
}

const std::vector<const char*>& attributes()
{
    // Three of the nine entries are empty strings, so no attribute appears three times in the list
    // while each named attribute appears once.
    static const std::vector<const char*> list
        = { "", "", "", "Tradicional", "Premium", "Seleção", "Light", "Orgânico", "Econômico" };
    return list;
}

const std::vector<const char*>& warehouseNames()
{
    // The list has four names in a fixed order; the header ties inactivity to the last one, so a
    // new active name belongs before Centro de Distribuição Antigo.
    static const std::vector<const char*> list = { "Almoxarifado Central", "Depósito de Produto Acabado",
        "Câmara Fria", "Centro de Distribuição Antigo" };
    return list;
}

const std::vector<const char*>& employeeNames()
{
    // These are ten people without a login. writeUsers gives each an employee row with a NULL
    // USERNAME, a company chosen by context.random and VISUALIZAR_REGIOES 0, numbered after the
    // users' employees.
    static const std::vector<const char*> list = { "Carlos Eduardo Pereira", "Fernanda Lima",
        "José Carlos Oliveira", "Luciana Ferreira", "Marcos Antônio Ribeiro", "Patrícia Gonçalves",
        "Roberto Almeida", "Sandra Regina Martins", "Tiago Carvalho", "Vanessa Rocha" };
    return list;
}

} // namespace hostdb::demo
