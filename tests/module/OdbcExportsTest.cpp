// The module over a host's own ODBC connection: DBSync adopts it, LibExit lets it go, and the
// host's connection is still open afterwards.
#include "OdbcHostConnection.h"
#include "OdbcTestDriver.h"
#include "engine/HostApi.h"
#include "module/TabelaPrecoApi.h"

#include <QDir>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(OdbcExports, TheHostsConnectionIsOpenAfterLibExit)
{
    OdbcTestDriver::instance();
    QTemporaryDir dir;
    const QString main = QDir(dir.path()).filePath(QStringLiteral("host.db"));
    const QString korva = QDir(dir.path()).filePath(QStringLiteral("korva.db"));
    OdbcTestDriver::exec(korva, QStringLiteral("CREATE TABLE korva_session (name TEXT, c_value TEXT, n_value NUMBER);"
                                               "INSERT INTO korva_session VALUES ('*BDE*LANGUAGE', '3', 1);"));
    OdbcHostConnection host(OdbcTestDriver::connectionString(main));
    ASSERT_TRUE(host.connected());
    const QByteArray attach = "ATTACH DATABASE '" + korva.toUtf8() + "' AS korva";
    ASSERT_EQ(host.run(attach.constData()), QString());

    void* library = dlopen(TP_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto dbSync = reinterpret_cast<DBSyncFunction>(dlsym(library, "DBSync"));
    const auto libExit = reinterpret_cast<LibExitFunction>(dlsym(library, "LibExit"));
    ASSERT_TRUE(dbSync && libExit);

    void* handle = tpdb_adopt_odbc_connection(host.handle());
    ASSERT_NE(handle, nullptr) << tpdb_last_error();
    // The module reads the hand-over rows through the host's connection; SQLite then refuses
    // Oracle's "delete korva.korva_session where ..." (no FROM), so DBSync ends with that error,
    // as it would on a server that denies the delete.
    try {
        dbSync(nullptr, handle, nullptr);
        ADD_FAILURE() << "SQLite took Oracle's DELETE without FROM";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("syntax error"))) << e.what();
    }
    libExit();
    EXPECT_EQ(dlclose(library), 0);
    EXPECT_EQ(tpdb_close_database(handle), 0);

    EXPECT_EQ(host.run("select count(*) from korva.korva_session"), QStringLiteral("1"));
}

} // namespace
