// Failures of the embedded database as users meet them: each provoked on a copy of the demo
// database reaches the error dialog with its Oracle number, so the message table gives the
// Portuguese text, and names the file concerned (and only that one).
#include "DemoDirectory.h"
#include "EngineConnection.h"

#include "engine/EDatabaseError.h"
#include "hostdb/Schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/mount.h>

namespace hostdb::test {
namespace {

    // Joins the directory with the file name that schemaFileName gives for a schema, so a case can
    // spoil one schema's file directly.
    QString schemaFile(const QString& directory, const char* schema)
    {
        return QDir(directory).filePath(schemaFileName(QString::fromLatin1(schema)));
    }

    // A private copy of the demo database that a case may spoil.
    QString copyOfDemo(const QTemporaryDir& dir)
    {
        // The shared demo directory is only read from; each case spoils its own copy, so the
        // shared one stays usable for userText and for the other tests.
        const QString source = sharedDemoDirectory(300);
        const QString target = dir.filePath(QStringLiteral("db"));
        // The target folder is made first because QFile::copy neither creates folders nor
        // overwrites files, and the fresh QTemporaryDir holds nothing yet.
        QDir().mkpath(target);
        // Only plain files are copied (QDir::Files), so subfolders are left out; a failed copy is
        // reported but the loop goes on with the other files.
        for (const QFileInfo& file : QDir(source).entryInfoList(QDir::Files))
            EXPECT_TRUE(QFile::copy(file.filePath(), QDir(target).filePath(file.fileName())));
        return target;
    }

    // The text users read for a raw error message: KORVA.PKG_ERRO.MENSAGEM_ERRO, as the error
    // dialog asks it, on a healthy database.
    QString userText(const QString& raw)
    {
        // Reads the translation from the shared demo directory, not from the case's copy, because
        // the copy may be damaged, locked or missing a file and could not answer.
        EngineConnection healthy(sharedDemoDirectory(300), QString::fromLatin1(demo::adminUser));
        auto query = healthy.query({ QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual") });
        // The statement binds :1, so the parameter is looked up by the name "1".
        query->ParamByName(QStringLiteral("1")).setAsString(raw);
        query->Open();
        return query->FieldByName(QStringLiteral("mensagem")).AsString();
    }

    void runOn(const QString& directory, const char* sql)
    {
        // A fresh connection for each statement; it is destroyed when the function leaves, also
        // when Open throws the error the test catches.
        EngineConnection connection(directory, QString::fromLatin1(demo::adminUser));
        connection.query({ QString::fromUtf8(sql) })->Open();
    }

    void rawExec(const QString& file, const char* sql)
    {
        sqlite3* raw = nullptr;
        // Opens the file with SQLite itself, outside the engine, so the change is made as another
        // program would make it; a failed open ends the helper through ASSERT_EQ.
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        // The SQLite error text is streamed on failure, so a spoiling that did not take effect
        // shows why.
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }

    // Holds an exclusive lock on a schema file while it lives, readers kept out (in WAL mode
    // only the exclusive locking mode does that).
    std::shared_ptr<void> exclusiveLock(const QString& file)
    {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
        // Setting the locking mode takes no lock by itself; BEGIN EXCLUSIVE takes the exclusive
        // lock at once instead of at the first write.
        EXPECT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
        // The deleter runs when the last copy of the pointer is gone: it rolls the transaction
        // back and closes the connection, which lets the file go.
        return std::shared_ptr<void>(other, [](void* connection) {
            sqlite3_exec(static_cast<sqlite3*>(connection), "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(static_cast<sqlite3*>(connection));
        });
    }

    // Damages the schema page of a file that an open connection has read, and marks the file
    // changed (change counter and schema cookie), so the connection reads the schema again.
    void damageSchemaPage(const QString& file)
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        // Reads the 100-byte SQLite file header, where both counters sit as 4-byte big-endian
        // numbers at offsets 24 and 40.
        QByteArray header = damaged.read(100);
        // Adding one to the last byte of each counter raises it by one, e.g. a counter ending in
        // 0x03 then ends in 0x04; only the low byte is touched.
        for (const int at : { 24, 40 }) // big-endian counters
            header[at + 3] = char(header[at + 3] + 1);
        damaged.seek(0);
        damaged.write(header);
        // Bytes 100 to 4095, the rest of the first page, which holds the schema table, are
        // overwritten with one repeated filler byte.
        damaged.write(QByteArray(4096 - 100, '\xA5'));
    }

    // One provoked failure: how to spoil the copy, what to run on it and what the resulting
    // message must carry.
    struct Failure {
        const char* name;
        // Spoils the copy; what it returns is kept while the statement runs.
        std::function<std::shared_ptr<void>(const QString& directory)> spoil;
        // Must throw db::EDatabaseError; a run that returns normally fails the case.
        std::function<void(const QString& directory)> run;
        const char* firstLine; // the message starts with it
        const char* portuguese; // what the message table gives users
        const char* file; // the schema whose file the message names, alone; nullptr: none
    };

    class EngineErrors : public ::testing::TestWithParam<Failure> { };

    TEST_P(EngineErrors, CarryTheirOracleNumberAndTheFileConcerned)
    {
        const Failure& c = GetParam();
        QTemporaryDir dir;
        const QString directory = copyOfDemo(dir);
        QString message;
        {
            // The spoiling's result lives only inside this block, so a held lock is let go once
            // the statement has failed and before the message is checked.
            const std::shared_ptr<void> kept = c.spoil(directory);
            try {
                c.run(directory);
                // Reached only when run returns without throwing; FAIL() records the failure and
                // ends the test there.
                FAIL() << "no error for " << c.name;
            } catch (const db::EDatabaseError& e) {
                message = e.message();
            }
        }
        // Only the start is fixed, because the rest, such as a file path after "ORA-00054: ",
        // depends on the temporary directory.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.firstLine))) << c.name << ": " << message.toStdString();
        // The whole raw message goes to the translator, as the dialog passes it; the Portuguese
        // text must come from the Oracle number at its start.
        EXPECT_EQ(userText(message), QString::fromUtf8(c.portuguese)) << c.name << ": " << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1String("ora_"))) << "the translator's own names: " << message.toStdString();
        // Every host schema's file path is looked for: it must appear for the schema the case
        // names, compared without regard to case, and for no other; with file nullptr it must not
        // appear at all.
        for (const SchemaDefinition& schema : hostSchemas()) {
            const QString file = QDir(directory).filePath(schemaFileName(schema.name));
            const bool named = c.file && schema.name.compare(QLatin1String(c.file), Qt::CaseInsensitive) == 0;
            EXPECT_EQ(message.contains(file), named) << c.name << ", " << file.toStdString() << ": " << message.toStdString();
        }
    }

    // The spoil step for cases where only the statement fails; the empty pointer holds nothing.
    const auto nothing = [](const QString&) { return std::shared_ptr<void>(); };

    // Instances are named by their index because gtest accepts only letters, digits and
    // underscores in parameter names; c.name appears only in the failure messages.
    INSTANTIATE_TEST_SUITE_P(Provoked, EngineErrors,
        ::testing::Values(
            Failure { "a table renamed by another version of the database",
                [](const QString& d) {
                    // Renamed inside the KORVA_VEN file, so the engine's statement still names
                    // ITEM_PRECO; the expected message names the table and no file.
                    rawExec(schemaFile(d, "KORVA_VEN"), "ALTER TABLE ITEM_PRECO RENAME TO ITEM_PRECO_ANTIGO");
                    return std::shared_ptr<void>();
                },
                [](const QString& d) { runOn(d, "select count(*) from korva_ven.item_preco"); },
                "ORA-00942: table or view does not exist", "Tabela ou visão inexistente, ou sem permissão de acesso.",
                nullptr },
            Failure { "a dropped column",
                [](const QString& d) {
                    // Dropped in the file itself, while the statement still reads the column
                    // through the alias pd, which the message must quote together with the column.
                    rawExec(schemaFile(d, "KORVA_VEN"), "ALTER TABLE PRODUTO DROP COLUMN PESO_LIQUIDO");
                    return std::shared_ptr<void>();
                },
                [](const QString& d) { runOn(d, "select pd.peso_liquido from korva_ven.produto pd"); },
                "ORA-00904: \"PD\".\"PESO_LIQUIDO\": invalid identifier", "Coluna inexistente no banco de dados.",
                nullptr },
            // Syntax errors name what the user wrote, where the translation has words of its own.
            Failure { "a misspelt statement", nothing, [](const QString& d) { runOn(d, "selec * frm dual"); },
                "ORA-00900: invalid SQL statement near \"selec\" (line 1, column 1)", "Comando SQL inválido.", nullptr },
            Failure { "a condition without its expression", nothing,
                [](const QString& d) { runOn(d, "select nome_fantasia\nfrom korva_fis.empresa where codigo_empresa = || 1"); },
                "ORA-00936: missing expression near \"||\" (line 2, column 47)", "Falta uma expressão no comando SQL.",
                nullptr },
            Failure { "an operator without its right operand", nothing,
                [](const QString& d) { runOn(d, "select 1 + from dual"); },
                "ORA-00936: missing expression near \"from\" (line 1, column 12)", "Falta uma expressão no comando SQL.",
                nullptr },
            Failure { "a column outside the GROUP BY", nothing,
                [](const QString& d) { runOn(d, "select uf, cidade, count(*) from korva_fis.empresa group by uf"); },
                "ORA-00979: not a GROUP BY expression (cidade)",
                "Uma coluna do comando não está no GROUP BY nem numa função de grupo.", nullptr },
            Failure { "no FROM where one belongs", nothing, [](const QString& d) { runOn(d, "select * frm dual"); },
                "ORA-00923: FROM keyword not found where expected", "Falta a palavra FROM onde era esperada no comando SQL.",
                nullptr },
            Failure { "a text past a VARCHAR2's size", nothing,
                [](const QString& d) { runOn(d, "select rpad('x', 40000) from dual"); },
                "ORA-01489: result of string concatenation is too long",
                "O texto resultante passa do tamanho máximo permitido.", nullptr },
            Failure { "words after the end", nothing,
                [](const QString& d) { runOn(d, "select 2 * 3 from korva_fis.empresa e x"); },
                "ORA-00933: SQL command not properly ended near \"x\"", "Comando SQL terminado de forma incorreta.",
                nullptr },
            Failure { "a statement that stops short", nothing,
                [](const QString& d) { runOn(d, "select nome_fantasia from korva_fis.empresa where"); },
                "ORA-00936: missing expression at the end of the statement, after \"where\" (line 1, column 45)",
                "Falta uma expressão no comando SQL.", nullptr },
            Failure { "a file locked by another program when the database opens",
                [](const QString& d) { return exclusiveLock(schemaFile(d, "KORVA_VEN")); },
                [](const QString& d) { EngineConnection(d, QString::fromLatin1(demo::adminUser)); }, "ORA-00054: ",
                "O registro está bloqueado por outro usuário. Tente novamente em instantes.", "KORVA_VEN" },
            Failure { "a schema file of another version",
                [](const QString& d) {
                    // 7 differs from the version 1 that the expected message gives as the
                    // program's own; the SchemaVersion test below reads that 1 from every demo
                    // file.
                    rawExec(schemaFile(d, "KORVA_FIN"), "PRAGMA user_version = 7");
                    return std::shared_ptr<void>();
                },
                [](const QString& d) { EngineConnection(d, QString::fromLatin1(demo::adminUser)); },
                "ORA-01130: database file version 7 incompatible with this program's version 1: ",
                "O arquivo do banco de dados é de outra versão do sistema.", "KORVA_FIN" },
            Failure { "a missing schema file when the database opens",
                [](const QString& d) {
                    // Without the file the engine fails while opening the database, before any
                    // statement runs, and the message must name the removed path.
                    QFile::remove(schemaFile(d, "KORVA_PCP"));
                    return std::shared_ptr<void>();
                },
                [](const QString& d) { EngineConnection(d, QString::fromLatin1(demo::adminUser)); },
                "ORA-01157: cannot identify/lock data file ", "Não foi possível abrir um arquivo do banco de dados.",
                "KORVA_PCP" },
            // In WAL mode a session trusts the pages it has read while the WAL index stays as it
            // was, so damage done behind SQLite's back shows to the next session; a rollback
            // journal's session sees the file's change counter move.
            Failure { "a schema file damaged while the database is open", nothing,
                [](const QString& d) {
                    // The connection reads the schema while opening, before the damage; with
                    // JOURNAL MODE=DELETE the moved counters make it read the damaged page again.
                    EngineConnection connection(
                        d, QString::fromLatin1(demo::adminUser), { QStringLiteral("JOURNAL MODE=DELETE") });
                    damageSchemaPage(schemaFile(d, "KORVA_VEN"));
                    // The statement also reads KORVA_FIS, yet the message must name only the
                    // KORVA_VEN file.
                    connection
                        .query({ QStringLiteral("select count(*) from korva_ven.item_preco ip, korva_fis.empresa e "
                                                "where e.codigo_empresa = 1") })
                        ->Open();
                },
                "ORA-01578: ",
                "O arquivo do banco de dados está danificado. Restaure-o de uma cópia de segurança.", "KORVA_VEN" }),
        [](const auto& info) { return std::to_string(info.index); });

    // Every demo schema file must carry user_version 1; each is then reset to 0, and the engine
    // must still open the files and read the companies.
    TEST(SchemaVersion, DemoFilesCarryItAndFilesMadeBeforeVersionsOpen)
    {
        QTemporaryDir dir;
        const QString directory = copyOfDemo(dir);
        for (const SchemaDefinition& schema : hostSchemas()) {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(QDir(directory).filePath(schemaFileName(schema.name)).toUtf8().constData(), &raw),
                SQLITE_OK);
            sqlite3_stmt* version = nullptr;
            sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &version, nullptr);
            ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(version, 0), 1) << schema.name.toStdString();
            sqlite3_finalize(version);
            // The version is written through the same raw connection, after its statement has been
            // finalized.
            EXPECT_EQ(sqlite3_exec(raw, "PRAGMA user_version = 0", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        }
        EngineConnection connection(directory, QString::fromLatin1(demo::adminUser));
        auto query = connection.query({ QStringLiteral("select count(*) n from korva_fis.empresa") });
        query->Open();
        // The demo holds four companies, so the full count shows the reset files were opened and
        // read.
        EXPECT_EQ(query->FieldByName(QStringLiteral("n")).AsInteger(), 4);
    }

    // A small temporary folder fills up while a sort spills to it: the message says the
    // temporary folder, not the database files, is full. Needs root to mount the folder.
    TEST(TemporaryFolder, FullIsReportedAsTheTemporaryFolder)
    {
        QTemporaryDir mountPoint;
        const QByteArray folder = mountPoint.path().toUtf8();
        // A 256 KiB tmpfs is mounted on the temporary directory; mounting needs root, and without
        // it the test is skipped rather than failed.
        if (mount("tmpfs", folder.constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs (needs root)";
        char* previous = sqlite3_temp_directory;
        // sqlite3_temp_directory is SQLite's process-wide folder for temporary files; its value
        // has to come from sqlite3_mprintf because SQLite may release it with sqlite3_free, and
        // the old pointer is kept to be put back.
        sqlite3_temp_directory = sqlite3_mprintf("%s", folder.constData());
        QString message;
        {
            EngineConnection connection(sharedDemoDirectory(300), QString::fromLatin1(demo::adminUser));
            // Crossing ITEM_PRECO with itself and ordering by a computed product needs a sort of
            // every pair, and rpad to 300 characters makes each row large, so the sort outgrows
            // the small folder.
            auto query = connection.query({ QStringLiteral(
                "select rpad(a.sequencial_produto, 300, 'x') linha from korva_ven.item_preco a, korva_ven.item_preco b "
                "order by a.preco * b.preco") });
            try {
                query->Open();
                // All rows are read so the whole sort has to run; reaching the end means it fitted
                // the folder.
                while (!query->Eof())
                    query->Next();
                ADD_FAILURE() << "the sort fitted the folder";
            } catch (const db::EDatabaseError& e) {
                message = e.message();
            }
        }
        // Restored only after the connection's block has ended, so that connection has no
        // temporary file left in the folder when it is unmounted.
        sqlite3_free(sqlite3_temp_directory);
        sqlite3_temp_directory = previous;
        umount(folder.constData());
        EXPECT_TRUE(message.startsWith(QStringLiteral("ORA-01652: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(mountPoint.path())) << message.toStdString();
        // The message must not point at a file ending in .db, which would blame the database files
        // instead of the temporary folder.
        EXPECT_FALSE(message.contains(QLatin1String(".db"))) << message.toStdString();
        EXPECT_EQ(userText(message), QStringLiteral("A pasta temporária está cheia. Libere espaço nela e repita a operação."));
    }

} // namespace
} // namespace hostdb::test
