/*
 * Maps each FileMessage value to its template in three languages and lets inMessageLanguage pick
 * the one to show. textsOf holds the texts: each case gives the Portuguese, Spanish and English
 * wording in that order, with the same %1, %2 and %3 slots in all three. A caller therefore fills
 * them the same way whatever language is chosen. fileMessage is the one public function here and
 * builds the texts anew on each call.
 */
#include "core/FileMessages.h"

#include "core/MessageLanguage.h"

namespace core {
namespace {

    // Returns the three texts for `message`. The switch has one case per enumerator and each case
    // returns, so control reaches the end only for a value outside the enumeration.
    LanguageTexts textsOf(FileMessage message)
    {
        switch (message) {
        case FileMessage::CannotWrite:
            // For example, with %1 = out/a.pdf and %2 filled by FolderMissing's text for out, the
            // English reads "Could not write out/a.pdf: the folder out does not exist."
            return { "Não foi possível gravar %1: %2", "No se pudo guardar %1: %2",
                "Could not write %1: %2" };
        case FileMessage::IsPipe:
            // Points to -o - for writing to standard output when the target given is a pipe.
            return { "%1 é um pipe, não um arquivo: -o - grava na saída padrão.",
                "%1 es una tubería, no un archivo: -o - escribe en la salida estándar.",
                "%1 is a pipe, not a file: -o - writes to standard output." };
        // Starts in lower case in all three languages because it follows the colon of another
        // message, as CannotWrite's %2.
        case FileMessage::FolderMissing:
            return { "a pasta %1 não existe.", "la carpeta %1 no existe.", "the folder %1 does not exist." };
        case FileMessage::IsFolder:
            return { "%1 é uma pasta, não um arquivo.", "%1 es una carpeta, no un archivo.",
                "%1 is a folder, not a file." };
        case FileMessage::IsLink:
            return { "%1 é uma ligação simbólica: nada foi gravado.",
                "%1 es un enlace simbólico: no se guardó nada.",
                "%1 is a symbolic link: nothing was written." };
        case FileMessage::NotRegularFile:
            return { "%1 não é um arquivo comum (FIFO, dispositivo ou socket): nada foi gravado.",
                "%1 no es un archivo normal (FIFO, dispositivo o socket): no se guardó nada.",
                "%1 is not a regular file (FIFO, device or socket): nothing was written." };
        // Names no kind of file, unlike NotRegularFile's list of FIFO, device or socket.
        case FileMessage::NotRegularAtCommit:
            return { "%1 não é um arquivo comum: nada foi gravado.",
                "%1 no es un archivo normal: no se guardó nada.",
                "%1 is not a regular file: nothing was written." };
        case FileMessage::ReadOnlyFile:
            return { "O arquivo %1 não pode ser alterado (somente leitura).",
                "El archivo %1 no se puede modificar (solo lectura).",
                "The file %1 cannot be changed (read-only)." };
        case FileMessage::FolderNotWritable:
            return { "Sem permissão para gravar na pasta %1.", "Sin permiso para guardar en la carpeta %1.",
                "No permission to write in the folder %1." };
        case FileMessage::NoTargetGiven:
            return { "Não foi informado o arquivo a gravar.", "No se indicó el archivo a guardar.",
                "No file to write was given." };
        case FileMessage::NoOutputGiven:
            return { "Nenhum arquivo de saída informado.", "No se indicó ningún archivo de salida.",
                "No output file was given." };
        case FileMessage::StandardOutputHeld:
            return { "Não foi possível guardar a saída padrão na pasta temporária %1: %2",
                "No se pudo guardar la salida estándar en la carpeta temporal %1: %2",
                "Could not buffer standard output in the temporary folder %1: %2" };
        case FileMessage::StandardOutputWrite:
            return { "Não foi possível gravar na saída padrão: %1",
                "No se pudo escribir en la salida estándar: %1", "Could not write to standard output: %1" };
        case FileMessage::BecameLink:
            return { "%1 passou a ser uma ligação simbólica durante a gravação: nada foi gravado.",
                "%1 pasó a ser un enlace simbólico durante la escritura: no se guardó nada.",
                "%1 became a symbolic link while it was being written: nothing was written." };
        case FileMessage::ReplacedMeanwhile:
            return { "%1 foi trocado por outro arquivo durante a gravação: nada foi gravado.",
                "%1 fue reemplazado por otro archivo durante la escritura: no se guardó nada.",
                "%1 was replaced by another file while it was being written: nothing was written." };
        case FileMessage::NoFreeName:
            return { "Não foi possível achar um nome livre para %1.",
                "No se encontró un nombre libre para %1.", "Could not find a free name for %1." };
        // The only Rewrite text with no file name, just %1, the place the old content went, since
        // the file itself is gone from the folder.
        case FileMessage::RewriteLostFile:
            return { "A gravação de um arquivo foi interrompida e ele não está mais nesta pasta: o seu "
                     "conteúdo anterior ficou em %1.",
                "Se interrumpió la escritura de un archivo que ya no está en esta carpeta: su contenido "
                "anterior quedó en %1.",
                "Writing a file was interrupted and the file is no longer in this folder: its old content "
                "was kept in %1." };
        case FileMessage::RewriteNotRestored:
            // The one template using %3; every translation keeps %2 and %3 in the same order.
            return { "A gravação de %1 foi interrompida e o conteúdo anterior não pôde ser restaurado (%2): "
                     "ele ficou em %3.",
                "Se interrumpió la escritura de %1 y no se pudo restaurar el contenido anterior (%2): quedó "
                "en %3.",
                "Writing %1 was interrupted and its old content could not be restored (%2): it was kept in "
                "%3." };
        case FileMessage::RewriteRestored:
            return { "A gravação de %1 foi interrompida: o conteúdo anterior foi restaurado.",
                "Se interrumpió la escritura de %1: se restauró el contenido anterior.",
                "Writing %1 was interrupted: its old content was restored." };
        }
        // Three empty texts, for a value that matches no case.
        return { "", "", "" };
    }

} // namespace

// Chooses among the three texts by the message language; the result still holds its %1, %2 and %3
// for the caller to fill.
QString fileMessage(FileMessage message) { return inMessageLanguage(textsOf(message)); }

} // namespace core
