#pragma once
// The host's connection to the embedded database, opened the way every command of
// tabela-preco needs it: the database folder found (or created with demo data), a connection
// opened through the engine's host interface in the default session, the session user checked
// (it must exist and be active), and the default company made the session's current company
// (KORVA.PKG_KORVA.SET_EMPRESA), as the host system does before it hands its session to a
// module. The connection is known to queries as "HostConnection". Closed when destroyed.
//
// With --odbc the connection goes to that ODBC data source instead (OdbcLogin.h): the server
// checks the login, USER is the server's, and the current company is set only for the module
// (the sql command sends its statement to the server as it stands).

#include "CommandLine.h"

#include <QString>
#include <QTextStream>
#include <memory>

namespace db {
class DbHandle;
class TDatabase;
}

namespace app {

class HostSession {
public:
    // Throws std::runtime_error or db::EDatabaseError with a message for people.
    HostSession(const SharedOptions& options, QTextStream& messages, bool forModule = true);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The embedded database's folder (absolute), or the ODBC data source without its password.
    const QString& directory() const { return directory_; }
    const QString& user() const { return user_; } // the session user
    void* hostHandle() const { return handle_; } // what the host passes to DBSync
    db::DbHandle& connection() const;

    static QString databaseName() { return QStringLiteral("HostConnection"); }

private:
    QString directory_;
    QString user_;
    void* handle_ = nullptr;
    std::unique_ptr<db::TDatabase> database_;
};

// Checks that `user` exists and is active in the database named `databaseName`; throws
// db::EDatabaseError "O usuário ... não existe ou está inativo ..." otherwise.
void checkSessionUser(const QString& databaseName, const QString& user);

// Makes `company` the current company of the session of the database named `databaseName`.
void setCurrentCompany(const QString& databaseName, double company);

} // namespace app
