// What an export refuses to write before it writes or asks anything.
#include "core/SafeFileWriter.h"
#include "export/ExportTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(ExportTarget, BadTargetsAreRefusedWithAMessageAndLeftAsTheyWere)
{
    // A fresh temporary folder holding one target for each kind of refusal.
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    QDir(dir.path()).mkdir("pasta");
    QDir(dir.path()).mkdir("somente-leitura");
    ::chmod(QFile::encodeName(path("somente-leitura")).constData(), 0555);
    {
        // travado.xlsx gets its content first and is made read-only afterwards, because a 0444
        // file could not be opened for writing.
        QFile locked(path("travado.xlsx"));
        ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
        locked.write("kept");
    }
    ::chmod(QFile::encodeName(path("travado.xlsx")).constData(), 0444);
    // A symbolic link to the read-only file, so the check has to see through the link.
    ASSERT_TRUE(QFile::link(path("travado.xlsx"), path("link.xlsx")));

    struct Case {
        QString path;
        const char* message; // part of the message
        const char* why;
    };
    const Case cases[] = {
        { "", "Não foi informado", "no path at all" },
        { path("pasta"), "é uma pasta", "a folder cannot be replaced by a file" },
        { path("falta/a.xlsx"), "não existe", "the folder must exist" },
        { path("somente-leitura/a.xlsx"), "Sem permissão", "a read-only folder" },
        { path("travado.xlsx"), "somente leitura", "a read-only file is not replaced" },
        { path("link.xlsx"), "somente leitura", "nor through a link to it" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            // checkExportTarget either returns or throws core::FileWriteError carrying the
            // message.
            exporting::checkExportTarget(c.path);
            ADD_FAILURE() << "accepted " << c.path.toStdString();
        } catch (const core::FileWriteError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
    EXPECT_NO_THROW(exporting::checkExportTarget(path("novo.xlsx")));
    // The refused target left no file in the read-only folder; its permissions are restored next
    // so the temporary folder can be removed.
    EXPECT_TRUE(QDir(path("somente-leitura")).isEmpty());
    ::chmod(QFile::encodeName(path("somente-leitura")).constData(), 0755);
}

} // namespace
