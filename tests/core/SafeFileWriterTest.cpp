// The safe file writer against what a target name can hold: nothing, a private file, a symbolic
// link, a hard link, a FIFO, a folder, a very long name; and the new-name mode that never touches
// an existing file.
#include "core/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode;
}

// Writes `bytes` through the writer and commits; returns the path written.
QString write(const QString& target, const QByteArray& bytes,
    core::SafeFileWriter::Existing existing = core::SafeFileWriter::Existing::Replace)
{
    core::SafeFileWriter file(target, existing);
    put(file.temporaryPath(), bytes);
    return file.commit();
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }
};

TEST_F(SafeFileWriterTest, NewFileGetsTheModeOfANewFile)
{
    const mode_t mask = ::umask(0022);
    EXPECT_EQ(write(path("new.pdf"), "new"), path("new.pdf"));
    ::umask(mask);
    EXPECT_EQ(contents(path("new.pdf")), "new");
    EXPECT_EQ(modeOf(path("new.pdf")) & 07777, mode_t(0644));
    EXPECT_EQ(entries(), QStringList { "new.pdf" }) << "no temporary file left";
}

TEST_F(SafeFileWriterTest, ExistingFileKeepsItsMode)
{
    put(path("notes.pdf"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path("notes.pdf")).constData(), 0600), 0);
    write(path("notes.pdf"), "new");
    EXPECT_EQ(contents(path("notes.pdf")), "new");
    EXPECT_EQ(modeOf(path("notes.pdf")) & 07777, mode_t(0600)) << "a private file stays private";
}

TEST_F(SafeFileWriterTest, SymbolicLinkIsFollowedAndKept)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    put(path("real/target.pdf"), "old");
    ASSERT_TRUE(QFile::link(path("real/target.pdf"), path("link.pdf")));
    EXPECT_EQ(write(path("link.pdf"), "new"), path("real/target.pdf"));
    EXPECT_TRUE(S_ISLNK(modeOf(path("link.pdf"))));
    EXPECT_EQ(contents(path("real/target.pdf")), "new");
    EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden), QStringList { "target.pdf" });

    // A link to a file not yet there creates that file.
    ASSERT_TRUE(QFile::link(path("real/later.pdf"), path("dangling.pdf")));
    write(path("dangling.pdf"), "later");
    EXPECT_EQ(contents(path("real/later.pdf")), "later");
    EXPECT_TRUE(S_ISLNK(modeOf(path("dangling.pdf"))));
}

TEST_F(SafeFileWriterTest, HardLinkedFileIsRewrittenForEveryName)
{
    put(path("a.pdf"), "old");
    ASSERT_EQ(::link(QFile::encodeName(path("a.pdf")).constData(), QFile::encodeName(path("b.pdf")).constData()), 0);
    write(path("a.pdf"), "new");
    EXPECT_EQ(contents(path("a.pdf")), "new");
    EXPECT_EQ(contents(path("b.pdf")), "new") << "the other name sees the new content";
}

TEST_F(SafeFileWriterTest, WhatIsNotARegularFileIsRefused)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const QString& name : { QStringLiteral("fifo"), QStringLiteral("folder"), QStringLiteral("missing/x.pdf") }) {
        try {
            core::SafeFileWriter file(path(name));
            ADD_FAILURE() << "accepted " << name.toStdString();
        } catch (const core::FileWriteError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path(name))) << e.what();
        }
    }
    EXPECT_TRUE(S_ISFIFO(modeOf(path("fifo"))));
    EXPECT_EQ(entries(), (QStringList { "fifo", "folder" }));
}

TEST_F(SafeFileWriterTest, LongestNameTheFolderAllows)
{
    const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".pdf"); // 255 bytes
    EXPECT_EQ(write(path(name), "long"), path(name));
    EXPECT_EQ(contents(path(name)), "long");
}

TEST_F(SafeFileWriterTest, WithoutCommitNothingChanges)
{
    put(path("kept.pdf"), "old");
    {
        core::SafeFileWriter file(path("kept.pdf"));
        put(file.temporaryPath(), "half");
    }
    EXPECT_EQ(contents(path("kept.pdf")), "old");
    EXPECT_EQ(entries(), QStringList { "kept.pdf" });
}

TEST_F(SafeFileWriterTest, NewNameModeNeverTouchesAnExistingFile)
{
    put(path("tabela.pdf"), "notes");
    ASSERT_EQ(::chmod(QFile::encodeName(path("tabela.pdf")).constData(), 0600), 0);
    put(path("tabela-2.pdf"), "more notes");
    const auto keep = core::SafeFileWriter::Existing::KeepAndUseNewName;
    EXPECT_EQ(write(path("tabela.pdf"), "pdf", keep), path("tabela-3.pdf"));
    EXPECT_EQ(contents(path("tabela.pdf")), "notes");
    EXPECT_EQ(modeOf(path("tabela.pdf")) & 07777, mode_t(0600));
    EXPECT_EQ(contents(path("tabela-2.pdf")), "more notes");
    EXPECT_EQ(contents(path("tabela-3.pdf")), "pdf");
    EXPECT_EQ(write(path("livre.pdf"), "x", keep), path("livre.pdf")) << "a free name is used as given";
}

} // namespace
