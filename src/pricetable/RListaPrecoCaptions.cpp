/*
 * Sets each label of the price-table report to its caption in the active language, finding each
 * label by name in a table of three texts per label. It then gives the page-number variable the
 * module's page template. The label names must match the names buildRListaPreco gives, because the
 * lookup is by name only.
 */
#include "pricetable/RListaPrecoCaptions.h"

#include "data/LanguageDispatcher.h"
#include "data/ModuleMessages.h"
#include "report/model/Report.h"
#include "report/model/TextComponents.h"

namespace reports {
namespace {
    // Each label's caption by language: Portuguese, Spanish, English.
    struct Caption {
        // Component name of the label in the built report.
        const char* label;
        // Indexed by language minus one: 0 Portuguese, 1 Spanish, 2 English.
        const char* text[3];
    };

    // clang-format off
    const Caption kCaptions[] = {
        { "ppLblTitulo", { "Relatório de Tabela de Preço", "Informe de Tabla de Precios", "Price Table Report" } },
        { "ppLblTabela", { "Tabela Preços:", "Tabla Precios:", "Price Table:" } },
        { "ppLblTipoTabela", { "Tipo Tabela:", "Tipo Tabla:", "Table Type:" } },
        { "ppLblValidade", { "Validade:", "Validez:", "Valid Until:" } },
        { "ppLblTipoPreco", { "Tipo Preço:", "Tipo Precio:", "Price Type:" } },
        { "ppLblMoeda", { "Moeda:", "Moneda:", "Curr.:" } }, // "Currency:" is wider than its box
        { "ppLblPrazo", { "Prazo de Pagamento", "Plazo de Pago", "Payment Terms" } },
        { "ppLblCondicao", { "Descrição", "Descripción", "Description" } },
        { "ppLblAcrescimo", { "Acréscimo %", "Recargo %", "Surcharge %" } },
        { "ppLblDesconto", { "Desconto %", "Dto. %", "Discount %" } }, // "Descuento %" is wider than its box
        { "ppLblFamilia", { "Família:", "Familia:", "Family:" } },
        { "ppLblGrupo", { "Grupo:", "Grupo:", "Group:" } },
        { "ppLblLinha", { "Linha:", "Línea:", "Line:" } },
        { "ppLblUsuario", { "Usuário", "Usuario", "User" } },
        { "ppLblEmissao", { "Emissão:", "Emisión:", "Issued:" } },
        { "ppLblCodigo", { "Codigo", "Código", "Code" } },
        { "ppLblDescricao", { "Descrição do Produto", "Descripción del Producto", "Product Description" } },
        { "ppLblUnidade", { "Unidade", "Unidad", "Unit" } },
        { "ppLblPrecoBase", { "Preço", "Precio", "Base" } },
        { "ppLblBaseBase", { "Base", "Base", "Price" } },
        { "pplblEstoque", { "Estoque", "Stock", "Available" } },
        { "ppLblDisponivel", { "Disponível", "Disponible", "Stock" } },
        { "ppLblPeso", { "Peso", "Peso", "Average" } },
        { "ppLblMedio", { "Médio", "Medio", "Weight" } },
        { "ppLblPreco", { "Preço", "Precio", "Price" } },
    };
    // clang-format on
} // namespace

void translateRListaPreco(report::Report& report)
{
    // The dispatcher's language is counted from 1, hence `language - 1` below. Language 1 sets the
    // same Portuguese texts the design already carries.
    const int language = data::LanguageDispatcher::main().language();
    // English two-line heads swap their words because English puts the qualifier first. For
    // example, ppLblPrecoBase over ppLblBaseBase reads "Base / Price", and the same holds for
    // "Available / Stock" and "Average / Weight".
    for (const Caption& c : kCaptions)
        report.component<report::Label>(QString::fromLatin1(c.label)).setCaption(QString::fromUtf8(c.text[language - 1]));
    // The page-number variable is not a label, so it takes a page template from the module's
    // messages instead of a caption.
    report.component<report::SystemVariable>(QStringLiteral("ppSystemVariablePagina"))
        .setPageTemplate(data::moduleMessage(data::ModuleMessage::PageOf));
}

} // namespace reports
