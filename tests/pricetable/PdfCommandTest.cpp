// tabela-preco pdf end to end: the demo database's price table written through the command
// line and read back with pdftotext, against rows worked out in C++ from the generated data;
// and the filters the command refuses, each with its message, leaving no file behind.
#include "DemoDirectory.h"
#include "ReportExpectation.h"
#include "core/FormatFloat.h"
#include "core/FormatSettings.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Result of one run of the command; exitCode stays -1 unless the process ended with a normal exit,
// so a crash can never pass as exit code 0.
struct CommandRun {
    int exitCode = -1;
    QString out, err;
};

// Runs the built command from TP_BINARY_DIR/app with the given arguments and collects its exit
// code and both outputs, decoded with the local 8-bit codec. A non-empty dataHome becomes
// XDG_DATA_HOME, so a run that picks its own output folder writes inside the test's temporary
// directory.
CommandRun tabelaPreco(const QStringList& arguments, const QString& dataHome = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!dataHome.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // Removing DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM makes every run behave as on a machine
    // without a display, so each test also checks that the command needs none.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("TP_BINARY_DIR") + QStringLiteral("/app/tabela-preco"), arguments);
    // Waits up to 300000 ms (five minutes); the outputs are read whether or not the process
    // finished in that time.
    process.waitForFinished(300000);
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromLocal8Bit(process.readAllStandardOutput()),
        QString::fromLocal8Bit(process.readAllStandardError()) };
}

// Text of a PDF, one string per printed line. pdftotext -layout keeps each row's columns on one
// line, and the "-" target sends the text to standard output. Waits up to two minutes; if nothing
// is read, the list holds one empty string.
QStringList pdfLines(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// Same pattern as the report's money columns. It follows core::formatSettings(), which SetUp
// resets to the defaults.
QString money(double value) { return core::formatFloat(QStringLiteral("#,0.00;-#,0.00"), value); }

// The base price printed on a product line: the numbers end the line as base price, stock (when
// shown), weight and price.
QString printedBase(const QString& line, bool stock)
{
    // Splitting on single spaces and skipping empty words lets runs of layout spaces between
    // columns count as one gap.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Counts back from the end of the line. Without stock the last three words are base, weight
    // and price, so the base is at size - 3; with stock it is at size - 4. A line too short for
    // that gives an empty string, which then fails the comparison.
    const qsizetype at = words.size() - (stock ? 4 : 3);
    return at >= 0 ? words[at] : QString();
}

// Checks that `lines` hold the rows in order, one product per line: code, description start,
// price (and stock and base price when shown), and that no other product line is printed.
void expectRows(const QStringList& lines, std::vector<hostdb::test::ExpectedRow> rows, int ordenacao,
    int quebra, bool stock, bool base = false)
{
    // Puts the expected rows into the order the report prints for this ordering and break. A
    // stable sort keeps rows with equal keys in the order expectedReportRows returned them.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return a.orderKey(ordenacao, quebra) < b.orderKey(ordenacao, quebra);
    });
    // A product line starts, after any blanks, with exactly nine digits followed by whitespace, as
    // in 010200001.
    const QRegularExpression productLine(QStringLiteral("^\\s*\\d{9}\\s"));
    // Counts product lines across the whole PDF. Comparing the count with the number of rows
    // catches extra rows printed anywhere, which the ordered walk below cannot see.
    int printed = 0;
    for (const QString& line : lines)
        printed += line.contains(productLine) ? 1 : 0;
    EXPECT_EQ(printed, int(rows.size()));

    // at only moves forward, so each row must be found after the one before it, and each table's
    // rows after that table's header.
    int at = 0;
    QString table;
    for (const auto& row : rows) {
        // When the table changes, the cursor first skips to that table's "Tabela Preços:" header.
        // A row printed before its table's header is then not found.
        if (row.descricaoTabela != table) {
            table = row.descricaoTabela;
            const QString header = QStringLiteral("Tabela Preços: ") + table;
            while (at < lines.size() && !lines[at].contains(header))
                ++at;
            // ASSERT in this void helper returns from it at once, so one missing header or row
            // reports a single failure instead of a cascade.
            ASSERT_LT(at, lines.size()) << "missing header " << header.toStdString();
        }
        while (at < lines.size() && !lines[at].contains(productLine))
            ++at;
        ASSERT_LT(at, lines.size()) << "missing row " << row.codigoProduto.toStdString();
        const QString& line = lines[at];
        EXPECT_TRUE(line.trimmed().startsWith(row.codigoProduto))
            << line.toStdString() << " / " << row.codigoProduto.toStdString();
        // Only the first 20 characters of the description are compared, so longer descriptions can
        // wrap or be cut on the page without failing.
        EXPECT_TRUE(line.contains(row.descricaoProduto.left(20))) << line.toStdString();
        EXPECT_TRUE(line.trimmed().endsWith(money(row.preco))) << line.toStdString();
        // Stock is only checked to appear on the line, not at a fixed column.
        if (stock)
            EXPECT_TRUE(line.contains(money(row.estoque))) << line.toStdString();
        if (base)
            EXPECT_EQ(printedBase(line, stock), money(row.precoBase)) << line.toStdString();
        // Steps past the matched line so the next row cannot match it again.
        ++at;
    }
}

// Each test writes into its own temporary folder, removed with the fixture. SetUp saves the global
// format settings and resets them to defaults, so money() formats as the default settings do
// whatever ran before; TearDown puts the saved settings back.
class PdfCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = core::formatSettings();
        core::formatSettings() = core::FormatSettings();
    }
    void TearDown() override { core::formatSettings() = saved_; }

    QString database = hostdb::test::sharedDemoDirectory(600);
    QTemporaryDir out;
    core::FormatSettings saved_;
};

} // namespace

// With no filter arguments, the report must match the rows worked out for user KORVA with ordering
// 0 and break 0. That break prints "Linha:" headings and no "Família:" ones.
TEST_F(PdfCommandTest, WritesTheDemoPriceTableAsTheDataHoldsIt)
{
    const QString pdf = out.filePath(QStringLiteral("tabela.pdf"));
    const CommandRun run = tabelaPreco(
        { QStringLiteral("pdf"), QStringLiteral("-o"), pdf, QStringLiteral("--database"), database });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Standard output must name the absolute path of the file written.
    EXPECT_TRUE(run.out.contains(QDir(pdf).absolutePath())) << "says where the file went";

    hostdb::test::ReportFilters filters;
    filters.user = QStringLiteral("KORVA");
    const auto rows = hostdb::test::expectedReportRows(database, filters);
    ASSERT_FALSE(rows.empty());
    const QStringList lines = pdfLines(pdf);
    expectRows(lines, rows, 0, 0, false);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Linha:")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Família:")));
}

// Each argument has its counterpart in the expected filters. --empresa 2 and --almoxarifado 21 map
// to empresa and almoxarifado, --exibir-estoque to exibirEstoque = 1, --quebra familia to
// tipoQuebra "F", and --preco-base to imprimeTabelaBase = 1. --ordem alfabetica and the family
// break become expectRows' 1 and 1.
TEST_F(PdfCommandTest, StockFamilyBreakAndAlphabeticalOrder)
{
    const QString pdf = out.filePath(QStringLiteral("estoque.pdf"));
    const CommandRun run = tabelaPreco({ QStringLiteral("pdf"), QStringLiteral("-o"), pdf,
        QStringLiteral("--database"), database, QStringLiteral("--empresa"), QStringLiteral("2"),
        QStringLiteral("--exibir-estoque"), QStringLiteral("--almoxarifado"), QStringLiteral("21"),
        QStringLiteral("--quebra"), QStringLiteral("familia"), QStringLiteral("--ordem"),
        QStringLiteral("alfabetica"), QStringLiteral("--preco-base") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    hostdb::test::ReportFilters filters;
    filters.user = QStringLiteral("KORVA");
    filters.empresa = 2;
    filters.exibirEstoque = 1;
    filters.almoxarifado = 21;
    filters.tipoQuebra = QStringLiteral("F");
    filters.imprimeTabelaBase = 1;
    const auto rows = hostdb::test::expectedReportRows(database, filters);
    ASSERT_FALSE(rows.empty());
    const QStringList lines = pdfLines(pdf);
    expectRows(lines, rows, 1, 1, true, true);
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Família:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Linha:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Disponível")));
}

// The base price is a column the statement computes (NVL of a sub-query, 0 for the base table
// itself): every one prints with its cents, whatever the first row holds.
TEST_F(PdfCommandTest, BasePricesPrintWithTheirCentsForEveryCompany)
{
    // Each company writes its own file. SCOPED_TRACE tags every failure with the company, but an
    // ASSERT failure ends the whole loop.
    for (int empresa = 1; empresa <= 4; ++empresa) {
        SCOPED_TRACE(empresa);
        const QString pdf = out.filePath(QStringLiteral("base%1.pdf").arg(empresa));
        const CommandRun run = tabelaPreco({ QStringLiteral("pdf"), QStringLiteral("-o"), pdf,
            QStringLiteral("--database"), database, QStringLiteral("--empresa"), QString::number(empresa),
            QStringLiteral("--preco-base") });
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        hostdb::test::ReportFilters filters;
        filters.user = QStringLiteral("KORVA");
        filters.empresa = empresa;
        filters.imprimeTabelaBase = 1;
        const auto rows = hostdb::test::expectedReportRows(database, filters);
        ASSERT_FALSE(rows.empty());
        const QStringList lines = pdfLines(pdf);
        expectRows(lines, rows, 0, 0, false, true);
        if (empresa != 1)
            continue;
        // Company 1's first row is its base table, whose own base price is 0; table 2 sells
        // product 010200001 over the base table's 12,15.
        const qsizetype table2 = lines.indexOf(QRegularExpression(QStringLiteral(".*Tabela Preços: 2 - .*")));
        ASSERT_GE(table2, 0);
        // The search starts at table 2's header, so the product line found belongs to table 2 or a
        // later table, never to the base table above it.
        const qsizetype product
            = lines.indexOf(QRegularExpression(QStringLiteral("\\s*010200001\\s.*")), table2);
        ASSERT_GE(product, 0);
        EXPECT_EQ(printedBase(lines[product], false), QStringLiteral("12,15")) << lines[product].toStdString();
    }
}

// The loop's ASSERTs on the file stop the remaining cases at the first failure.
TEST_F(PdfCommandTest, RefusedFiltersExitNonZeroAndLeaveTheTargetAlone)
{
    // Each case's arguments are appended to a valid "pdf -o kept.pdf --database" run. The case
    // gives the exit code the command must return and a text its standard error must contain.
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        { { QStringLiteral("--exibir-estoque") }, 1, "É Necessário informar o Almoxarifado!" },
        { { QStringLiteral("--somente-com-estoque"), QStringLiteral("--almoxarifado"), QStringLiteral("21") },
            1, "Almoxarifado não localizado para essa empresa!" }, // company 2's warehouse
        { { QStringLiteral("--familia"), QStringLiteral("3x") }, 2, "Valor inválido para --familia: '3x'" },
        { { QStringLiteral("--grupo"), QStringLiteral("2") }, 2, "--grupo só vale com --familia" },
        // The session user is checked as the host checks it.
        { { QStringLiteral("--user"), QStringLiteral("ninguem") }, 1, "NINGUEM não existe ou está inativo" },
        { { QStringLiteral("--user"), QStringLiteral(" ") }, 2, "usuário não pode ser vazio" },
        { { QStringLiteral("--empresa"), QStringLiteral("9") }, 1, "Empresa 9 não encontrada" },
        { { QStringLiteral("--regiao"), QStringLiteral("norte") }, 2, "Valor inválido para --regiao" },
        { { QStringLiteral("--data"), QStringLiteral("31/02/2024") }, 2, "Data inválida" },
        { { QStringLiteral("--quebra"), QStringLiteral("grupo") }, 2, "Valor inválido para --quebra" },
        { { QStringLiteral("--almoxarifado"), QStringLiteral("11") }, 2, "--almoxarifado só vale com" },
        { { QStringLiteral("--nao-existe") }, 2, "nao-existe" },
    };
    const QString pdf = out.filePath(QStringLiteral("kept.pdf"));
    // Each case first rewrites "old" into the target, so a refused run must leave that exact
    // content and no other file.
    for (const Case& c : cases) {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const CommandRun run = tabelaPreco(QStringList { QStringLiteral("pdf"), QStringLiteral("-o"), pdf,
                                               QStringLiteral("--database"), database }
            + c.arguments);
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Only a substring is compared, so the message may carry more around it.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        QFile kept(pdf);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old"));
        // Listing hidden files too shows that no temporary or partial file was left beside the
        // target.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("kept.pdf") });
    }
    // Without -o the command exits with 2, and its error names the missing "-o ARQUIVO".
    const CommandRun missing = tabelaPreco({ QStringLiteral("pdf"), QStringLiteral("--database"), database });
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("-o ARQUIVO")));
}

// A filter no price item matches still writes the report's page, and the command says that no
// product matched instead of leaving the user to find an empty table.
TEST_F(PdfCommandTest, NoMatchingRowIsSaid)
{
    const QString pdf = out.filePath(QStringLiteral("vazia.pdf"));
    const CommandRun empty = tabelaPreco({ QStringLiteral("pdf"), QStringLiteral("-o"), pdf,
        QStringLiteral("--database"), database, QStringLiteral("--tabela"), QStringLiteral("99999") });
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(empty.err.contains(QStringLiteral("Nenhum produto atende aos filtros informados.")))
        << empty.err.toStdString();

    // The second run writes over the same path, and its error output must not carry the
    // empty-table message.
    const CommandRun full = tabelaPreco({ QStringLiteral("pdf"), QStringLiteral("-o"), pdf,
        QStringLiteral("--database"), database });
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    EXPECT_FALSE(full.err.contains(QStringLiteral("Nenhum produto"))) << full.err.toStdString();
}

TEST_F(PdfCommandTest, UnwritableFolderFailsWithoutAFile)
{
    const CommandRun run = tabelaPreco({ QStringLiteral("pdf"), QStringLiteral("-o"),
        out.filePath(QStringLiteral("no/such/folder/x.pdf")), QStringLiteral("--database"), database });
    // The missing folders must not be created; the run fails with exit code 1 and a "Não foi
    // possível" message.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Não foi possível"))) << run.err.toStdString();
}

TEST_F(PdfCommandTest, RunWithoutADisplayWritesTheDemoPriceTableBesideAndNeverOverAFile)
{
    // Another user planted a link under the name the run would choose, to make it write where
    // the link points; a user's private notes sit under the next name. Both stay as they are.
    ASSERT_TRUE(QDir().mkpath(out.filePath(QStringLiteral("tabelapreco"))));
    ASSERT_TRUE(QDir().mkpath(out.filePath(QStringLiteral("elsewhere"))));
    const QString victim = out.filePath(QStringLiteral("elsewhere/victim.conf"));
    QFile config(victim);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("setting=1");
    config.close();
    // QFile::link makes a symbolic link named like the file the run would choose first, pointing
    // at victim.conf.
    ASSERT_TRUE(QFile::link(victim, out.filePath(QStringLiteral("tabelapreco/tabela-preco.pdf"))));
    const QString notes = out.filePath(QStringLiteral("tabelapreco/tabela-preco-2.pdf"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("minhas notas");
    file.close();
    // The notes are owner-only, and later they must still have no group or other read permission.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // No arguments at all: the command picks its own file under the data folder. tabela-preco.pdf
    // (the link) and tabela-preco-2.pdf (the notes) are taken, so it must write
    // tabela-preco-3.pdf.
    const CommandRun run = tabelaPreco({}, out.path()); // the user's data folder is `out`
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString pdf = out.filePath(QStringLiteral("tabelapreco/tabela-preco-3.pdf"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(run.out.contains(pdf)) << run.out.toStdString();
    EXPECT_TRUE(pdfLines(pdf).join(QLatin1Char('\n')).contains(QStringLiteral("Relatório de Tabela de Preço")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("minhas notas"));
    EXPECT_FALSE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << "still private";
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), QByteArray("setting=1"));
    // The linked folder must still hold only victim.conf, so nothing was written through the link.
    EXPECT_EQ(QDir(out.filePath(QStringLiteral("elsewhere"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("victim.conf") })
        << "nothing created where the link points";
}

TEST_F(PdfCommandTest, StandardOutputAndTargetsThatAreNoRegularFile)
{
    // Started directly, not through tabelaPreco, so the display variables are left as they are.
    // "-o -" sends the PDF to standard output, and -d is given where the other runs use
    // --database.
    QProcess process;
    process.start(qEnvironmentVariable("TP_BINARY_DIR") + QStringLiteral("/app/tabela-preco"),
        { QStringLiteral("pdf"), QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("-d"), database });
    ASSERT_TRUE(process.waitForFinished(300000));
    EXPECT_EQ(process.exitCode(), 0);
    // Standard output must begin with the PDF header, so every message has to go to standard
    // error.
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("%PDF")) << "the PDF itself, nothing before it";
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("saída padrão")));

    const QString fifo = out.filePath(QStringLiteral("fila"));
    // A named pipe with owner-only permissions. The command must refuse it as not a regular file
    // with exit code 1, and the folder must afterwards hold nothing but the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const CommandRun run
        = tabelaPreco({ QStringLiteral("pdf"), QStringLiteral("-o"), fifo, QStringLiteral("-d"), database });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(fifo + QStringLiteral(" não é um arquivo comum"))) << run.err.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("fila") });
}
