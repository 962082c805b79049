// What pdf, xlsx and wsdl do with each kind of target the user can give them: one rule for every
// output (a file or folder the user may not change is refused), a full disk named in the user's
// words with the file kept, names that are bytes rather than UTF-8, and the files wsdl names
// itself inside the folder the user gave.
#include "CommandRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns a marker when the file cannot be opened, so a comparison against expected content fails
// visibly instead of matching an empty read.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT_TRUE in a void helper returns only from put, so the calling test keeps running after a
// failed open.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

class OutputTargetsTest : public ::testing::Test {
protected:
    // Builds one demo database for the whole suite by running the sql command with --demo in a
    // shared folder; every test reads it through database().
    static void SetUpTestSuite()
    {
        // Allocated on the heap so the folder outlives each test's fixture and is removed only in
        // TearDownTestSuite.
        folder = new QTemporaryDir;
        const CommandResult demo
            = runInFolder(folder->path(), { "-d", "demo", "--demo", "sql", "select 1 from dual" });
        ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    }
    static void TearDownTestSuite() { delete folder; }

    static QString database() { return folder->filePath(QStringLiteral("demo")); }
    QString path(const QString& name) const { return out.filePath(name); }

    static QTemporaryDir* folder;
    // A fresh folder for each test, so listings of it start empty.
    QTemporaryDir out;
};
QTemporaryDir* OutputTargetsTest::folder = nullptr;

TEST_F(OutputTargetsTest, EveryOutputRefusesWhatTheUserMayNotChange)
{
    put(path("travado"), "old");
    // Both a 0444 file and a 0555 folder must be refused by their mode bits alone, even for root,
    // whom the kernel would still let write.
    ASSERT_EQ(::chmod(QFile::encodeName(path("travado")).constData(), 0444), 0);
    ASSERT_TRUE(QDir(out.path()).mkdir("fechada"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("fechada")).constData(), 0555), 0);
    struct Case {
        const char* command;
        const char* target;
        QString message;
        const char* why;
    };
    const Case cases[] = {
        { "pdf", "travado", QStringLiteral("O arquivo travado não pode ser alterado (somente leitura)."),
            "0444 says do not change, even to root" },
        { "xlsx", "travado", QStringLiteral("O arquivo travado não pode ser alterado (somente leitura)."),
            "the same rule for a workbook" },
        { "pdf", "fechada/t.pdf", QStringLiteral("Sem permissão para gravar na pasta %1.").arg(path("fechada")),
            "a read-only folder, even to root" },
        { "xlsx", "fechada/t.xlsx", QStringLiteral("Sem permissão para gravar na pasta %1.").arg(path("fechada")),
            "the same for a workbook" },
        { "pdf", "/dev/stdout", QStringLiteral("/dev/stdout é um pipe, não um arquivo: -o - grava na saída padrão."),
            "standard output is a pipe here, no folder to write in" },
    };
    // After each refused run the folder must hold only the two prepared entries and the locked
    // folder must stay empty, so no temporary or partial file is left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CommandResult result = runInFolder(out.path(), { c.command, "-d", database(), "-o", c.target });
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_EQ(entries(out.path()), (QStringList { "fechada", "travado" }));
        EXPECT_TRUE(entries(path("fechada")).isEmpty());
    }
    // The read-only file keeps its content through all five runs.
    EXPECT_EQ(contents(path("travado")), "old");
    ::chmod(QFile::encodeName(path("fechada")).constData(), 0755);
}

TEST_F(OutputTargetsTest, AFullDiskIsNamedInTheUsersWordsAndTheFileKept)
{
    const QByteArray small = QFile::encodeName(path("small"));
    ASSERT_EQ(::mkdir(small.constData(), 0755), 0);
    // Mounting a 200k tmpfs needs root; otherwise the test is skipped, and the empty folder made
    // above goes away with out.
    if (::geteuid() != 0 || ::mount("tmpfs", small.constData(), "tmpfs", 0, "size=200k") != 0)
        GTEST_SKIP() << "needs root to mount a small file system";
    put(path("small/report.pdf"), "old report");
    put(path("small/hl.pdf"), "old linked report");
    // other.pdf is a hard link to hl.pdf, so checking both afterwards shows that the failed write
    // changed neither name of the shared file.
    ASSERT_EQ(::link(QFile::encodeName(path("small/hl.pdf")).constData(),
                  QFile::encodeName(path("small/other.pdf")).constData()),
        0);
    {
        QFile filler(path("small/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Writes 4096-byte blocks until a write comes up short or a flush fails, which fills the
        // tmpfs so the report writes below run out of space.
        while (filler.write(block) == block.size() && filler.flush())
            ;
    }
    // Two existing files, one of them hard-linked, plus a new workbook; each must end with exit 1
    // and the disk-full message naming the path exactly as the user typed it.
    for (const char* target : { "small/report.pdf", "small/hl.pdf", "small/report.xlsx" }) {
        SCOPED_TRACE(target);
        const QString name = QString::fromLatin1(target);
        const CommandResult result
            = runInFolder(out.path(), { name.endsWith(".xlsx") ? "xlsx" : "pdf", "-d", database(), "-o", name });
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("Não foi possível gravar %1: não há espaço no disco").arg(name)))
            << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral(".tp-"))) << "never the temporary name";
        EXPECT_FALSE(result.err.contains(QStringLiteral("[ERROR]"))) << "no library's own lines";
    }
    EXPECT_EQ(contents(path("small/report.pdf")), "old report");
    EXPECT_EQ(contents(path("small/hl.pdf")), "old linked report");
    EXPECT_EQ(contents(path("small/other.pdf")), "old linked report");
    // The exact listing proves that no temporary file survived the failed writes.
    EXPECT_EQ(entries(path("small")), (QStringList { "filler", "hl.pdf", "other.pdf", "report.pdf" }));

    // Standard output's content waits in the temporary folder, which is named.
    const CommandResult toStandardOutput = runInFolder(out.path(), { "pdf", "-d", database(), "-o", "-" }, RunOptions().set(QStringLiteral("TMPDIR"), path("small")));
    EXPECT_EQ(toStandardOutput.exitCode, 1);
    // The message must name path("small") because TMPDIR was set to it for this run.
    EXPECT_TRUE(toStandardOutput.err.contains(
        QStringLiteral("na pasta temporária %1: não há espaço no disco").arg(path("small"))))
        << toStandardOutput.err.toStdString();
    ::umount2(small.constData(), MNT_DETACH);
}

// The argument's backslash escapes stand for raw bytes: \0377 must create a file whose name holds
// byte 0xFF, and the printed name must show it as \xFF.
TEST_F(OutputTargetsTest, FileNamesKeepTheirBytes)
{
    const CommandResult pdf = runInFolder(out.path(), { "pdf", "-d", database(), "-o", "n\\0377\\0376.pdf" });
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    struct stat info {};
    // stat takes the raw byte path, since these names are not valid UTF-8 and cannot pass through
    // a QString.
    EXPECT_EQ(::stat((QFile::encodeName(out.path()) + "/n\xff\xfe.pdf").constData(), &info), 0) << "the very bytes given";
    EXPECT_TRUE(pdf.out.contains(QStringLiteral("n\\xFF\\xFE.pdf"))) << pdf.out.toStdString();

    put(path("q"), "select 7 n from dual");
    // The query file is given a name with byte 0xFF through the C call, so sql -f must find it
    // from the escaped argument.
    ASSERT_EQ(::rename(QFile::encodeName(path("q")).constData(), (QFile::encodeName(out.path()) + "/q\xff.sql").constData()), 0);
    const CommandResult sql = runInFolder(out.path(), { "-d", database(), "sql", "-f", "q\\0377.sql" });
    EXPECT_EQ(sql.exitCode, 0) << sql.err.toStdString();
    EXPECT_EQ(sql.out, QStringLiteral("N\n7\n"));
    const CommandResult missing = runInFolder(out.path(), { "-d", database(), "sql", "-f", "r\\0377.sql" });
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("r\\xFF.sql"))) << missing.err.toStdString();

    // A database folder of such a name.
    const QByteArray folder = QFile::encodeName(out.path()) + "/d\xff" "b";
    // The shared database is renamed back before any check, so a failing EXPECT cannot leave later
    // tests without it.
    ASSERT_EQ(::rename(QFile::encodeName(database()).constData(), folder.constData()), 0);
    const CommandResult byBytes = runInFolder(out.path(), { "-d", "d\\0377b", "sql", "select 8 n from dual" });
    ASSERT_EQ(::rename(folder.constData(), QFile::encodeName(database()).constData()), 0);
    EXPECT_EQ(byBytes.exitCode, 0) << byBytes.err.toStdString();
    EXPECT_EQ(byBytes.out, QStringLiteral("N\n8\n"));

    // wsdl's folder too.
    const CommandResult wsdl = runInFolder(out.path(), { "wsdl", "-o", "wd/n\\0377x" });
    EXPECT_EQ(wsdl.exitCode, 0) << wsdl.err.toStdString();
    EXPECT_EQ(::stat((QFile::encodeName(out.path()) + "/wd/n\xffx/INFe.wsdl").constData(), &info), 0) << "the very bytes given";
    EXPECT_TRUE(wsdl.out.contains(QStringLiteral("wd/n\\xFFx/INFe.wsdl"))) << wsdl.out.toStdString();

    // A name with a terminal's escape sequence is shown escaped.
    const CommandResult coloured = runInFolder(out.path(), { "pdf", "-d", database(), "-o", "\\033[31mred.pdf" });
    EXPECT_EQ(coloured.exitCode, 0) << coloured.err.toStdString();
    // The file is still created (exit 0); only the printed name is escaped, and no raw ESC
    // character may appear anywhere in out.
    EXPECT_TRUE(coloured.out.contains(QStringLiteral("\\x1B[31mred.pdf"))) << coloured.out.toStdString();
    EXPECT_FALSE(coloured.out.contains(QChar(0x1B)));

    // Qt could not remove them with the folder.
    QProcess::execute(QStringLiteral("rm"), { QStringLiteral("-rf"), out.path() });
}

TEST_F(OutputTargetsTest, WsdlTouchesNothingOutsideItsFolder)
{
    ASSERT_TRUE(QDir(out.path()).mkdir("wsdl"));
    put(path("outside.txt"), "not a WSDL");
    // A symbolic link pointing outside the folder must be refused with exit 1, its target left
    // unchanged, and none of the other WSDL files written.
    ASSERT_TRUE(QFile::link(path("outside.txt"), path("wsdl/INFe.wsdl")));
    const CommandResult link = runInFolder(out.path(), { "wsdl", "-o", "wsdl" });
    EXPECT_EQ(link.exitCode, 1);
    EXPECT_TRUE(link.err.contains(QStringLiteral("wsdl/INFe.wsdl é uma ligação simbólica"))) << link.err.toStdString();
    EXPECT_EQ(contents(path("outside.txt")), "not a WSDL");
    EXPECT_EQ(entries(path("wsdl")), QStringList { "INFe.wsdl" }) << "the set is written whole or not at all";

    ASSERT_TRUE(QFile::remove(path("wsdl/INFe.wsdl")));
    // A FIFO sits where an output file goes; writing to it would block waiting for a reader, so
    // the command must refuse it, leave it in place and leave no ".tp-" file behind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("wsdl/IZQV.wsdl")).constData(), 0600), 0);
    const CommandResult fifo = runInFolder(out.path(), { "wsdl", "-o", "wsdl" });
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_TRUE(fifo.err.contains(QStringLiteral("wsdl/IZQV.wsdl não é um arquivo comum"))) << fifo.err.toStdString();
    struct stat info {};
    ::lstat(QFile::encodeName(path("wsdl/IZQV.wsdl")).constData(), &info);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(entries(path("wsdl")).join(' ').contains(".tp-"));
}

} // namespace
