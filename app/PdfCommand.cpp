#include "PdfCommand.h"
#include "PdfProgress.h"

#include "Commands.h"
#include "DemoLocation.h"
#include "HostSession.h"
#include "PriceTableOptions.h"
#include "core/FileName.h"
#include "pricetable/PriceTablePdf.h"
#include "pricetable/PriceTableReport.h"

#include <QDir>
#include <QGuiApplication>

namespace app {

namespace {

    // Writes the price table of `filters` to `output` ("-": standard output); says where.
    // Returns the exit code.
    int writePdf(const Invocation& invocation, const reports::PriceTableFilters& filters, const QString& output,
        core::SafeFileWriter::Existing existing = core::SafeFileWriter::Existing::Replace)
    {
        const auto application = guiApplicationIfNone();
        try {
            const HostSession session(invocation.shared, invocation.messages);
            const ReportDatabase database(session);
            reports::PriceTableReport report;
            showPdfProgressOnTerminal();
            const reports::PdfWritten written = reports::writePriceTablePdf(report, filters, output, existing);
            // Standard output holds the PDF itself then: the note goes with the messages.
            (written.path == QLatin1String("-") ? invocation.messages : invocation.out)
                << QStringLiteral("Tabela de preço gravada %1 (%2 páginas).")
                       .arg(written.path == QLatin1String("-") ? QStringLiteral("na saída padrão")
                                                              : QStringLiteral("em ") + core::shownFileName(written.path),
                           QString::number(written.pages))
                << Qt::endl;
            // The file still holds the report's page; say why it lists no product.
            if (report.Q_Relatorio.IsEmpty())
                invocation.messages << QStringLiteral("Nenhum produto atende aos filtros informados.") << Qt::endl;
            return kDone;
        } catch (const reports::FilterRejected& e) {
            invocation.messages << QString::fromUtf8(e.what()) << Qt::endl;
            return kFailed;
        }
    }

    int runPdf(const Invocation& invocation)
    {
        const QString output = invocation.value(QStringLiteral("output"));
        if (output.isEmpty())
            throw UsageError { QStringLiteral("Informe o arquivo de saída com -o ARQUIVO.") };
        const reports::PriceTableFilters filters = readPriceTableFilters(invocation);
        useLanguage(invocation);
        return writePdf(invocation, filters, output);
    }

} // namespace

int writeNoDisplayPdf(const Invocation& invocation)
{
    reports::PriceTableFilters filters;
    filters.codigoEmpresa = invocation.shared.company;
    // Beside the database folder in use (the demo one by default), which exists once the
    // database does.
    const QString database = invocation.shared.database.isEmpty() ? defaultDatabaseDirectory() : invocation.shared.database;
    const QString output = QDir::cleanPath(QDir(database).absoluteFilePath(QStringLiteral("../tabela-preco.pdf")));
    // The user named no file: an existing one of that name is never replaced.
    return writePdf(invocation, filters, output, core::SafeFileWriter::Existing::KeepAndUseNewName);
}

const Command& pdfCommand()
{
    static const Command command {
        QStringLiteral("pdf"),
        QStringLiteral("pdf -o ARQUIVO [filtros]"),
        QStringLiteral("Grava a tabela de preço em PDF, com os filtros e as verificações da janela.\n"
                       "Writes the price table to a PDF file, with the filter window's filters and checks."),
        QList<Option> { { { QStringLiteral("o"), QStringLiteral("output") },
                            QStringLiteral("arquivo PDF a gravar, - para a saída padrão / PDF file to write, - for standard output"),
                            QStringLiteral("ARQUIVO") } }
            + priceTableFilterOptions() + QList<Option> { languageOption() },
        false,
        runPdf,
    };
    return command;
}

} // namespace app
