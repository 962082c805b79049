#include "OdbcLogin.h"

#include "engine/backends/odbc/ConnectionString.h"

#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace app {
namespace {

    // Reads one line from the terminal with echo off; "" without a terminal.
    QString askOnTerminal(const char* prompt)
    {
        const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        if (tty < 0)
            return QString();
        termios saved {};
        const bool canHide = tcgetattr(tty, &saved) == 0;
        if (canHide) {
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            quiet.c_lflag |= ECHONL;
            tcsetattr(tty, TCSAFLUSH, &quiet);
        }
        [[maybe_unused]] const ssize_t written = ::write(tty, prompt, std::char_traits<char>::length(prompt));
        QByteArray line;
        char c = 0;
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
    return params;
}

QString shownOdbcSource(const QString& source) { return db::odbc::ConnectionString::parse(source).shown(); }

} // namespace app
