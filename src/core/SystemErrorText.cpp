/*
 * Turns an errno value into a reason people can read, in the message language. reasonOf holds
 * Portuguese, Spanish and English texts for the errors users meet most, and systemErrorText picks
 * one of them through inMessageLanguage. Any other number falls back to the C library's strerror
 * text. Errors that mean the same to a user share one text, such as EACCES with EPERM, or EMFILE
 * with ENFILE.
 */
#include "core/SystemErrorText.h"

#include "core/MessageLanguage.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace core {
namespace {

    // Portuguese, Spanish, English; none for an error strerror says well enough.
    std::optional<LanguageTexts> reasonOf(int error)
    {
        // Each triple is in the order Portuguese, Spanish, English. An error that is missing from
        // this switch returns nullopt, so strerror supplies the words.
        switch (error) {
        case ENOSPC:
            return LanguageTexts { "não há espaço no disco", "no hay espacio en el disco",
                "no space left on the disk" };
        case EDQUOT:
            return LanguageTexts { "a cota de disco foi excedida", "se superó la cuota de disco",
                "the disk quota was exceeded" };
        case EACCES:
        case EPERM:
            return LanguageTexts { "sem permissão", "sin permiso", "permission denied" };
        case EROFS:
            return LanguageTexts { "o sistema de arquivos é somente leitura",
                "el sistema de archivos es de solo lectura", "the file system is read-only" };
        case EIO:
            return LanguageTexts { "erro de leitura ou gravação no disco",
                "error de lectura o escritura en el disco", "a disk read or write error" };
        case EFBIG:
            return LanguageTexts { "o arquivo ficaria grande demais", "el archivo sería demasiado grande",
                "the file would be too large" };
        case ENAMETOOLONG:
            return LanguageTexts { "o nome é longo demais", "el nombre es demasiado largo",
                "the name is too long" };
        case ENOENT:
            return LanguageTexts { "a pasta não existe", "la carpeta no existe",
                "the folder does not exist" };
        case ENOTDIR:
            return LanguageTexts { "uma parte do caminho não é uma pasta",
                "una parte de la ruta no es una carpeta", "part of the path is not a folder" };
        case ELOOP:
            return LanguageTexts { "ligações simbólicas demais", "demasiados enlaces simbólicos",
                "too many symbolic links" };
        case EMFILE:
        case ENFILE:
            return LanguageTexts { "arquivos abertos demais", "demasiados archivos abiertos",
                "too many open files" };
        case EPIPE:
        case EBADF: // an output the caller closed (app/StandardStreams.h)
            return LanguageTexts { "a saída foi fechada", "la salida se cerró", "the output was closed" };
        case EBUSY:
        case ETXTBSY:
            return LanguageTexts { "o arquivo está em uso", "el archivo está en uso", "the file is in use" };
        // 0 is what callers pass when the system gave no error number, as
        // SafeFileWriter::writeFailed documents. It gets "unknown error" rather than strerror's
        // text for 0.
        case 0:
            return LanguageTexts { "erro desconhecido", "error desconocido", "unknown error" };
        default:
            return std::nullopt;
        }
    }

} // namespace

QString systemErrorText(int error)
{
    const std::optional<LanguageTexts> reason = reasonOf(error);
    // strerror's text is decoded with the local 8-bit encoding. For example, ENOSPC yields "no
    // space left on the disk" in English, while an unlisted error such as EAGAIN comes out in the
    // system's own wording.
    return reason ? inMessageLanguage(*reason) : QString::fromLocal8Bit(std::strerror(error));
}

} // namespace core
