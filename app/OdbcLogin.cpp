/*
 * Builds the engine's connection parameters for ODBC and the statement limit for the embedded
 * database. Passwords come from the environment or a no-echo terminal prompt. Both limits come
 * from an environment variable or the settings file, are checked as whole seconds, and are emitted
 * as "PARAM=seconds" lines. lockWaitNotice inspects an already open ODBC connection to warn when
 * its lock waits are unbounded.
 */
#include "OdbcLogin.h"

#include "CommandMessages.h"

#include "core/FileName.h"
#include "core/IniLines.h"
#include "engine/DbHandle.h"
#include "engine/backends/odbc/OdbcConnection.h"
#include "engine/backends/odbc/ConnectionString.h"
#include "hostdb/RolePassword.h"

#include <QFileInfo>

#include <cstdio>
#include <stdexcept>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace app {
namespace {

    // Reads one line from the terminal with echo off; "" without a terminal.
    QString askOnTerminal(const char* prompt)
    {
        // Opening /dev/tty directly keeps the prompt and the answer on the terminal even when
        // stdin or stdout are redirected.
        const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        if (tty < 0)
            return QString();
        termios saved {};
        // When the terminal attributes cannot be read, the line is still read, but with echo on.
        const bool canHide = tcgetattr(tty, &saved) == 0;
        if (canHide) {
            termios quiet = saved;
            // ECHO is turned off, and ECHONL still echoes the newline so the cursor moves on after
            // Enter.
            quiet.c_lflag &= ~tcflag_t(ECHO);
            quiet.c_lflag |= ECHONL;
            // TCSAFLUSH also discards input typed before the prompt.
            tcsetattr(tty, TCSAFLUSH, &quiet);
        }
        [[maybe_unused]] const ssize_t written = ::write(tty, prompt, std::char_traits<char>::length(prompt));
        QByteArray line;
        char c = 0;
        // Reads one byte at a time up to the newline, end of file or an error; the newline is not
        // kept.
        while (::read(tty, &c, 1) == 1 && c != '\n')
            line.append(c);
        if (canHide)
            tcsetattr(tty, TCSAFLUSH, &saved);
        ::close(tty);
        const QString password = QString::fromLocal8Bit(line);
        line.fill('\0');
        return password;
    }

} // namespace

QString databasePassword(bool mayAsk)
{
    // A set but empty variable returns "" without asking.
    if (qEnvironmentVariableIsSet(kDbPasswordVariable))
        return qEnvironmentVariable(kDbPasswordVariable);
    if (!mayAsk || !isatty(STDIN_FILENO))
        return QString();
    return askOnTerminal("Senha do banco de dados / Database password: ");
}

QStringList odbcConnectionParams(const QString& source, const QString& user, const QString& password)
{
    QStringList params { QStringLiteral("ODBC DSN=") + source };
    if (!user.isEmpty())
        params.append(QStringLiteral("USER NAME=") + user);
    if (!password.isEmpty())
        params.append(QStringLiteral("PASSWORD=") + password);
    return params + odbcTimeoutParams();
}

QStringList odbcTimeoutParams()
{
    const QString file = hostdb::roleSettingsFile();
    const std::optional<core::IniLines> settings
        = QFileInfo::exists(file) ? std::optional(core::IniLines::readFile(file)) : std::nullopt;
    const struct {
        const char* variable;
        const char* key;
        const char* param;
    } limits[] = {
        { "TABELAPRECO_ODBC_LOGIN_TIMEOUT", "LoginTimeout", "LOGIN TIMEOUT" },
        { "TABELAPRECO_ODBC_STATEMENT_TIMEOUT", "StatementTimeout", "STATEMENT TIMEOUT" },
    };
    QStringList params;
    for (const auto& limit : limits) {
        QString text, where;
        // Per limit, the environment variable wins over the file; `where` names the source for the
        // error message.
        if (qEnvironmentVariableIsSet(limit.variable)) {
            text = qEnvironmentVariable(limit.variable);
            where = QString::fromLatin1(limit.variable);
        } else if (settings) {
            text = settings->value(QStringLiteral("ODBC"), QString::fromLatin1(limit.key)).value_or(QString());
            where = QStringLiteral("ODBC/%1 (%2)").arg(QString::fromLatin1(limit.key), file);
        }
        // A blank or missing value is left out, so the engine's default applies.
        if (text.trimmed().isEmpty())
            continue;
        bool ok = false;
        const int seconds = text.trimmed().toInt(&ok);
        // For example, "30" gives "LOGIN TIMEOUT=30" and "0" is accepted, while "-5" or "abc"
        // throws.
        if (!ok || seconds < 0)
            throw std::runtime_error(QStringLiteral("%1 deve ser um número de segundos (0: sem limite), não '%2'.")
                                         .arg(where, text)
                                         .toStdString());
        params.append(QStringLiteral("%1=%2").arg(QString::fromLatin1(limit.param)).arg(seconds));
    }
    return params;
}

QString shownOdbcSource(const QString& source) { return db::odbc::ConnectionString::parse(source).shown(); }

QString lockWaitNotice(const db::DbHandle& connection)
{
    // The cast yields null for a connection that is not ODBC.
    const auto* odbc = dynamic_cast<const db::odbc::OdbcConnection*>(&connection.connection());
    if (!odbc || !odbc->lockWaitsUnbounded())
        return QString();
    // The driver file is named when known, otherwise the data source name.
    const QString driver = odbc->driverFile().isEmpty() ? odbc->dataSourceName() : odbc->driverFile();
    return commandMessage(CommandMessage::LockWaitsUnbounded)
        .arg(core::shownFileName(driver), QString::number(odbc->statementTimeout()));
}

QStringList embeddedTimeoutParams(bool forModule)
{
    constexpr int kSqlCommandStatementTimeout = 120; // seconds, the ODBC connection's default
    const QString param = QStringLiteral("STATEMENT TIMEOUT");
    // Only the statement limit is kept, but a bad login value still throws, because
    // odbcTimeoutParams checks both limits.
    QStringList params = odbcTimeoutParams().filter(param + QLatin1Char('='));
    // With no setting, the module gets no limit and the sql command gets 120 s.
    if (params.isEmpty() && !forModule)
        params.append(QStringLiteral("%1=%2").arg(param).arg(kSqlCommandStatementTimeout));
    return params;
}

} // namespace app
