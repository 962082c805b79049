// Runs the built tabela-preco as users do.
#include "CommandRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Fixture for the tests that need a folder: each test gets a new temporary folder that is removed
// at its end, so no database carries over from one test to the next.
class HostCommandTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only a path: the folder is made by the first run with --demo, or by mkpath. It relies on dir
    // being declared above it, because members are initialised in declaration order and dir must
    // exist before filePath is called.
    QString database = dir.filePath(QStringLiteral("demo"));
};

// A plain TEST with no fixture, since help needs no folder; the general help must list both the
// pdf and the sql forms.
TEST(HostCommand, OneHelpForEveryCommand)
{
    const CommandResult result = runCommand({ QStringLiteral("--help") });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.contains(QStringLiteral("Uso / Usage:")));
    EXPECT_TRUE(result.out.contains(QStringLiteral("tabela-preco pdf -o ARQUIVO")));
    EXPECT_TRUE(result.out.contains(QStringLiteral("tabela-preco sql")));

    // The word may follow the options; --help-all is no option of ours and writes nothing.
    const CommandResult pdf = runCommand({ "-d", "/nao/existe", "pdf", "--help" });
    // The -d folder does not exist, yet help is expected to succeed, so help has to be answered
    // before the database folder is looked at.
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    EXPECT_TRUE(pdf.out.contains(QStringLiteral("--somente-com-estoque")));
    EXPECT_FALSE(pdf.out.contains(QStringLiteral("help-all")));
    const CommandResult helpAll = runCommand({ "pdf", "--help-all" });
    // Exit code 2 is the usage error; the unknown option must be named on standard error.
    EXPECT_EQ(helpAll.exitCode, 2);
    EXPECT_TRUE(helpAll.err.contains(QStringLiteral("help-all"))) << helpAll.err.toStdString();
}

TEST_F(HostCommandTest, AMissingOrBlankDatabaseFolderIsRefusedUnlessDemoIsAsked)
{
    // An empty value for -d is a usage error (2), and the message gives the long name --database
    // rather than -d.
    const CommandResult blank = runCommand({ "-d", "", "sql", "select 1 from dual" });
    EXPECT_EQ(blank.exitCode, 2);
    EXPECT_TRUE(blank.err.contains(QStringLiteral("--database"))) << blank.err.toStdString();

    // Two levels that do not exist. This is a run error (1), not a usage error; the message names
    // the path and points to --demo.
    const QString typo = dir.filePath(QStringLiteral("typo/path"));
    const CommandResult missing = runCommand({ "-d", typo, "sql", "select 1 from dual" });
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(typo)) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains(QStringLiteral("--demo"))) << missing.err.toStdString();
    // Not even the first missing level, typo, may be made by a refused run.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("typo")))) << "nothing created";

    // The folder now exists but is empty. Without --demo that is still exit 1; with --demo the
    // same folder is filled and its path is reported on standard error.
    ASSERT_TRUE(QDir().mkpath(database));
    EXPECT_EQ(runCommand({ "-d", database, "sql", "select 1 from dual" }).exitCode, 1)
        << "an empty folder is no database";
    const CommandResult demo = runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" });
    EXPECT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    EXPECT_TRUE(demo.err.contains(database)) << "says where the demo database was created";
}

TEST_F(HostCommandTest, MalformedNumbersExitTwoNamingTheOption)
{
    // The database folder does not exist here, so a bad number must be caught while the options
    // are read, before the folder is checked.
    for (const QStringList& arguments : { QStringList { "pdf", "-o", "x.pdf", "--tabela", "abc" },
             QStringList { "pdf", "-o", "x.pdf", "--linha", "-1" }, QStringList { "--empresa", "1x" } }) {
        const CommandResult result = runCommand(QStringList { "-d", database } + arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        // The option's name is always the second-to-last argument: for "--linha", "-1" that is
        // "--linha", and mid(2) gives "linha", so the expected text is "Valor inválido para
        // --linha".
        EXPECT_TRUE(result.err.contains(QStringLiteral("Valor inválido para --") + arguments[arguments.size() - 2].mid(2)))
            << result.err.toStdString();
    }
}

TEST_F(HostCommandTest, SqlCreatesTheDemoDatabaseOnceAndPrintsRows)
{
    // Rows are printed as a header of upper-case column names, then one line per row; the demo
    // data has companies 1 to 4.
    const CommandResult first = runCommand(
        { "-d", database, "--demo", "sql", "select codigo_empresa from korva_fis.empresa order by 1" });
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, QStringLiteral("CODIGO_EMPRESA\n1\n2\n3\n4\n"));
    EXPECT_TRUE(first.err.contains(database)) << "says where the demo database was created";

    const CommandResult second
        = runCommand({ "-d", database, "sql", "select count(*) n from korva.korva_session" });
    EXPECT_EQ(second.out, QStringLiteral("N\n0\n"));
    // If "criado" appeared on standard error, the second run would have built the database again.
    EXPECT_FALSE(second.err.contains(QStringLiteral("criado"))) << "created only once";

    const CommandResult error = runCommand({ "-d", database, "sql", "select * from korva.nao_existe" });
    // A table that does not exist is a run error (1), and its name has to reach the message in
    // some letter case.
    EXPECT_EQ(error.exitCode, 1);
    EXPECT_TRUE(error.err.contains(QStringLiteral("nao_existe"), Qt::CaseInsensitive))
        << error.err.toStdString();
}

TEST_F(HostCommandTest, SqlPrintsByTheStatementsColumnsFromAnySource)
{
    // Builds the database once; each case below then runs against it.
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    // Each case pairs a statement with its exact output and the reason it is there. Columns are
    // separated by a tab, and decimals are written with a comma.
    const struct {
        const char* statement;
        const char* out;
        const char* why;
    } cases[] = {
        { "/* primeiro */ select 1 n from dual", "N\n1\n", "rows are known from the prepared statement" },
        { "-- soma\nselect 2 n from dual", "N\n2\n", "a leading line comment is no option" },
        { "select 0.1 + 0.2 s, 30896.82 * 1 t from dual", "S\tT\n0,3\t30896,82\n", "15 significant digits" },
        { "select '2024-01-31 10:00:00' texto from dual", "TEXTO\n2024-01-31 10:00:00\n", "a text stays a text" },
    };
    for (const auto& c : cases) {
        const CommandResult result = runCommand({ "-d", database, "sql", QString::fromUtf8(c.statement) });
        EXPECT_EQ(result.exitCode, 0) << c.why << ": " << result.err.toStdString();
        EXPECT_EQ(result.out, QString::fromUtf8(c.out)) << c.why;
    }

    const QString file = dir.filePath(QStringLiteral("consulta.sql"));
    QFile script(file);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("select razao_social\n  from korva_fis.empresa\n where codigo_empresa = 2\n");
    script.close();
    // Options may come after the word sql and in any order: here -d is last.
    const CommandResult fromFile = runCommand({ "sql", "-f", file, "-d", database });
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_TRUE(fromFile.out.startsWith(QStringLiteral("RAZAO_SOCIAL\nLaticínios"))) << fromFile.out.toStdString();
    const CommandResult fromInput
        = runCommand({ "-d", database, "sql", "-" }, { .input = "select count(*) n from korva_fis.empresa" });
    EXPECT_EQ(fromInput.out, QStringLiteral("N\n4\n")) << fromInput.err.toStdString();
    // A statement that is absent is a usage error (2), while a script file that is absent is a run
    // error (1).
    EXPECT_EQ(runCommand({ "-d", database, "sql" }).exitCode, 2) << "no statement";
    EXPECT_EQ(runCommand({ "-d", database, "sql", "-f", dir.filePath("absent.sql") }).exitCode, 1);
}

TEST_F(HostCommandTest, SqlReadsABoundedStatementAndRunsItForABoundedTime)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    // A device never ends: refused before a byte is read.
    const CommandResult device = runCommand({ "-d", database, "sql", "-f", "/dev/zero" });
    EXPECT_EQ(device.exitCode, 2);
    EXPECT_TRUE(device.err.contains(QStringLiteral("não é um arquivo comum nem um pipe"))) << device.err.toStdString();
    // Past the cap, from a file or from a pipe.
    const QByteArray huge = "select 1 from dual where 1 = 1" + QByteArray(1 << 20, ' ');
    const QString file = dir.filePath(QStringLiteral("grande.sql"));
    QFile script(file);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(huge);
    script.close();
    // Both runs happen while the list is built, before the loop: one through a file, one through a
    // pipe, with the same bytes.
    for (const CommandResult& tooLong : { runCommand({ "-d", database, "sql", "-f", file }),
             runCommand({ "-d", database, "sql", "-" }, { .input = huge }) }) {
        EXPECT_EQ(tooLong.exitCode, 2);
        EXPECT_TRUE(tooLong.err.contains(QStringLiteral("passa de 1 MiB"))) << tooLong.err.toStdString();
    }
    // A recursive WITH without end stops at the statement time limit, naming the statement.
    const char* endless = "with n (i) as (select 1 from dual union all select i + 1 from n) select count(*) from n";
    // The variable sets the statement time limit for this run only. The recursive WITH has no end
    // condition, so only that limit can stop it.
    const CommandResult stopped = runCommand({ "-d", database, "sql", endless },
        RunOptions().set(QStringLiteral("TABELAPRECO_ODBC_STATEMENT_TIMEOUT"), QStringLiteral("1")));
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("ORA-01013"))) << stopped.err.toStdString();
    // The statement text itself has to appear in the error, next to the code.
    EXPECT_TRUE(stopped.err.contains(QString::fromLatin1(endless))) << stopped.err.toStdString();
}

TEST_F(HostCommandTest, CtrlCEndsARunningStatement)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    // QProcess is used directly, not runCommand, so that the test can signal the child while it is
    // still running.
    QProcess process;
    process.start(QString::fromUtf8(hostFile()),
        { "-d", database, "sql", "with n (i) as (select 1 from dual union all select i + 1 from n) select count(*) from n" });
    ASSERT_TRUE(process.waitForStarted());
    // After 1.5 s the endless statement must still be running, which proves that the SIGINT below
    // is what stops it.
    EXPECT_FALSE(process.waitForFinished(1500)) << "the statement ended by itself";
    ::kill(pid_t(process.processId()), SIGINT);
    EXPECT_TRUE(process.waitForFinished(10000));
    // QProcess reports death by a signal as CrashExit, so the command must not catch SIGINT and
    // then exit normally.
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the signal";
}

TEST_F(HostCommandTest, SqlPrintsControlCharactersEscapedAndBlobsBySize)
{
    // An escape sequence in a value would retitle or clear the terminal; tabs and line breaks
    // would break the columns.
    const CommandResult text = runCommand({ "-d", database, "--demo", "sql",
        QStringLiteral("select 'a' || '\x1b]0;x\x07' || 'b\tc\nd\\e' t from dual") });
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    // Each control byte comes out as \x with two lower-case hex digits, tab and newline as \t and
    // \n, and the backslash doubled, so that a printed backslash cannot be mistaken for the start
    // of an escape.
    EXPECT_EQ(text.out, QStringLiteral("T\na\\x1b]0;x\\x07b\\tc\\nd\\\\e\n"));

    const CommandResult blob = runCommand(
        { "-d", database, "sql", "select logotipo, 1 n from korva_fis.empresa where codigo_empresa = 1" });
    EXPECT_EQ(blob.exitCode, 0) << blob.err.toStdString();
    // A BLOB is printed as its size in bytes (at least 1) and never as its content; the other
    // columns still follow after the tab.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^LOGOTIPO\tN\n<BLOB [1-9][0-9]* bytes>\t1\n$")).match(blob.out).hasMatch())
        << blob.out.left(200).toStdString();
}

TEST_F(HostCommandTest, PathThatIsNotADatabaseIsLeftAlone)
{
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("keep me");
    out.close();

    // A plain file passed as -d is refused (1), the message names it, and its bytes are read back
    // afterwards to prove they were not touched.
    const CommandResult result = runCommand({ "-d", file, "sql", "select 1 from dual" });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(file)) << result.err.toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("keep me"));
}

TEST_F(HostCommandTest, MissingModuleLeavesNoHandOverRows)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // offscreen lets the window path run without a display, so the run reaches the point of
    // loading the module.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const CommandResult result
        = runCommand({ "-d", database, "--module", dir.filePath(QStringLiteral("absent.so")) },
            { .environment = environment });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("absent.so"))) << result.err.toStdString();
    // Rows left in korva_session would be a hand-over for a window that never opened; the count
    // has to stay 0.
    EXPECT_EQ(runCommand({ "-d", database, "sql", "select count(*) n from korva.korva_session" }).out,
        QStringLiteral("N\n0\n"));
}

TEST_F(HostCommandTest, WithoutADisplayItSaysSo)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every display variable is removed, including QT_QPA_PLATFORM, so no fallback can come from
    // the environment.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    const CommandResult result = runCommand({ "-d", database, "--demo" }, { .environment = environment });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("DISPLAY"))) << result.err.toStdString();
    // The price table goes to a PDF beside the database folder, and the command says where.
    const QString pdf = QDir::cleanPath(QDir(database).absoluteFilePath(QStringLiteral("../tabela-preco.pdf")));
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    EXPECT_TRUE(result.out.contains(pdf)) << result.out.toStdString();
}

// The environment of a run without any display.
QProcessEnvironment withoutDisplay()
{
    // The same environment as WithoutADisplayItSaysSo, as a function so that each case can be
    // given a fresh copy.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    return environment;
}

TEST_F(HostCommandTest, OptionsAreCheckedBeforeTheRunChoosesItsPath)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    const QString pdf = QDir::cleanPath(QDir(database).absoluteFilePath(QStringLiteral("../tabela-preco.pdf")));
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        { { "-l", "abc" }, 2, "Valor inválido para --language: 'abc'" },
        { { "-l", "4" }, 2, "Valor inválido para --language: '4'" },
        { { "--language", "4294967297" }, 2, "Valor inválido para --language: '4294967297'" },
        { { "--module", "/etc/passwd" }, 1, "/etc/passwd não é um módulo" },
        { { "--module", dir.filePath(QStringLiteral("absent.so")) }, 1, "Módulo não encontrado" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // With no display, a run that got past its options would write the PDF; checking that no
        // PDF exists proves each bad option stopped the run first.
        const CommandResult result
            = runCommand(QStringList { "-d", database } + c.arguments, { .environment = withoutDisplay() });
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing written";
    }
}

TEST_F(HostCommandTest, ADisplayThatCannotBeOpenedExitsThreeWithTheDatabaseUntouched)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    QProcessEnvironment environment = withoutDisplay();
    // Exit code 3 is kept for a display that is named but cannot be opened, and the message
    // repeats the DISPLAY value it tried.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":87654")); // no X server there
    const CommandResult result = runCommand({ "-d", database }, { .environment = environment });
    EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("Não foi possível abrir a tela (DISPLAY=:87654)")))
        << result.err.toStdString();
    EXPECT_EQ(runCommand({ "-d", database, "sql", "select count(*) n from korva.korva_session" }).out,
        QStringLiteral("N\n0\n"))
        << "no hand-over rows";
}

TEST_F(HostCommandTest, EveryEmptyStatementIsTheSameUsageError)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    // Three ways of giving nothing: a blank argument, an empty file, and standard input closed at
    // once (runCommand's default empty input).
    const CommandResult blank = runCommand({ "-d", database, "sql", " " });
    const CommandResult nullFile = runCommand({ "-d", database, "sql", "-f", "/dev/null" });
    const CommandResult emptyInput = runCommand({ "-d", database, "sql", "-" });
    for (const CommandResult* result : { &blank, &nullFile, &emptyInput }) {
        EXPECT_EQ(result->exitCode, 2) << result->err.toStdString();
        // Each of the three must point the user to the sql help, and only the standard-input case
        // is checked for its own wording.
        EXPECT_TRUE(result->err.contains(QStringLiteral("tabela-preco sql --help"))) << result->err.toStdString();
    }
    EXPECT_TRUE(emptyInput.err.contains(QStringLiteral("O comando SQL da entrada padrão está vazio.")))
        << emptyInput.err.toStdString();
}

TEST_F(HostCommandTest, AClosedStandardOutputIsAFailureThatSaysSo)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    for (const QStringList& arguments :
        { QStringList { "servicos" }, QStringList { "-d", database, "sql", "select 1 n from dual" } }) {
        QProcess process;
        // $0 becomes hostFile() and "$@" the arguments; >&- closes descriptor 1 before exec, so
        // the command starts with no standard output at all, which runCommand cannot arrange
        // because it always gives the child a pipe.
        process.start(QStringLiteral("/bin/sh"),
            QStringList { "-c", "exec \"$0\" \"$@\" >&-", QString::fromUtf8(hostFile()) } + arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 1) << arguments.join(' ').toStdString() << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("A saída padrão está fechada"))) << err.toStdString();
    }
}

TEST_F(HostCommandTest, DemoItemsSizeTheDemoData)
{
    // --itens sets the number of rows in item_preco when the demo database is built, and the count
    // is also reported on standard error.
    const CommandResult result = runCommand({ "-d", database, "--demo", "--itens", "1234", "sql",
        "select count(*) n from korva_ven.item_preco" });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("N\n1234\n"));
    EXPECT_TRUE(result.err.contains(QStringLiteral("1234 itens de preço"))) << result.err.toStdString();

    // An existing database stays as it is, and the run says so.
    const CommandResult again = runCommand(
        { "-d", database, "--demo", "--itens", "99", "sql", "select count(*) n from korva_ven.item_preco" });
    EXPECT_EQ(again.out, QStringLiteral("N\n1234\n"));
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existe: --itens vale só para um banco novo"))) << again.err.toStdString();
}

TEST_F(HostCommandTest, RunsThatCreateTheSameDemoFolderAtOnceTakeTurns)
{
    // Three rounds, each in its own pairN folder, to give the race between two runs more than one
    // chance to show.
    for (int pair = 0; pair < 3; ++pair) {
        const QString folder = dir.filePath(QStringLiteral("pair%1/demo").arg(pair));
        QProcess first, second;
        const QStringList arguments { "-d", folder, "--demo", "--itens", "300", "sql",
            "select count(*) n from korva_ven.item_preco" };
        // Both children start before either one is waited on, so they try to build the same folder
        // at the same time.
        first.start(QString::fromUtf8(hostFile()), arguments);
        second.start(QString::fromUtf8(hostFile()), arguments);
        ASSERT_TRUE(first.waitForFinished(120000));
        ASSERT_TRUE(second.waitForFinished(120000));
        int created = 0;
        for (QProcess* process : { &first, &second }) {
            const QString err = QString::fromUtf8(process->readAllStandardError());
            EXPECT_EQ(process->exitCode(), 0) << "pair " << pair << ": " << err.toStdString();
            EXPECT_EQ(QString::fromUtf8(process->readAllStandardOutput()), QStringLiteral("N\n300\n")) << pair;
            created += err.contains(QStringLiteral("Banco de demonstração criado")) ? 1 : 0;
        }
        // Exactly one of the two may report the build, while both must see all 300 rows.
        EXPECT_EQ(created, 1) << "pair " << pair;
        // Nothing beside the folder: no half-built folder, no lock file.
        EXPECT_EQ(QDir(QFileInfo(folder).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("demo") });
    }
}

} // namespace

namespace {

// What `program` prints for `arguments`.
QString outputOf(const QString& program, const QStringList& arguments)
{
    // Waits up to 60 s and ignores the result: if the program fails to start or runs too long,
    // whatever reached standard output so far (possibly nothing) is returned, and the caller's
    // contains check then fails.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A name or value holding %1 or %2 comes out of a message as written: the numbers the message
// fills in after it never land inside it.
TEST_F(HostCommandTest, MessagesShowNamesHoldingPercentSignsAsWritten)
{
    const QString folder = dir.filePath(QStringLiteral("demo%1%2"));
    const QString pdf = dir.filePath(QStringLiteral("tabela%1%2.pdf"));
    const QString xlsx = dir.filePath(QStringLiteral("tabela%2%1.xlsx"));
    const QString script = dir.filePath(QStringLiteral("grande%1%2.sql"));
    QFile big(script);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over 1 MiB and all blank: the test expects the size cap to be reported, not the
    // empty-statement error.
    big.write(QByteArray((1 << 20) + 1, ' '));
    big.close();
    // The cases run in order against one folder: the first one builds the database that the pdf,
    // xlsx and sql cases then open.
    const struct {
        QStringList arguments;
        int exitCode;
        QStringList expected; // in what the run printed
    } cases[] = {
        { { "-d", folder, "--demo", "--itens", "50", "sql", "select 1 from dual" }, 0,
            { "Criando o banco de demonstração em " + folder + " (50 itens de preço)",
                "Banco de demonstração criado em " + folder + " (" } },
        { { "-d", folder, "pdf", "-o", pdf }, 0, { "Tabela de preço gravada em " + pdf + " (" } },
        { { "-d", folder, "xlsx", "-o", xlsx }, 0, { "Tabela de preço gravada em " + xlsx + " (" } },
        { { "-d", folder, "sql", "-f", script }, 2, { "O comando SQL de " + script + " passa de 1 MiB." } },
        { { "-d", folder, "pdf", "-o", pdf, "--empresa", "%1%2x" }, 2,
            { "Valor inválido para --empresa: '%1%2x' (esperado um número inteiro de 1 a 2147483647)." } },
        { { "-d", folder, "sql", "select 1 from dual where 1 = 1 '%1%2'" }, 1,
            { "ORA-00933: SQL command not properly ended near \"'%1%2'\" (line 1, column 32)" } },
    };
    for (const auto& c : cases) {
        const CommandResult result = runCommand(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        for (const QString& text : c.expected)
            EXPECT_TRUE((result.out + result.err).contains(text))
                << text.toStdString() << "\n" << result.out.toStdString() << result.err.toStdString();
    }
}

// pdf and xlsx take the window's language: the report's captions and its "Page N of M" follow.
TEST_F(HostCommandTest, PdfAndXlsxWriteInTheLanguageAsked)
{
    ASSERT_EQ(runCommand({ "-d", database, "--demo", "sql", "select 1 from dual" }).exitCode, 0);
    const QString pdf = dir.filePath(QStringLiteral("en.pdf"));
    // Language 3 is expected to give English captions and page numbers.
    const CommandResult english = runCommand({ "-d", database, "pdf", "--language", "3", "-o", pdf });
    ASSERT_EQ(english.exitCode, 0) << english.err.toStdString();
    // -l 1 limits the text to the first page, and "-" sends it to standard output.
    const QString text = outputOf(QStringLiteral("pdftotext"), { QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QStringLiteral("Price Table Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page 1 of \\d+")))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Página"))) << text.toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("es.xlsx"));
    // The short form -l works as well; 2 is expected to give Spanish.
    const CommandResult spanish = runCommand({ "-d", database, "xlsx", "-l", "2", "-o", xlsx });
    ASSERT_EQ(spanish.exitCode, 0) << spanish.err.toStdString();
    // An xlsx is a zip archive; unzip -p prints the first sheet's XML without extracting any
    // files.
    const QString sheet = outputOf(QStringLiteral("unzip"), { QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml") });
    EXPECT_TRUE(sheet.contains(QStringLiteral("Descripción del Producto"))) << sheet.toStdString();

    const CommandResult wrong = runCommand({ "-d", database, "pdf", "--language", "4", "-o", pdf });
    // Only a non-zero exit is required here, together with the option's name in the message.
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("--language"))) << wrong.err.toStdString();
}

} // namespace
