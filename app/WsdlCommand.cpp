// wsdl: one WSDL 1.1 file per service interface of the module's catalogue, for integrators.
#include "Commands.h"

#include "core/FileName.h"
#include "core/Folders.h"
#include "core/SafeFileWriter.h"
#include "core/SystemErrorText.h"
#include "services/Catalogue.h"
#include "services/InvokableRegistry.h"
#include "services/RemotableTypeRegistry.h"
#include "services/WsdlWriter.h"

#include <QDir>
#include <QIODevice>
#include <memory>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

    // Registers the catalogue as the module does at load, then writes DIR/<Interface>.wsdl for
    // every interface in registration order. The set is written whole or not at all: every
    // file is complete on disk before the first one takes its name. The names are ours, not
    // the user's: a link or anything but a regular file under one is refused, so nothing
    // outside DIR changes.
    int runWsdl(const Invocation& invocation)
    {
        const QString directory = invocation.value(QStringLiteral("output"));
        if (directory.trimmed().isEmpty())
            throw UsageError { QStringLiteral("Falta a pasta: wsdl -o PASTA / The folder is missing: wsdl -o DIR") };
        if (const int error = core::makeFolders(core::fileNameBytes(directory)))
            throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta / Cannot create the folder: %1: %2")
                                         .arg(core::shownFileName(directory), core::systemErrorText(error))
                                         .toStdString());
        services::registerCatalogue();
        const QDir dir(directory);
        std::vector<std::unique_ptr<core::SafeFileWriter>> files;
        for (const auto* intf : services::InvRegistry().interfaces()) {
            files.push_back(std::make_unique<core::SafeFileWriter>(
                dir.filePath(intf->name() + QStringLiteral(".wsdl")), core::SafeFileWriter::Existing::ReplaceInFolder));
            files.back()->device().write(services::wsdlOf(*intf, services::RemTypeRegistry()));
            files.back()->throwIfWriteFailed();
        }
        for (const auto& file : files)
            invocation.out << core::shownFileName(file->commit()) << Qt::endl;
        invocation.messages << QStringLiteral("%1 arquivos WSDL gravados / WSDL files written.").arg(files.size())
                            << Qt::endl;
        return kDone;
    }

} // namespace

const Command& wsdlCommand()
{
    static const Command command {
        QStringLiteral("wsdl"),
        QStringLiteral("wsdl -o PASTA"),
        QStringLiteral("Grava um WSDL por interface de serviço do catálogo (PASTA/<Interface>.wsdl).\n"
                       "Writes one WSDL per service interface of the catalogue (DIR/<Interface>.wsdl)."),
        { { { QStringLiteral("o"), QStringLiteral("output") },
            QStringLiteral("pasta de destino, criada se faltar / output folder, created when missing"),
            QStringLiteral("PASTA") } },
        false,
        runWsdl,
    };
    return command;
}

} // namespace app
