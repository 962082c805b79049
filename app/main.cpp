// tabela-preco: the host of the price-table report module (see HostRun.h and --help).
#include "HostOptions.h"
#include "HostRun.h"
#include "PdfCommand.h"

#include <QStringList>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    // No QCoreApplication here: the module creates the application object when it loads,
    // as it does in a host without Qt.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    if (!arguments.isEmpty() && arguments.first() == QLatin1String("pdf"))
        return app::runPdfCommand(arguments.mid(1));

    QTextStream out(stdout);
    QTextStream messages(stderr);
    QString error;
    const std::optional<HostOptions> options = parseHostOptions(arguments, error);
    if (!options) {
        messages << error << Qt::endl;
        return 2;
    }
    switch (options->command) {
    case HostOptions::Command::Help:
        out << helpText();
        return 0;
    case HostOptions::Command::Sql:
        return runSql(*options, out, messages);
    case HostOptions::Command::Run:
        if (!hasDisplay()) { // no window to open: the price table goes to a PDF file instead
            messages << QStringLiteral("Sem tela (DISPLAY/WAYLAND_DISPLAY): a tabela de preço vai para um "
                                       "arquivo PDF / No display: the price table is written to a PDF file.")
                     << Qt::endl;
            return app::runPdfCommand(app::noDisplayPdfArguments(*options));
        }
        break;
    }
    return runHost(*options, messages);
}
