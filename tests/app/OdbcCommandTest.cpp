// tabela-preco --odbc: the session through an ODBC data source (the SQLite ODBC driver,
// registered by the test), and the failures a site meets, each named clearly, exit 1, nothing
// written, no password shown.
#include "CommandRunner.h"
#include "OdbcTestDriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString kPassword = QStringLiteral("s3gredo-da-base");

const QString kPasswordVariable = QStringLiteral("TABELAPRECO_DB_PASSWORD");

// What the notice of a driver without a lock time-out says.
const QString kLockWaitNotice = QStringLiteral("não oferece um tempo limite para a espera por bloqueios");

// The test's driver registration, a HOME of its own (no user's demo database is touched) and,
// unless told, the password in the environment.
RunOptions odbcOptions(bool passwordVariable = true)
{
    OdbcTestDriver::instance(); // sets ODBCSYSINI / ODBCINI, which the child inherits
    RunOptions options;
    options.unset(kPasswordVariable).set(QStringLiteral("HOME"), QDir::tempPath());
    if (passwordVariable)
        options.set(kPasswordVariable, kPassword);
    return options;
}

class OdbcCommandTest : public ::testing::Test {
protected:
    OdbcCommandTest()
    {
        OdbcTestDriver::exec(file, QStringLiteral("CREATE TABLE produto (codigo INTEGER, nome TEXT);"
                                                  "INSERT INTO produto VALUES (1, 'Parafuso'), (2, 'Porca'), (3, 'Arruela');"));
    }
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("plain.db"));
    QString source = OdbcTestDriver::connectionString(file);
};

TEST_F(OdbcCommandTest, SqlPrintsTheRowsOfAPlainSqliteFile)
{
    const CommandResult result = runCommand(
        { "--odbc", source, "-u", "tester", "sql", "select codigo, nome from produto order by codigo" },
        odbcOptions());
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Column names as the driver reports them: statements reach the server unchanged.
    EXPECT_EQ(result.out, QStringLiteral("codigo\tnome\n1\tParafuso\n2\tPorca\n3\tArruela\n"));
}

TEST_F(OdbcCommandTest, HelpTellsWhereThePasswordComesFrom)
{
    const CommandResult result = runCommand({ "--help" }, odbcOptions());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.contains(QStringLiteral("--odbc")));
    EXPECT_TRUE(result.out.contains(QStringLiteral("TABELAPRECO_DB_PASSWORD")));
    EXPECT_TRUE(result.out.contains(QStringLiteral("never from the command line")));
}

struct BadSource {
    const char* why;
    QString source;
    QString named;
};

TEST_F(OdbcCommandTest, BadDataSourcesExitOneNamingThemWithoutThePassword)
{
    const BadSource cases[] = {
        { "no such data source", QStringLiteral("NoSuchSource"), QStringLiteral("DSN=NoSuchSource") },
        { "driver not installed", QStringLiteral("DRIVER={No Such Driver};Database=x.db"), QStringLiteral("No Such Driver") },
        { "driver library gone", QStringLiteral("DRIVER={TP Broken};Database=x.db"), QStringLiteral("TP Broken") },
    };
    for (const BadSource& bad : cases) {
        const CommandResult result
            = runCommand({ "--odbc", bad.source, "-u", "tester", "sql", "select 1" }, odbcOptions());
        EXPECT_EQ(result.exitCode, 1) << bad.why;
        EXPECT_TRUE(result.err.contains(bad.named)) << bad.why << ": " << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(kPassword)) << bad.why;
        EXPECT_TRUE(result.out.isEmpty()) << bad.why;
    }
}

TEST_F(OdbcCommandTest, AFailureMidResultPrintsNoRows)
{
    // The third row fails on the server, as a connection lost mid-report does.
    const CommandResult result = runCommand({ "--odbc", source, "sql",
                                                "select codigo, case when codigo < 3 then codigo else "
                                                "abs(-9223372036854775807 - 1) end v from produto" },
        odbcOptions());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("integer overflow"))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(file)) << "names the data source: " << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
}

TEST_F(OdbcCommandTest, APdfThatFailsOnTheServerWritesNoFile)
{
    // A plain SQLite file has none of the host's tables: the report fails on the server.
    const QString output = dir.filePath(QStringLiteral("tabela.pdf"));
    const CommandResult result = runCommand({ "--odbc", source, "pdf", "-o", output }, odbcOptions());
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(file)) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(kPassword));
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("plain.db") }) << "no partial file";
}

TEST_F(OdbcCommandTest, OdbcAndAnEmbeddedDatabaseAreRefusedTogether)
{
    for (const QStringList& embedded : { QStringList { "-d", dir.path() }, QStringList { "--demo" } }) {
        const CommandResult result = runCommand(
            QStringList { "--odbc", source } + embedded + QStringList { "sql", "select 1" }, odbcOptions());
        EXPECT_EQ(result.exitCode, 2) << embedded.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("--odbc não combina"))) << result.err.toStdString();
    }
}

TEST_F(OdbcCommandTest, APasswordInTheConnectionStringIsNeverPrinted)
{
    const QString secret = QStringLiteral("s3cret");
    const struct {
        const char* why;
        QString source;
        QString named;
    } cases[] = {
        { "no such data source", QStringLiteral("DSN=Nowhere;UID=korva;PASSWORD=") + secret, QStringLiteral("DSN=Nowhere;UID=korva") },
        { "PWD", QStringLiteral("DSN=Nowhere;UID=korva;PWD=") + secret, QStringLiteral("DSN=Nowhere;UID=korva") },
        // A driver that repeats the password in its refusal.
        { "echoed by the driver", QStringLiteral("DRIVER={TP Refusing};UID=korva;PASSWORD=") + secret,
            QStringLiteral("TP Refusing") },
    };
    for (const auto& c : cases) {
        const CommandResult result
            = runCommand({ "--odbc", c.source, "sql", "select 1" }, odbcOptions(false));
        EXPECT_EQ(result.exitCode, 1) << c.why << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.named)) << c.why << ": " << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(secret)) << c.why << ": " << result.err.toStdString();
        EXPECT_FALSE(result.out.contains(secret)) << c.why;
    }
    // The password of the environment, repeated by the driver, is hidden too.
    const CommandResult echoed
        = runCommand({ "--odbc", "DRIVER={TP Refusing}", "-u", "korva", "sql", "select 1" }, odbcOptions());
    EXPECT_EQ(echoed.exitCode, 1);
    EXPECT_TRUE(echoed.err.contains(QStringLiteral("ORA-01017"))) << echoed.err.toStdString();
    EXPECT_FALSE(echoed.err.contains(kPassword)) << echoed.err.toStdString();
}

TEST_F(OdbcCommandTest, AStatementPastItsTimeoutIsCancelledNamingTheSource)
{
    // Counting to two thousand million keeps the server busy for minutes; the driver itself
    // keeps no time limit.
    RunOptions options
        = odbcOptions().set(QStringLiteral("TABELAPRECO_ODBC_STATEMENT_TIMEOUT"), QStringLiteral("1"));
    options.timeoutMs = 60000;
    const CommandResult result = runCommand({ "--odbc", source, "sql",
                                                "with recursive c(x) as (select 1 union all select x + 1 "
                                                "from c where x < 2000000000) select count(*) from c" },
        options);
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("No answer within 1 s, the statement was cancelled")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(file)) << "names the data source: " << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

TEST_F(OdbcCommandTest, ALockedSourceEndsWithinTheStatementLimit)
{
    // The SQLite ODBC driver waits for a lock on its own, up to 100 s a wait by default, deaf
    // to the query time-out and to SQLCancel: the statement limit must reach that wait.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    RunOptions options = odbcOptions().set(QStringLiteral("TABELAPRECO_ODBC_STATEMENT_TIMEOUT"), QStringLiteral("2"));
    options.timeoutMs = 150000;
    QElapsedTimer took;
    took.start();
    const CommandResult result = runCommand({ "--odbc", source, "sql", "select count(*) from produto" }, options);
    const qint64 seconds = took.elapsed() / 1000;
    sqlite3_close(holder);
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(file)) << "names the data source: " << result.err.toStdString();
    EXPECT_LT(seconds, 40) << "a few waits of 2 s, not the driver's 100 s";
    EXPECT_FALSE(result.err.contains(kLockWaitNotice)) << "the driver's own time-out is set: " << result.err.toStdString();
}

TEST_F(OdbcCommandTest, ADriverWithoutALockTimeoutIsToldOnceAtConnect)
{
    // The same SQLite driver, registered with a library name the engine does not know: its
    // lock waits cannot be bounded, and the user hears so once per connection.
    const QString unlisted = OdbcTestDriver::connectionString(file, OdbcTestDriver::unlistedDriverName());
    const struct {
        const char* why;
        QString source;
        QStringList command;
        QString limit; // TABELAPRECO_ODBC_STATEMENT_TIMEOUT; empty: unset
        int exitCode;
        int notices;
    } cases[] = {
        { "known driver", source, { "sql", "select count(*) from produto" }, {}, 0, 0 },
        { "unknown driver", unlisted, { "sql", "select count(*) from produto" }, {}, 0, 1 },
        { "unknown driver, report fails", unlisted, { "pdf", "-o", dir.filePath(QStringLiteral("t.pdf")) }, {}, 1, 1 },
        { "unknown driver, no limit to keep", unlisted, { "sql", "select count(*) from produto" }, QStringLiteral("0"), 0, 0 },
    };
    for (const auto& c : cases) {
        RunOptions options = odbcOptions();
        if (!c.limit.isEmpty())
            options.set(QStringLiteral("TABELAPRECO_ODBC_STATEMENT_TIMEOUT"), c.limit);
        const CommandResult result = runCommand(QStringList { "--odbc", c.source } + c.command, options);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.why << ": " << result.err.toStdString();
        EXPECT_EQ(result.err.count(kLockWaitNotice), c.notices) << c.why << ": " << result.err.toStdString();
        EXPECT_FALSE(result.out.contains(kLockWaitNotice)) << c.why << ": the results stay clean";
        if (c.notices == 0)
            continue;
        EXPECT_TRUE(result.err.contains(QStringLiteral("libtpdriver.so"))) << "names the driver: " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("120 s (TABELAPRECO_ODBC_STATEMENT_TIMEOUT ou ODBC/StatementTimeout)")))
            << "names the setting and its value: " << result.err.toStdString();
    }
    // In the language the report command is asked for.
    const CommandResult english = runCommand(
        { "--odbc", unlisted, "pdf", "-l", "3", "-o", dir.filePath(QStringLiteral("t.pdf")) }, odbcOptions());
    EXPECT_EQ(english.err.count(QStringLiteral("offers no time limit for lock waits")), 1) << english.err.toStdString();
}

TEST_F(OdbcCommandTest, ATimeoutSettingThatIsNoNumberIsRefused)
{
    const CommandResult result = runCommand({ "--odbc", source, "sql", "select 1" },
        odbcOptions().set(QStringLiteral("TABELAPRECO_ODBC_LOGIN_TIMEOUT"), QStringLiteral("cinco")));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("TABELAPRECO_ODBC_LOGIN_TIMEOUT deve ser um número de segundos")))
        << result.err.toStdString();
}

} // namespace
