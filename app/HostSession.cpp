/*
 * Opens the host's connection either to the embedded database or to an ODBC source, from one list
 * of parameter lines passed to tpdb_open_database. It then wraps the handle in a TDatabase named
 * "HostConnection", through which checkSessionUser and setCurrentCompany run their queries. The
 * object owns the raw handle, and both destruction paths drop the TDatabase before closing it.
 */
#include "HostSession.h"

#include "CommandMessages.h"
#include "DemoLocation.h"
#include "FolderByBytes.h"
#include "OdbcLogin.h"
#include "core/FileName.h"
#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/HostApi.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "hostdb/StoredCode.h"

#include <stdexcept>

namespace app {

// Embedded: the resolved database folder as folderByBytes returns it. ODBC: the source as
// shownOdbcSource gives it, with no password.
HostSession::HostSession(const SharedOptions& options, QTextStream& messages, bool forModule)
    : directory_(options.odbc.isEmpty() ? folderByBytes(resolveDatabase(options.database, options.demo, options.demoItems, messages))
                                        : shownOdbcSource(options.odbc))
    , user_(options.user)
{
    const bool odbc = !options.odbc.isEmpty();
    QStringList params;
    if (odbc) {
        // The user name is sent, and a password may be asked for, only when the user was given
        // explicitly; otherwise the server's own login applies.
        params = odbcConnectionParams(options.odbc, options.userGiven ? options.user : QString(),
            databasePassword(options.userGiven));
    } else {
        hostdb::registerStoredCode();
        // For the sql command (forModule false) the timeout parameters add a 120 s statement limit
        // when none is set.
        params = QStringList { QStringLiteral("SERVER NAME=") + directory_, QStringLiteral("USER NAME=") + options.user }
            + embeddedTimeoutParams(forModule);
    }
    QByteArray lines = params.join(QLatin1Char('\n')).toUtf8();
    params.clear();
    handle_ = tpdb_open_database(lines.constData());
    // Overwrites the buffer once the engine has read it.
    lines.fill('\0'); // it may hold the password
    if (!handle_)
        throw std::runtime_error(commandMessage(CommandMessage::CannotOpenDatabase)
                                     .arg(odbc ? QStringLiteral("ODBC") : core::shownFileName(directory_),
                                         QString::fromUtf8(tpdb_last_error()))
                                     .toStdString());
    // A constructor that throws runs no destructor, so this block must close the already opened
    // handle itself.
    try {
        database_ = std::make_unique<db::TDatabase>(connection().session());
        database_->setDatabaseName(databaseName());
        database_->setHandle(&connection());
        if (odbc) {
            if (const QString notice = lockWaitNotice(connection()); !notice.isEmpty())
                messages << notice << Qt::endl;
            // With ODBC, the user reported by the server replaces the one given in the options.
            user_ = connection().sessionUser();
        }
        else
            checkSessionUser(databaseName(), options.user);
        // The company is always set on the embedded database, but on ODBC only when a module will
        // use the session.
        if (!odbc || forModule)
            setCurrentCompany(databaseName(), options.company);
    } catch (...) {
        // Same order as the destructor: the TDatabase first, then the handle.
        database_.reset();
        tpdb_close_database(handle_);
        throw;
    }
}

HostSession::~HostSession()
{
    database_.reset(); // releases the adopted handle without closing it
    tpdb_close_database(handle_);
}

db::DbHandle& HostSession::connection() const { return *db::DbHandle::fromHost(handle_); }

void checkSessionUser(const QString& databaseName, const QString& user)
{
    db::TQuery query;
    query.setDatabaseName(databaseName);
    query.addSQL(QStringLiteral("select ATIVO from korva.usuario where username = :usuario"));
    query.ParamByName(QStringLiteral("usuario")).setAsString(user);
    query.Open();
    // No row, or ATIVO other than 1 (for example 0), rejects the user.
    if (query.IsEmpty() || query.Fields(0).AsInteger() != 1)
        throw db::EDatabaseError(commandMessage(CommandMessage::UserInactive).arg(user));
}

void setCurrentCompany(const QString& databaseName, double company)
{
    db::TQuery query;
    query.setDatabaseName(databaseName);
    query.addSQL(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    query.ParamByName(QStringLiteral("empresa")).setAsFloat(company);
    query.ExecSQL();
}

} // namespace app
