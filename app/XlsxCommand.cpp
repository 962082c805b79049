// The `xlsx` command of tabela-preco: the price table as a workbook, from the filter window's
// choices given as options (the same as `pdf`), with the window's checks and messages: one row
// per price item with the columns the report prints, under its captions.

#include "Commands.h"
#include "HostSession.h"
#include "PriceTableOptions.h"
#include "core/FileName.h"
#include "pricetable/PriceTablePdf.h"
#include "pricetable/PriceTableReport.h"
#include "pricetable/PriceTableXlsx.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace app {

namespace {

    int runXlsx(const Invocation& invocation)
    {
        const QString output = invocation.value(QStringLiteral("output"));
        if (output.isEmpty())
            throw UsageError { QStringLiteral("Informe o arquivo de saída com -o ARQUIVO.") };
        const reports::PriceTableFilters filters = readPriceTableFilters(invocation);
        useLanguage(invocation);
        const auto application = guiApplicationIfNone();
        try {
            const HostSession session(invocation.shared, invocation.messages);
            const ReportDatabase database(session);
            reports::PriceTableReport report;
            const int items = reports::writePriceTableXlsx(report, filters, output);
            const bool standardOutput = output == QLatin1String("-");
            // Standard output holds the workbook itself then: the note goes with the messages.
            (standardOutput ? invocation.messages : invocation.out)
                << QStringLiteral("Tabela de preço gravada %1 (%2 itens).")
                       .arg(standardOutput ? QStringLiteral("na saída padrão")
                                           : QStringLiteral("em ") + core::shownFileName(QFileInfo(output).absoluteFilePath()),
                           QString::number(items))
                << Qt::endl;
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
