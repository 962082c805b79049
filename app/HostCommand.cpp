// The command run without a word: tabela-preco plays the host system. It opens the embedded
// database, makes the default company the session's current company, writes the hand-over
// rows, loads the module and calls DBSync, Ex_F_RTabelaPreco and LibExit. Without a display
// the price table goes to a PDF file beside the database folder instead.
#include "CommandMessages.h"
#include "Commands.h"
#include "HandOverRows.h"
#include "HostSession.h"
#include "ModuleLibrary.h"
#include "PdfCommand.h"
#include "PriceTableOptions.h"
#include "QtMessages.h"

#include <QCoreApplication>

namespace app {

namespace {

    int runHost(const Invocation& invocation)
    {
        // Every option is checked before the run chooses between the window and the PDF file.
        const int language = int(invocation.code(QStringLiteral("language"), 1, 1, 3));
        const bool modeless = invocation.isSet(QStringLiteral("modeless"));
        const QString moduleFile = invocation.isSet(QStringLiteral("module")) ? invocation.value(QStringLiteral("module"))
                                                                              : ModuleLibrary::defaultFile();
        if (invocation.isSet(QStringLiteral("module")))
            ModuleLibrary::checkFile(moduleFile);
        if (!hasDisplay()) { // no window to open: the price table goes to a PDF file instead
            useLanguage(invocation); // the file and the messages in the language the window would have
            invocation.messages << commandMessage(CommandMessage::NoDisplayPdf) << Qt::endl;
            return writeNoDisplayPdf(invocation);
        }

        // The module first: a module that cannot be loaded, or a display that cannot be opened
        // when it loads, leaves no hand-over rows behind.
        ModuleLibrary module = [&] {
            const DisplayOpening opening;
            return ModuleLibrary(moduleFile);
        }();
        struct Release {
            ModuleLibrary& module;
            ~Release() { module.LibExit(); }
        } release { module };

        const HostSession session(invocation.shared, invocation.messages);
        const HandOver handOver { session.directory(), session.user(), invocation.shared.company, language };
        writeHandOverRows(HostSession::databaseName(), handOver);
        invocation.messages << "Parâmetros entregues ao módulo:" << Qt::endl;
        for (const QString& line : handOverLines(handOver))
            invocation.messages << "  " << line << Qt::endl;

        module.DBSync(nullptr, session.hostHandle(), nullptr);
        module.Ex_F_RTabelaPreco(nullptr, modeless ? 0 : 1);
        if (modeless)
            QCoreApplication::exec(); // until the last window closes
        return kDone;
    }

} // namespace

bool hasDisplay()
{
    return !qEnvironmentVariable("QT_QPA_PLATFORM").isEmpty() || !qEnvironmentVariable("DISPLAY").isEmpty()
        || !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
}

const Command& hostCommand()
{
    static const Command command {
        QString(),
        QStringLiteral("[opções]"),
        QStringLiteral("Abre a janela da Tabela de Preço como o sistema hospedeiro a abre (sem tela: grava o PDF).\n"
                       "Opens the price-table window the way the host system does (no display: writes the PDF)."),
        {
            languageOption(),
            { { QStringLiteral("modeless") },
                QStringLiteral("janela sem modo, até a última janela fechar / modeless window, until the last one closes") },
            { { QStringLiteral("module") },
                QStringLiteral("o módulo a carregar (o da instalação) / the module to load (the installed one)"),
                QStringLiteral("ARQUIVO") },
        },
        false,
        runHost,
    };
    return command;
}

} // namespace app
