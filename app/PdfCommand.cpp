#include "PdfCommand.h"

#include "DemoLocation.h"
#include "core/DateTime.h"
#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "hostdb/StoredCode.h"
#include "report/ReportError.h"
#include "reports/PriceTablePdf.h"
#include "reports/PriceTableReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <optional>

namespace app {

namespace {

    // A usage error: the message and exit code 2.
    struct UsageError {
        QString message;
    };
    // --help was asked for and shown: exit code 0.
    struct HelpShown { };

    void print(FILE* stream, const QString& text)
    {
        std::fputs(text.toLocal8Bit().constData(), stream);
        std::fputc('\n', stream);
    }

    struct Options {
        QString output;
        QString database;
        QString user = QStringLiteral("KORVA");
        reports::PriceTableFilters filters;
    };

    double wholeNumber(const QCommandLineParser& parser, const QString& name, double fallback)
    {
        if (!parser.isSet(name))
            return fallback;
        const QString text = parser.value(name).trimmed();
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (!ok)
            throw UsageError { QStringLiteral("Valor inválido para --%1: '%2' (esperado um número inteiro).")
                                   .arg(name, parser.value(name)) };
        return double(value);
    }

    int choice(const QCommandLineParser& parser, const QString& name, const QStringList& values)
    {
        if (!parser.isSet(name))
            return 0;
        const int index = int(values.indexOf(parser.value(name).trimmed().toLower()));
        if (index < 0)
            throw UsageError { QStringLiteral("Valor inválido para --%1: '%2' (use %3).")
                                   .arg(name, parser.value(name), values.join(QStringLiteral(" ou "))) };
        return index;
    }

    Options parse(const QStringList& arguments, const QString& defaultDatabase)
    {
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Grava a tabela de preço em PDF, com os filtros da janela.\n"
                           "Writes the price table to a PDF file, with the filter window's filters."));
        const QString n = QStringLiteral("N");
        parser.addOptions({
            { { QStringLiteral("o"), QStringLiteral("output") },
                QStringLiteral("Arquivo PDF a gravar / PDF file to write."), QStringLiteral("FILE") },
            { QStringLiteral("database"), QStringLiteral("Pasta do banco de dados / database folder."),
                QStringLiteral("DIR"), defaultDatabase },
            { QStringLiteral("user"), QStringLiteral("Usuário da sessão / session user (KORVA)."),
                QStringLiteral("NAME"), QStringLiteral("KORVA") },
            { QStringLiteral("empresa"), QStringLiteral("Empresa / company (1)."), n },
            { QStringLiteral("regiao"), QStringLiteral("Região de venda / sales region (0: todas)."), n },
            { QStringLiteral("tabela"), QStringLiteral("Número da tabela de preço / price table number."),
                n },
            { QStringLiteral("linha"), QStringLiteral("Linha de produtos / product line."),
                QStringLiteral("C") },
            { QStringLiteral("familia"), QStringLiteral("Família / family (0: todas)."), n },
            { QStringLiteral("grupo"), QStringLiteral("Grupo / group (0: todos)."), n },
            { QStringLiteral("data"), QStringLiteral("Data base / base date (dd/mm/aaaa)."),
                QStringLiteral("DATE") },
            { QStringLiteral("preco-base"),
                QStringLiteral("Imprimir Preço Tabela Base / print the base price.") },
            { QStringLiteral("exibir-estoque"),
                QStringLiteral("Exibir Estoque Disponível / show available stock.") },
            { QStringLiteral("somente-com-estoque"),
                QStringLiteral("Listar Somente Itens com Estoque / items with stock only.") },
            { QStringLiteral("almoxarifado"),
                QStringLiteral("Almoxarifado / warehouse (with the stock options)."), n },
            { QStringLiteral("quebra"), QStringLiteral("Quebra / break: linha (default) or familia."),
                QStringLiteral("linha|familia") },
            { QStringLiteral("ordem"),
                QStringLiteral("Ordenação / ordering: codigo (default) or alfabetica."),
                QStringLiteral("codigo|alfabetica") },
        });
        parser.addHelpOption();
        if (!parser.parse(QStringList { QStringLiteral("tabela-preco pdf") } + arguments))
            throw UsageError { parser.errorText() };
        if (parser.isSet(QStringLiteral("help"))) {
            print(stdout, parser.helpText());
            throw HelpShown {};
        }
        if (!parser.positionalArguments().isEmpty())
            throw UsageError {
                QStringLiteral("Argumento inesperado: %1").arg(parser.positionalArguments().first())
            };

        Options o;
        o.output = parser.value(QStringLiteral("output"));
        if (o.output.isEmpty())
            throw UsageError { QStringLiteral("Informe o arquivo de saída com -o ARQUIVO.") };
        o.database = parser.value(QStringLiteral("database"));
        o.user = parser.value(QStringLiteral("user")).trimmed().toUpper();

        reports::PriceTableFilters& f = o.filters;
        f.codigoEmpresa = wholeNumber(parser, QStringLiteral("empresa"), 1);
        f.sequencialRegiao = wholeNumber(parser, QStringLiteral("regiao"), 0);
        f.numeroTabela = parser.value(QStringLiteral("tabela"));
        f.codigoLinha = parser.value(QStringLiteral("linha"));
        if (parser.isSet(QStringLiteral("familia")))
            f.codigoFamilia = parser.value(QStringLiteral("familia"));
        f.codigoGrupo = parser.value(QStringLiteral("grupo"));
        if (parser.isSet(QStringLiteral("data"))) {
            f.dataBase = core::parseShortDate(parser.value(QStringLiteral("data")));
            if (!f.dataBase)
                throw UsageError { QStringLiteral("Data inválida para --data: '%1' (use dd/mm/aaaa).")
                                       .arg(parser.value(QStringLiteral("data"))) };
        }
        f.imprimePrecoBase = parser.isSet(QStringLiteral("preco-base"));
        f.exibirEstoque = parser.isSet(QStringLiteral("exibir-estoque"));
        f.listarItensComEstoque = parser.isSet(QStringLiteral("somente-com-estoque"));
        f.codigoAlmoxarifado = wholeNumber(parser, QStringLiteral("almoxarifado"), 0);
        // The window enables the warehouse only with a stock option.
        if (f.codigoAlmoxarifado != 0 && !f.stockWanted())
            throw UsageError { QStringLiteral(
                "--almoxarifado só vale com --exibir-estoque ou --somente-com-estoque.") };
        f.quebra = choice(
            parser, QStringLiteral("quebra"), { QStringLiteral("linha"), QStringLiteral("familia") });
        f.ordenacao = choice(
            parser, QStringLiteral("ordem"), { QStringLiteral("codigo"), QStringLiteral("alfabetica") });
        return o;
    }

    // "Data_Base" in the default session over the database directory, as the host hands it over.
    class Connection {
    public:
        Connection(const QString& directory, const QString& user, double empresa)
        {
            hostdb::registerStoredCode();
            handle_ = db::DbHandle::open(db::Session::defaultSession(),
                { QStringLiteral("SERVER NAME=") + directory, QStringLiteral("USER NAME=") + user });
            database_.setDatabaseName(QStringLiteral("Data_Base"));
            database_.setHandle(handle_.get());
            // The logo is the current company's.
            db::TQuery query;
            query.setDatabaseName(QStringLiteral("Data_Base"));
            query.addSQL(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
            query.ParamByName(QStringLiteral("empresa")).setAsFloat(empresa);
            query.ExecSQL();
        }
        ~Connection() { database_.setHandle(nullptr); }

    private:
        std::unique_ptr<db::DbHandle> handle_;
        db::TDatabase database_;
    };

    int run(const QStringList& arguments, const QString& defaultDatabase)
    {
        const Options o = parse(arguments, defaultDatabase);
        QTextStream messages(stderr);
        ensureDatabase(o.database, messages);
        Connection connection(o.database, o.user, o.filters.codigoEmpresa);
        reports::PriceTableReport report;
        const int pages = reports::writePriceTablePdf(report, o.filters, o.output);
        print(stdout,
            QStringLiteral("Tabela de preço gravada em %1 (%2 páginas).")
                .arg(QDir(o.output).absolutePath())
                .arg(pages));
        return 0;
    }

} // namespace

int runPdfCommand(const QStringList& arguments)
{
    std::optional<QGuiApplication> ownApp;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is shown: no display needed
        static int argc = 1;
        static char name[] = "tabela-preco";
        static char* argv[] = { name, nullptr };
        ownApp.emplace(argc, argv);
    }
    try {
        return run(arguments, defaultDatabaseDirectory());
    } catch (const HelpShown&) {
        return 0;
    } catch (const UsageError& e) {
        print(stderr, e.message);
        print(stderr, QStringLiteral("Use 'tabela-preco pdf --help' para ver as opções."));
        return 2;
    } catch (const reports::FilterRejected& e) {
        print(stderr, QString::fromStdString(e.what()));
        return 1;
    } catch (const std::exception& e) {
        print(stderr, QStringLiteral("Erro: %1").arg(QString::fromStdString(e.what())));
        return 1;
    }
}

QStringList noDisplayPdfArguments(const HostOptions& options)
{
    // Beside the database folder in use (the demo one by default), which exists once the
    // database does.
    const QString database = options.database.isEmpty() ? defaultDatabaseDirectory() : options.database;
    const QString output = QDir(database).absoluteFilePath(QStringLiteral("../tabela-preco.pdf"));
    QStringList arguments { QStringLiteral("-o"), QDir::cleanPath(output), QStringLiteral("--user"),
        options.user, QStringLiteral("--empresa"), QString::number(options.company) };
    if (!options.database.isEmpty())
        arguments << QStringLiteral("--database") << options.database;
    return arguments;
}

} // namespace app
