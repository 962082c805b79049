#include "engine/backends/odbc/OdbcConnection.h"

#include "engine/EDatabaseError.h"
#include "engine/backends/odbc/ConnectionString.h"
#include "engine/backends/odbc/DriverLockTimeouts.h"
#include "engine/backends/odbc/OdbcDiagnostics.h"
#include "engine/backends/odbc/OdbcStatement.h"
#include "engine/detail/ParamLines.h"
#include "engine/detail/Values.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlext.h>

namespace db::odbc {
namespace {

    // The process's ODBC environment (ODBC 3 behaviour). Created on first use and kept for the
    // life of the process: connections of hosts and modules may outlive any owner we could pick.
    SQLHENV environment()
    {
        static const SQLHENV env = [] {
            SQLHENV handle = SQL_NULL_HENV;
            if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
                throw EDatabaseError(QStringLiteral("Cannot start the ODBC driver manager"));
            SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
            return handle;
        }();
        return env;
    }

    std::u16string wide(const QString& text) { return text.toStdU16String(); }

    QString infoText(SQLHDBC dbc, SQLUSMALLINT item)
    {
        SQLWCHAR buffer[256] = {};
        SQLSMALLINT length = 0;
        if (!succeeded(SQLGetInfoW(dbc, item, buffer, SQLSMALLINT(sizeof buffer), &length)))
            return QString();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer),
            std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), qsizetype(std::size(buffer)) - 1));
    }

    // The `length` characters (not bytes, for these enumerations) of `text`.
    QString fromWide(const SQLWCHAR* text, SQLSMALLINT length)
    {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
    }

    // The library of the driver that `connection` reaches, as the driver manager has it
    // registered: DRIVER= names it (or is its path), else the data source of DSN= names it.
    // "" when the driver manager does not know it.
    QString registeredDriverFile(const ConnectionString& connection)
    {
        SQLWCHAR name[512], detail[2048];
        SQLSMALLINT nameLength = 0, detailLength = 0;
        QString driver = connection.value(QStringLiteral("DRIVER"));
        if (driver.isEmpty()) {
            const QString source = connection.value(QStringLiteral("DSN"));
            for (SQLUSMALLINT direction = SQL_FETCH_FIRST; driver.isEmpty(); direction = SQL_FETCH_NEXT) {
                if (!succeeded(SQLDataSourcesW(environment(), direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                        detail, SQLSMALLINT(std::size(detail)), &detailLength)))
                    return QString();
                if (fromWide(name, nameLength).compare(source, Qt::CaseInsensitive) == 0)
                    driver = fromWide(detail, detailLength);
            }
        }
        if (driver.contains(QLatin1Char('/')))
            return driver;
        // A registered driver's attributes come as "key=value" texts, each ended by a NUL (or,
        // by some driver managers, a semicolon).
        for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
            if (!succeeded(SQLDriversW(environment(), direction, name, SQLSMALLINT(std::size(name)), &nameLength, detail,
                    SQLSMALLINT(std::size(detail)), &detailLength)))
                return QString();
            if (fromWide(name, nameLength).compare(driver, Qt::CaseInsensitive) != 0)
                continue;
            static const QRegularExpression separator(QStringLiteral("[\\x{0};]"));
            for (const QString& attribute : fromWide(detail, detailLength).split(separator, Qt::SkipEmptyParts))
                if (attribute.startsWith(QLatin1String("Driver="), Qt::CaseInsensitive))
                    return attribute.mid(7);
            return QString();
        }
    }

    // The passwords wherever a driver might have echoed them.
    QString withoutSecrets(QString text, const QStringList& secrets)
    {
        for (const QString& secret : secrets)
            if (!secret.isEmpty())
                text.replace(secret, QStringLiteral("****"));
        return text;
    }

} // namespace

OdbcConnection::OdbcConnection(const QStringList& params)
    : owned_(true)
{
    ConnectionString connection
        = ConnectionString::parse(detail::paramLineValue(params, QStringLiteral("ODBC DSN")).trimmed());
    if (connection.attributes().empty())
        throw EDatabaseError(QStringLiteral(
            "Connection parameter ODBC DSN is missing: it names the ODBC data source or holds a connection string"));
    const QString user = detail::paramLineValue(params, QStringLiteral("USER NAME")).trimmed();
    const QString password = detail::paramLineValue(params, QStringLiteral("PASSWORD"));
    if (!user.isEmpty())
        connection.set(QStringLiteral("UID"), user);
    if (!password.isEmpty()) {
        connection.remove(QStringLiteral("PASSWORD"));
        connection.set(QStringLiteral("PWD"), password);
    }
    shownName_ = connection.shown();
    loginUser_ = connection.value(QStringLiteral("UID"));
    // Under either key a password may reach the driver, and come back in its message.
    const QStringList secrets { connection.value(QStringLiteral("PWD")), connection.value(QStringLiteral("PASSWORD")) };

    const int loginTimeout = detail::secondsParam(params, QStringLiteral("LOGIN TIMEOUT"), kDefaultLoginTimeout);
    statementTimeout_ = detail::secondsParam(params, QStringLiteral("STATEMENT TIMEOUT"), kDefaultStatementTimeout);

    check(SQL_HANDLE_ENV, environment(), SQLAllocHandle(SQL_HANDLE_DBC, environment(), &dbc_));
    SQLSetConnectAttrW(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(loginTimeout)), 0);
    // A driver that waits for a lock on its own, deaf to the query time-out and to SQLCancel
    // while it waits, takes its own lock time-out from the statement limit (unless the
    // connection string sets it). Of any other driver only a cancel ends such a wait.
    driverFile_ = registeredDriverFile(connection);
    if (statementTimeout_ > 0) {
        const std::optional<LockTimeoutAttribute> lockTimeout = lockTimeoutAttribute(driverFile_);
        lockWaitsUnbounded_ = !lockTimeout;
        if (lockTimeout && connection.value(lockTimeout->name).isEmpty())
            connection.set(lockTimeout->name, QString::number(qint64(statementTimeout_) * lockTimeout->unitsPerSecond));
    }
    std::u16string text = wide(connection.text());
    const SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
        SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    std::fill(text.begin(), text.end(), u'\0');
    if (!succeeded(rc)) {
        Diagnostic diagnostic = diagnosticOf(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        if (diagnostic.message.isEmpty())
            diagnostic.message = QStringLiteral("the driver gave no reason");
        throw EDatabaseError(QStringLiteral("Cannot connect to ODBC data source '%1': %2")
                                 .arg(shownName_, withoutSecrets(diagnostic.message, secrets)),
            diagnostic.nativeError, diagnostic.state);
    }
}

OdbcConnection::OdbcConnection(SQLHDBC hostConnection)
    : dbc_(hostConnection)
{
    // The driver manager knows its handles: anything else, or a connection not (or no longer)
    // open, fails this question.
    SQLUINTEGER dead = SQL_CD_TRUE;
    const SQLRETURN rc = hostConnection
        ? SQLGetConnectAttr(hostConnection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)
        : SQL_INVALID_HANDLE;
    if (rc == SQL_INVALID_HANDLE)
        throw EDatabaseError(QStringLiteral("Invalid ODBC connection handle"));
    const QString dataSource = infoText(hostConnection, SQL_DATA_SOURCE_NAME);
    if (!succeeded(rc) || dead == SQL_CD_TRUE || infoText(hostConnection, SQL_DBMS_NAME).isEmpty())
        throw EDatabaseError(QStringLiteral("The host's ODBC connection is not open"));
    shownName_ = dataSource.isEmpty() ? QStringLiteral("the host's ODBC connection")
                                      : QStringLiteral("DSN=") + dataSource;
}

OdbcConnection::~OdbcConnection()
{
    if (!owned_)
        return; // the host's connection stays as the host left it
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
}

std::unique_ptr<backend::Statement> OdbcConnection::prepare(const QString& sql)
{
    return std::make_unique<OdbcStatement>(dbc_, sql, statementTimeout_);
}

QString OdbcConnection::sessionUser()
{
    try {
        return Connection::sessionUser();
    } catch (const EDatabaseError&) {
        // A server without Oracle's DUAL: the user the driver reports, else the login's.
        const QString reported = infoText(dbc_, SQL_USER_NAME);
        return reported.isEmpty() ? loginUser_ : reported;
    }
}

double OdbcConnection::serverClock()
{
    try {
        return Connection::serverClock();
    } catch (const EDatabaseError&) {
        // A server without Oracle's DUAL: the forms of ODBC and of standard SQL.
    }
    for (const char* sql : { "SELECT {fn NOW()}", "SELECT CURRENT_TIMESTAMP" }) {
        try {
            return detail::toDateTime(firstValue(QString::fromLatin1(sql)));
        } catch (const EDatabaseError&) {
            // the next form
        }
    }
    throw EDatabaseError(QStringLiteral("The server of ODBC data source '%1' does not tell its clock").arg(shownName_));
}

} // namespace db::odbc
