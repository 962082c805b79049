// tabela-preco: the host of the price-table report module (see HostRun.h and --help).
#include "HostOptions.h"
#include "HostRun.h"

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
        break;
    }
    return runHost(*options, messages);
}
