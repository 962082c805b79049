/*
 * Opens the embedded demo database for a test the way the price-table window expects its host.
 * Each size's database is generated once into a temporary directory that lasts as long as the
 * program. It is then opened in the default session as "Data_Base", with the server clock pinned
 * and company 1 set through the stored package. `scalar` and `setEmpresa` run their queries
 * through that database name, so they need a DemoHost to be alive.
 */
#include "DemoHost.h"

#include "engine/Session.h"
#include "engine/TQuery.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "hostdb/DemoData.h"
#include "hostdb/StoredCode.h"

#include <QTemporaryDir>
#include <map>

QString DemoHost::directory(int priceItems)
{
    // The map is static, so each size's temporary directory and its generated database are reused
    // by later hosts and kept until the program exits.
    static std::map<int, std::unique_ptr<QTemporaryDir>> directories;
    auto& dir = directories[priceItems];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        hostdb::DemoOptions options;
        options.priceItems = priceItems;
        hostdb::createDemoDatabase(dir->filePath(QStringLiteral("db")), options);
    }
    return dir->filePath(QStringLiteral("db"));
}

DemoHost::DemoHost(int priceItems, const QString& journalMode)
{
    hostdb::registerStoredCode();
    QStringList params { QStringLiteral("SERVER NAME=") + directory(priceItems), QStringLiteral("USER NAME=KORVA") };
    if (!journalMode.isEmpty())
        params << QStringLiteral("JOURNAL MODE=") + journalMode;
    handle_ = db::DbHandle::open(db::Session::defaultSession(), params);
    db::sqlite::OracleSession* oracle = handle_->oracleSession();
    oracle->clockFixed = true;
    // The fixed clock is the demo's reference day at 10:00, so date-dependent results stay the
    // same on every run.
    oracle->fixedClock = QDateTime::fromString(
        QString::fromLatin1(hostdb::demo::referenceDate) + QStringLiteral(" 10:00:00"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    database_.setDatabaseName(QStringLiteral("Data_Base"));
    database_.setHandle(handle_.get());
    setEmpresa(1);
}

// The database's pointer to the handle is cleared before the members are destroyed.
DemoHost::~DemoHost() { database_.setHandle(nullptr); }

void DemoHost::setUser(const QString& user) { handle_->oracleSession()->user = user; }

void DemoHost::setEmpresa(int codigoEmpresa)
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.addSQL(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    query.ParamByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    query.ExecSQL();
}

QString DemoHost::scalar(const QString& sql)
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setText(sql);
    query.Open();
    // An empty result gives a null QString.
    return query.IsEmpty() ? QString() : query.Fields(0).AsString();
}
