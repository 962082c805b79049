/*
 * Holds the user-facing lines of the commands in three languages and picks one at run time.
 * textsOf maps each CommandMessage to a core::LanguageTexts whose entries are, in order,
 * Portuguese, Spanish and English. commandMessage hands those to core::inMessageLanguage to choose
 * the text, and callers fill the %N markers with QString::arg. counted chooses between a singular
 * and a plural message for a count. A new message needs a case in textsOf; without one it falls
 * through to the three empty strings at the end.
 */
#include "CommandMessages.h"

#include "core/MessageLanguage.h"

namespace app {
namespace {

    // Returns the three versions of one message in the order Portuguese, Spanish, English. The
    // markers must match in every version, because one arg() call fills whichever is chosen.
    core::LanguageTexts textsOf(CommandMessage message)
    {
        switch (message) {
        case CommandMessage::WrittenToFile:
            // %1 and %2 are filled by the caller in the same order in all three versions.
            return { "Tabela de preço gravada em %1 (%2).", "Tabla de precios guardada en %1 (%2).",
                "Price table written to %1 (%2)." };
        case CommandMessage::WrittenToStandardOutput:
            return { "Tabela de preço gravada na saída padrão (%1).",
                "Tabla de precios escrita en la salida estándar (%1).",
                "Price table written to standard output (%1)." };
        // Singular form without a number, used by counted when the count is exactly 1.
        case CommandMessage::OnePage:
            return { "1 página", "1 página", "1 page" };
        // Plural form; counted fills %1 with the count, for example 3 gives "3 pages" in English.
        case CommandMessage::PageCount:
            return { "%1 páginas", "%1 páginas", "%1 pages" };
        case CommandMessage::OneItem:
            return { "1 item", "1 artículo", "1 item" };
        // Paired with OneItem in counted: 0 and every count other than 1 take this plural form.
        case CommandMessage::ItemCount:
            return { "%1 itens", "%1 artículos", "%1 items" };
        case CommandMessage::NoProductMatches:
            return { "Nenhum produto atende aos filtros informados.",
                "Ningún producto cumple los filtros indicados.", "No product matches the filters given." };
        case CommandMessage::OutputMissing:
            return { "Informe o arquivo de saída com -o ARQUIVO.",
                "Indique el archivo de salida con -o ARCHIVO.", "Name the output file with -o FILE." };
        case CommandMessage::GroupNeedsFamily:
            return { "--grupo só vale com --familia: o grupo é escolhido dentro de uma família.",
                "--grupo solo vale con --familia: el grupo se elige dentro de una familia.",
                "--grupo needs --familia: a group is chosen within a family." };
        case CommandMessage::InvalidDate:
            return { "Data inválida para --data: '%1' (use dd/mm/aaaa).",
                "Fecha inválida para --data: '%1' (use dd/mm/aaaa).",
                "Invalid date for --data: '%1' (use dd/mm/yyyy)." };
        case CommandMessage::WarehouseNeedsStock:
            return { "--almoxarifado só vale com --exibir-estoque ou --somente-com-estoque.",
                "--almoxarifado solo vale con --exibir-estoque o --somente-com-estoque.",
                "--almoxarifado needs --exibir-estoque or --somente-com-estoque." };
        // %1 is the option name without dashes, since the text adds "--". parseCode("itens", "x",
        // 1) yields "--itens: 'x'" with the range 1 to kMaxCode as %3 and %4.
        case CommandMessage::InvalidNumber:
            return { "Valor inválido para --%1: '%2' (esperado um número inteiro de %3 a %4).",
                "Valor inválido para --%1: '%2' (se espera un número entero de %3 a %4).",
                "Invalid value for --%1: '%2' (expected a whole number from %3 to %4)." };
        // %3 is the list of accepted values, joined with ChoiceOr by Invocation::choice. Values
        // {"pdf", "csv"} give "pdf ou csv" in Portuguese.
        case CommandMessage::InvalidChoice:
            return { "Valor inválido para --%1: '%2' (use %3).", "Valor inválido para --%1: '%2' (use %3).",
                "Invalid value for --%1: '%2' (use %3)." };
        case CommandMessage::ChoiceOr:
            // Blanks on both sides, because it is used as the separator in QStringList::join.
            return { " ou ", " o ", " or " };
        case CommandMessage::SeeHelp:
            // %1 is the full help command built by runCommandLine, such as "tabela-preco pdf
            // --help".
            return { "Veja / see: %1", "Consulte: %1", "See: %1" };
        case CommandMessage::NoDisplayPdf:
            // The Portuguese version carries an English half after " / ", so a reader of that
            // language also gets the English line.
            return { "Sem tela (DISPLAY/WAYLAND_DISPLAY): a tabela de preço vai para um arquivo PDF / No "
                     "display: the price table is written to a PDF file.",
                "Sin pantalla (DISPLAY/WAYLAND_DISPLAY): la tabla de precios se guarda en un archivo PDF.",
                "No display (DISPLAY/WAYLAND_DISPLAY): the price table is written to a PDF file." };
        case CommandMessage::OutputClosed:
            // Like NoDisplayPdf, the Portuguese version also holds an English sentence after " /
            // ".
            return { "A saída padrão está fechada: o resultado não foi escrito / Standard output is closed.",
                "La salida estándar está cerrada: el resultado no se escribió.",
                "Standard output is closed: the result was not written." };
        case CommandMessage::CannotOpenDatabase:
            // %1 names the database and %2 carries the reason given by the caller.
            return { "Não foi possível abrir o banco de dados %1: %2",
                "No se pudo abrir la base de datos %1: %2", "Could not open the database %1: %2" };
        case CommandMessage::UserInactive:
            return { "O usuário %1 não existe ou está inativo neste banco de dados.",
                "El usuario %1 no existe o está inactivo en esta base de datos.",
                "The user %1 does not exist or is inactive in this database." };
        case CommandMessage::NoHomeFolder:
            return { "HOME não está definida e o usuário não tem pasta pessoal: use -d PASTA.",
                "HOME no está definida y el usuario no tiene carpeta personal: use -d CARPETA.",
                "HOME is not set and the user has no home folder: use -d FOLDER." };
        case CommandMessage::DatabaseExists:
            // Refers to --itens, which parseFor already restricts to --demo or the default folder;
            // this message covers a folder that already holds a database.
            return { "O banco de dados em %1 já existe: --itens vale só para um banco novo.",
                "La base de datos en %1 ya existe: --itens solo vale para una base nueva.",
                "The database in %1 already exists: --itens applies to a new database only." };
        case CommandMessage::DatabaseFolderUnreadable:
            return { "A pasta do banco de dados %1 não pode ser lida: %2.",
                "La carpeta de la base de datos %1 no se puede leer: %2.",
                "The database folder %1 cannot be read: %2." };
        case CommandMessage::DatabaseFolderDanglingLink:
            return { "A pasta do banco de dados %1 é uma ligação simbólica para algo que não existe: nada "
                     "foi criado.",
                "La carpeta de la base de datos %1 es un enlace simbólico a algo que no existe: no se creó "
                "nada.",
                "The database folder %1 is a symbolic link to something that does not exist: nothing was "
                "created." };
        case CommandMessage::DatabaseFolderEmpty:
            return { "A pasta do banco de dados %1 está vazia. Use --demo para criar nela um banco de "
                     "demonstração.",
                "La carpeta de la base de datos %1 está vacía. Use --demo para crear en ella una base de "
                "demostración.",
                "The database folder %1 is empty. Use --demo to create a demo database in it." };
        case CommandMessage::DatabaseFolderMissing:
            return { "A pasta do banco de dados %1 não existe. Use --demo para criar nela um banco de "
                     "demonstração.",
                "La carpeta de la base de datos %1 no existe. Use --demo para crear en ella una base de "
                "demostración.",
                "The database folder %1 does not exist. Use --demo to create a demo database in it." };
        case CommandMessage::CannotCreateFolder:
            return { "Não foi possível criar a pasta %1: %2.", "No se pudo crear la carpeta %1: %2.",
                "Could not create the folder %1: %2." };
        case CommandMessage::CannotOpenFolder:
            return { "Não foi possível abrir a pasta %1: %2", "No se pudo abrir la carpeta %1: %2",
                "Could not open the folder %1: %2" };
        case CommandMessage::DemoCreated:
            // Three markers in order: folder, number of companies, number of price items.
            return { "Banco de demonstração criado em %1 (%2 empresas, %3 itens de preço).",
                "Base de demostración creada en %1 (%2 empresas, %3 artículos con precio).",
                "Demo database created in %1 (%2 companies, %3 price items)." };
        case CommandMessage::DemoCreating:
            return { "Criando o banco de demonstração em %1 (%2 itens de preço)...",
                "Creando la base de demostración en %1 (%2 artículos con precio)...",
                "Creating the demo database in %1 (%2 price items)..." };
        case CommandMessage::DemoLeftBuildRemoved:
            return { "Removida a pasta de uma criação interrompida do banco de demonstração: %1",
                "Se eliminó la carpeta de una creación interrumpida de la base de demostración: %1",
                "Removed the folder of an interrupted build of the demo database: %1" };
        case CommandMessage::DemoWorkFolderFailed:
            return { "Não foi possível criar a pasta de trabalho do banco de demonstração em %1: %2",
                "No se pudo crear la carpeta de trabajo de la base de demostración en %1: %2",
                "Could not create the work folder of the demo database in %1: %2" };
        case CommandMessage::DemoPlacingFailed:
            return { "Não foi possível pôr o banco de demonstração em %1: %2",
                "No se pudo colocar la base de demostración en %1: %2",
                "Could not move the demo database into place at %1: %2" };
        case CommandMessage::DemoLockFileFailed:
            return { "Não foi possível criar o arquivo de trava do banco de demonstração %1: %2",
                "No se pudo crear el archivo de bloqueo de la base de demostración %1: %2",
                "Could not create the lock file of the demo database %1: %2" };
        case CommandMessage::DemoLockFailed:
            return { "Não foi possível travar o banco de demonstração %1: %2",
                "No se pudo bloquear la base de demostración %1: %2",
                "Could not lock the demo database %1: %2" };
        case CommandMessage::DemoWaiting:
            return { "Aguardando outra execução terminar o banco de demonstração em %1...",
                "Esperando a que otra ejecución termine la base de demostración en %1...",
                "Waiting for another run to finish the demo database in %1..." };
        case CommandMessage::LockWaitsUnbounded:
            // %1 is the driver name and %2 the limit in seconds. The line names both the
            // environment variable and the setting that set that limit.
            return { "Aviso: o driver ODBC %1 não oferece um tempo limite para a espera por bloqueios. Um comando "
                     "que espera por um bloqueio de outra sessão só termina no limite de %2 s "
                     "(TABELAPRECO_ODBC_STATEMENT_TIMEOUT ou ODBC/StatementTimeout) se o driver atender ao "
                     "cancelamento.",
                "Aviso: el driver ODBC %1 no ofrece un tiempo límite para la espera de bloqueos. Un comando "
                "que espera un bloqueo de otra sesión solo termina en el límite de %2 s "
                "(TABELAPRECO_ODBC_STATEMENT_TIMEOUT u ODBC/StatementTimeout) si el driver atiende la "
                "cancelación.",
                "Warning: the ODBC driver %1 offers no time limit for lock waits. A command waiting for "
                "another session's lock ends at the %2 s limit (TABELAPRECO_ODBC_STATEMENT_TIMEOUT or "
                "ODBC/StatementTimeout) only if the driver honours the cancel." };
        }
        // Reached only for a value outside the switch; the message is then empty in every
        // language.
        return { "", "", "" };
    }

} // namespace

// The language is decided inside core::inMessageLanguage at each call, so a text fetched before
// the language is set stays in the earlier language.
QString commandMessage(CommandMessage message) { return core::inMessageLanguage(textsOf(message)); }

QString counted(int count, CommandMessage one, CommandMessage many)
{
    // Only a count of exactly 1 uses `one` unfilled. Any other count, 0 and negatives included,
    // fills %1 of `many`: counted(0, OneItem, ItemCount) gives "0 items" in English.
    return count == 1 ? commandMessage(one) : commandMessage(many).arg(count);
}

} // namespace app
