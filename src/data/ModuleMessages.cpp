/*
 * Maps each ModuleMessage to its Portuguese, Spanish and English template and returns the one for
 * the current message language. Callers fill %1 and %2 in the returned text.
 */
#include "data/ModuleMessages.h"

#include "core/MessageLanguage.h"

namespace data {
namespace {

    // The texts go in the order Portuguese, Spanish, English. Where two languages agree, as with
    // "Página %1 de %2", the same text is repeated.
    core::LanguageTexts textsOf(ModuleMessage message)
    {
        switch (message) {
        case ModuleMessage::NotAnInteger:
            return { "'%1' não é um valor inteiro válido", "'%1' no es un valor entero válido",
                "'%1' is not a valid integer value" };
        case ModuleMessage::RolePasswordMissing:
            // The text names both the environment variable and, as %1, the settings file where the
            // password can be set.
            return { "A senha do papel KORVA_USER não está configurada (TABELAPRECO_ROLE_PASSWORD ou %1)",
                "La contraseña del rol KORVA_USER no está configurada (TABELAPRECO_ROLE_PASSWORD o %1)",
                "The password of the role KORVA_USER is not configured (TABELAPRECO_ROLE_PASSWORD or %1)" };
        case ModuleMessage::UnknownError:
            return { "Erro desconhecido", "Error desconocido", "Unknown error" };
        case ModuleMessage::PageOf:
            return { "Página %1 de %2", "Página %1 de %2", "Page %1 of %2" };
        case ModuleMessage::PageOfCutShort:
            // The "+" after the count shows there may be more pages than were made before the user
            // stopped.
            return { "Página %1 de %2+ (geração interrompida)", "Página %1 de %2+ (generación interrumpida)",
                "Page %1 of %2+ (making stopped)" };
        case ModuleMessage::MakingPage:
            return { "Gerando página %1", "Generando página %1", "Making page %1" };
        case ModuleMessage::MakingStopped:
            return { "Geração interrompida: %1 páginas", "Generación interrumpida: %1 páginas",
                "Making stopped: %1 pages" };
        case ModuleMessage::InvalidDate:
            return { "'%1' não é uma data válida", "'%1' no es una fecha válida",
                "'%1' is not a valid date" };
        case ModuleMessage::Today:
            return { "Hoje", "Hoy", "Today" };
        case ModuleMessage::ClearDate:
            return { "Limpar", "Borrar", "Clear" };
        case ModuleMessage::SearchNoHit:
            return { "Nenhuma ocorrência", "Ninguna coincidencia", "No match" };
        // One match has its own text, without %1, so that it reads as a singular.
        case ModuleMessage::SearchOneHit:
            return { "1 ocorrência", "1 coincidencia", "1 match" };
        case ModuleMessage::SearchHits:
            return { "%1 ocorrências", "%1 coincidencias", "%1 matches" };
        case ModuleMessage::SearchHitOf:
            return { "%1 de %2", "%1 de %2", "%1 of %2" };
        case ModuleMessage::OutputTitle:
            return { "Relatório", "Informe", "Report" };
        case ModuleMessage::CountingPages:
            return { "Contando páginas: %1", "Contando páginas: %1", "Counting pages: %1" };
        case ModuleMessage::PageNumber:
            return { "Página %1", "Página %1", "Page %1" };
        case ModuleMessage::Cancel:
            return { "Cancelar", "Cancelar", "Cancel" };
        }
        // Reached only for a value outside the enumerators, which then gets empty texts in every
        // language.
        return { "", "", "" };
    }

} // namespace

// The module's language dispatcher sets the message language with its own.
QString moduleMessage(ModuleMessage message) { return core::inMessageLanguage(textsOf(message)); }

} // namespace data
