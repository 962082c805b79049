/*
 * Writes the price table as a PDF without a window. checkFilters repeats the window's checks
 * against the database and turns each refusal into FilterRejected. writePriceTablePdf runs those
 * checks, keeps the designed statement on its first run, opens the report query from the filters,
 * and generates the report into a core::SafeFileWriter that is committed only after generation
 * succeeds.
 */
#include "pricetable/PriceTablePdf.h"

#include "core/FileName.h"
#include "engine/TQuery.h"
#include "pricetable/PriceTableChecks.h"
#include "pricetable/PriceTableReport.h"
#include "report/model/ReportError.h"
#include "report/outputs/ReportRun.h"

namespace reports {

FilterRejected::FilterRejected(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

    // The company as the window's company list shows it, or null when the user may not see it.
    QVariant companyShown(double codigoEmpresa)
    {
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSQL({ QStringLiteral("select razao_social from korva_fis.empresa"),
            QStringLiteral("where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1"),
            QStringLiteral("  and codigo_empresa = :codigo_empresa") });
        query.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
        query.Open();
        // No row means the permission function did not give 1 for this company, or the company
        // does not exist; either way the result is null and the company is refused.
        return query.IsEmpty() ? QVariant() : query.Fields(0).Value();
    }

    // 'g' with 15 significant digits prints a whole code such as 12.0 as "12", with no decimals.
    QString number(double value) { return QString::number(value, 'g', 15); }

    // The command's own check (the window lists only the companies the user may see).
    constexpr core::LanguageTexts kMsgEmpresaNaoPermitida {
        "Empresa %1 não encontrada entre as empresas permitidas ao usuário.",
        "Empresa %1 no encontrada entre las empresas permitidas al usuario.",
        "Company %1 is not among the companies the user may see."
    };

} // namespace

void checkFilters(const PriceTableFilters& filters)
{
    if (companyShown(filters.codigoEmpresa).isNull())
        throw FilterRejected(
            core::inMessageLanguage(kMsgEmpresaNaoPermitida).arg(number(filters.codigoEmpresa)));
    if (faltaAlmoxarifado(filters))
        throw FilterRejected(core::inMessageLanguage(kMsgAlmoxarifadoObrigatorio));
    // A warehouse of 0 is not looked up: when stock is wanted, the check above has already refused
    // it.
    if (filters.codigoAlmoxarifado != 0
        && nomeAlmoxarifado(number(filters.codigoEmpresa), filters.codigoAlmoxarifado).isNull())
        throw FilterRejected(core::inMessageLanguage(kMsgAlmoxarifadoNaoLocalizado));
    const QString familia = filters.codigoFamilia.trimmed();
    if (!familia.isEmpty()) {
        try {
            // Only the throw matters; the converted text is discarded. An empty or blank family
            // skips this check.
            codigoFamiliaInteiro(familia);
        } catch (const ConversionError& e) {
            throw FilterRejected(QString::fromStdString(e.what()));
        }
    }
}

PdfWritten writePriceTablePdf(
    PriceTableReport& report, const PriceTableFilters& filters, const QString& path, core::SafeFileWriter::Existing existing)
{
    checkFilters(filters);
    // Saved on the first run only. After a run, Q_Relatorio's text already holds an ordering, so
    // saving it again would make open() append a second one.
    if (report.Q_RelatorioBackup.isEmpty())
        report.saveStatement();
    report.open(filters);

    core::SafeFileWriter file(path, existing);
    int pages = 0;
    try {
        // The name shown inside the PDF is the last '/' segment of `path`.
        pages = report::writePdf(
            report.RListaPreco, file.device(), core::shownFileName(path.section(QLatin1Char('/'), -1)));
    } catch (const report::ReportError&) {
        file.throwIfWriteFailed(); // a full disk is said as such, naming the user's file
        throw;
    }
    return { pages, file.commit() };
}

} // namespace reports
