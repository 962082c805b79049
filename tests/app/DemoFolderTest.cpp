// What --demo leaves when it is stopped halfway or killed, and the folders it is pointed at:
// names that are no UTF-8, links to an empty folder or to nothing, a folder it may not read.
#include "CommandRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kCount { "sql", "select count(*) n from korva_ven.item_preco" };

class DemoFolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    // Starts a large --demo build of `name` and sends `signal` once its hidden build folder is
    // there; returns the signal that ended the run (0 when it ended otherwise).
    int stopDemoBuild(const QString& name, int signal)
    {
        const QByteArray folder = QFile::encodeName(path(name));
        const char* argv[] = { hostFile(), "-d", folder.constData(), "--demo", "--itens", "300000", "sql",
            "select count(*) n from korva_ven.item_preco", nullptr };
        pid_t child = 0;
        EXPECT_EQ(::posix_spawn(&child, hostFile(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        QElapsedTimer waited;
        waited.start();
        int status = 0;
        while (entries(dir.path()).filter(QStringLiteral(".%1.").arg(name)).isEmpty() && waited.elapsed() < 60000
            && ::waitpid(child, &status, WNOHANG) == 0)
            QThread::msleep(5);
        QThread::msleep(300); // well into the build
        ::kill(child, signal);
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
};

TEST_F(DemoFolderTest, StoppedBuildLeavesNothingBehind)
{
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        SCOPED_TRACE(signal);
        EXPECT_EQ(stopDemoBuild("demo", signal), signal) << "the signal still ends the run";
        EXPECT_EQ(entries(dir.path()), QStringList {}) << "no half-built folder, no lock file";
    }
}

TEST_F(DemoFolderTest, KilledBuildIsClearedByTheNextOne)
{
    EXPECT_EQ(stopDemoBuild("demo", SIGKILL), SIGKILL);
    ASSERT_FALSE(entries(dir.path()).filter(QRegularExpression("^\\.demo\\.\\w{6}$")).isEmpty())
        << "kill -9 leaves the half-built folder: " << entries(dir.path()).join(' ').toStdString();

    const CommandResult next = runInFolder(dir.path(), QStringList { "-d", "demo", "--demo", "--itens", "50" } + kCount);
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_EQ(next.out, QStringLiteral("N\n50\n"));
    EXPECT_TRUE(next.err.contains(QStringLiteral("Removida a pasta de uma criação interrompida"))) << next.err.toStdString();
    EXPECT_EQ(entries(dir.path()), QStringList { "demo" });
}

TEST_F(DemoFolderTest, NameThatIsNoUtf8IsTheFolderMadeAndFoundAgain)
{
    const CommandResult made = runInFolder(dir.path(), QStringList { "-d", "e\\0377b", "--demo", "--itens", "50" } + kCount);
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.err.contains(QStringLiteral("e\\xFFb"))) << made.err.toStdString();
    struct stat info {};
    EXPECT_EQ(::stat((QFile::encodeName(dir.path()) + "/e\xff" "b/korva.db").constData(), &info), 0)
        << "the very bytes given: " << entries(dir.path()).join(' ').toStdString();

    const CommandResult again = runInFolder(dir.path(), QStringList { "-d", "e\\0377b" } + kCount);
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QStringLiteral("N\n50\n"));

    // A name with a terminal's escape sequence reaches the terminal escaped.
    const CommandResult coloured = runInFolder(dir.path(), QStringList { "-d", "\\033[31mred" } + kCount);
    EXPECT_EQ(coloured.exitCode, 1);
    EXPECT_TRUE(coloured.err.contains(QStringLiteral("\\x1B[31mred"))) << coloured.err.toStdString();
    EXPECT_FALSE(coloured.err.contains(QChar(0x1B)));
    QProcess::execute(QStringLiteral("rm"), { QStringLiteral("-rf"), dir.path() }); // Qt cannot spell the name
}

TEST_F(DemoFolderTest, FolderReachedThroughALink)
{
    // An empty folder through a link is an empty folder: filled, the link kept.
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    ASSERT_TRUE(QFile::link(path("real"), path("emptylink")));
    const CommandResult filled = runInFolder(dir.path(), QStringList { "-d", "emptylink", "--demo", "--itens", "50" } + kCount);
    EXPECT_EQ(filled.exitCode, 0) << filled.err.toStdString();
    EXPECT_EQ(filled.out, QStringLiteral("N\n50\n"));
    EXPECT_TRUE(QFileInfo(path("emptylink")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(path("real/korva.db")));

    // A link to nothing is refused at once, in Portuguese, with nothing built.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    const CommandResult dangling = runInFolder(dir.path(), QStringList { "-d", "dangling", "--demo" } + kCount);
    EXPECT_EQ(dangling.exitCode, 1);
    EXPECT_TRUE(dangling.err.contains(QStringLiteral("é uma ligação simbólica para algo que não existe")))
        << dangling.err.toStdString();
    EXPECT_FALSE(dangling.err.contains(QStringLiteral("Criando"))) << "refused before the build";
    EXPECT_EQ(entries(dir.path()), (QStringList { "dangling", "emptylink", "real" }));
}

TEST_F(DemoFolderTest, FolderThatCannotBeReadIsNotCalledEmpty)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    // Root reads any folder: the run is then made as nobody.
    QStringList asUser;
    if (::geteuid() == 0) {
        if (!runnableByEveryone(QString::fromUtf8(hostFile())))
            GTEST_SKIP() << "nobody cannot reach the built command in its private folder";
        asUser = QStringList { "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups" };
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked")).constData(), 0300), 0);
    for (const QStringList& demo : { QStringList {}, QStringList { "--demo" } }) {
        const CommandResult result = runInFolder(dir.path(), QStringList { "-d", "locked" } + demo + kCount, RunOptions().through(asUser));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("locked não pode ser lida: sem permissão"))) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("vazia"))) << "advice that would overwrite a database";
    }
    EXPECT_EQ(entries(dir.path()), QStringList { "locked" });
    ::chmod(QFile::encodeName(path("locked")).constData(), 0700);
}

TEST_F(DemoFolderTest, WithoutHomeTheDefaultFolderIsInTheUsersHome)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as nobody, whose home the test may not touch";
    if (!runnableByEveryone(QString::fromUtf8(hostFile())))
        GTEST_SKIP() << "nobody cannot reach the built command in its private folder";
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const CommandResult result = runInFolder(dir.path(), kCount,
        RunOptions().through({ "env", "-u", "HOME", "-u", "XDG_DATA_HOME", "setpriv", "--reuid=65534", "--regid=65534",
            "--clear-groups" }));
    EXPECT_EQ(result.exitCode, 1);
    // nobody's home (/nonexistent) cannot be made: the message names it, not the root folder.
    EXPECT_TRUE(result.err.contains(QStringLiteral("/nonexistent/.local/share/tabelapreco"))) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.local/share/tabelapreco")));
}

} // namespace
