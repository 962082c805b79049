/*
 * Opens the engine's own stack on a demo directory. A named session feeds a DbHandle opened with
 * SERVER NAME and USER NAME parameters plus any extras. A database object called "Data_Base" is
 * bound to that handle, and query() builds TQuery objects that find it by name. setClock pins the
 * dialect session's clock.
 */
#include "EngineConnection.h"

#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "hostdb/StoredCode.h"

namespace hostdb::test {

namespace {

    // Returns the session unchanged, so registerStoredCode runs inside the handle's initializer,
    // before DbHandle::open.
    db::Session& registered(db::Session& session)
    {
        registerStoredCode();
        return session;
    }

} // namespace

EngineConnection::EngineConnection(const QString& directory, const QString& user, const QStringList& moreParams)
    : session_(QStringLiteral("hostdb-test"))
    , handle_(db::DbHandle::open(registered(session_),
          QStringList { QStringLiteral("SERVER NAME=") + directory, QStringLiteral("USER NAME=") + user }
              + moreParams))
    , database_(session_)
{
    database_.setDatabaseName(QStringLiteral("Data_Base"));
    database_.setHandle(handle_.get());
}

// Unbinds the handle from the database object before the members are destroyed.
EngineConnection::~EngineConnection() { database_.setHandle(nullptr); }

std::unique_ptr<db::TQuery> EngineConnection::query(const QStringList& lines) const
{
    auto query = std::make_unique<db::TQuery>(const_cast<db::Session&>(session_));
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->setSQL(lines);
    return query;
}

void EngineConnection::setClock(const QString& dateTime) const
{
    db::sqlite::OracleSession* oracle = handle_->oracleSession();
    oracle->clockFixed = true;
    // The text must match "yyyy-MM-dd HH:mm:ss" exactly; any other text gives an invalid
    // QDateTime.
    oracle->fixedClock = QDateTime::fromString(dateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace hostdb::test
