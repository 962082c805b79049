#include "export/ExportTarget.h"

#include "core/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace exporting {
namespace {

    // Writable for this process and not marked read-only.
    bool writable(const QString& path, int extraAccess = 0)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat st { };
        return ::stat(name.constData(), &st) == 0 && (st.st_mode & 0222) != 0
            && ::access(name.constData(), W_OK | extraAccess) == 0;
    }

} // namespace

void checkExportTarget(const QString& path)
{
    if (path.isEmpty())
        throw core::FileWriteError(QStringLiteral("Não foi informado o arquivo a gravar."));
    if (path == QLatin1String("-"))
        return; // standard output (core::SafeFileWriter)
    // The file a chain of links ends at is the one replaced.
    QFileInfo info(QDir::current().absoluteFilePath(path));
    for (int links = 0; links < 40 && info.isSymLink(); ++links)
        info.setFile(info.symLinkTarget());
    if (info.isDir())
        throw core::FileWriteError(QStringLiteral("%1 é uma pasta, não um arquivo.").arg(path));
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw core::FileWriteError(QStringLiteral("A pasta %1 não existe.").arg(folder));
    if (!writable(folder, X_OK))
        throw core::FileWriteError(QStringLiteral("Sem permissão para gravar na pasta %1.").arg(folder));
    if (info.exists() && !writable(info.absoluteFilePath()))
        throw core::FileWriteError(
            QStringLiteral("O arquivo %1 não pode ser alterado (somente leitura).").arg(info.absoluteFilePath()));
}

} // namespace exporting
