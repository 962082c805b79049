// The `xlsx` command of tabela-preco: the price table as a workbook, from the filter window's
// choices given as options (the same as `pdf`), with the window's checks and messages: one row
// per price item with the columns the report prints, under its captions.

#include "CommandMessages.h"
#include "Commands.h"
#include "HostSession.h"
#include "PriceTableOptions.h"
#include "pricetable/PriceTablePdf.h"
#include "pricetable/PriceTableReport.h"
#include "pricetable/PriceTableXlsx.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace app {

namespace {

    int runXlsx(const Invocation& invocation)
    {
        useLanguage(invocation); // first: the messages below follow it
        const QString output = outputOption(invocation);
        const reports::PriceTableFilters filters = readPriceTableFilters(invocation);
        const auto application = guiApplicationIfNone();
        try {
            const HostSession session(invocation.shared, invocation.messages);
            const ReportDatabase database(session);
            reports::PriceTableReport report;
            const int items = reports::writePriceTableXlsx(report, filters, output);
            sayWritten(invocation,
                output == QLatin1String("-") ? output : QFileInfo(output).absoluteFilePath(),
                counted(items, CommandMessage::OneItem, CommandMessage::ItemCount));
            return kDone;
        } catch (const reports::FilterRejected& e) {
            invocation.messages << QString::fromUtf8(e.what()) << Qt::endl;
            return kFailed;
        }
    }

} // namespace

const Command& xlsxCommand()
{
    static const Command command {
        QStringLiteral("xlsx"),
        QStringLiteral("xlsx -o ARQUIVO [filtros]"),
        QStringLiteral("Grava a tabela de preço numa planilha (XLSX), com os filtros e as verificações da janela.\n"
                       "Writes the price table to a workbook (XLSX), with the filter window's filters and checks."),
        QList<Option> { { { QStringLiteral("o"), QStringLiteral("output") },
                            QStringLiteral("planilha a gravar, - para a saída padrão / workbook to write, - for "
                                           "standard output"),
                            QStringLiteral("ARQUIVO") } }
            + priceTableFilterOptions() + QList<Option> { languageOption() },
        false,
        runXlsx,
    };
    return command;
}

} // namespace app
