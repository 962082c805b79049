#include "SqlCommand.h"

#include "Commands.h"
#include "HostSession.h"
#include "core/FileName.h"
#include "core/SystemErrorText.h"
#include "engine/DbHandle.h"
#include "engine/EDatabaseError.h"
#include "engine/TField.h"
#include "engine/TQuery.h"

#include <QDateTime>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text a terminal shows as it is: control characters (which could move the cursor, clear the
// screen or retitle the window, or break the tab-separated columns) and the backslash that
// introduces their escapes are written as \t, \n, \r, \\ or \xHH.
QString printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\')
            out += QLatin1String("\\\\");
        else if (u == '\t')
            out += QLatin1String("\\t");
        else if (u == '\n')
            out += QLatin1String("\\n");
        else if (u == '\r')
            out += QLatin1String("\\r");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// A value as the statement's column type gives it: dates in the database's own text form
// (so a text column that merely looks like a date prints exactly as stored), numbers with at
// most 15 significant digits, a BLOB as its size, NULL as nothing; text made printable.
QString columnText(const db::TField& field)
{
    if (field.DataType() == db::FieldType::DateTime) {
        const QVariant value = field.Value();
        return value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                      : printable(value.toString());
    }
    if (field.DataType() == db::FieldType::Blob || field.Value().typeId() == QMetaType::QByteArray)
        return field.IsNull() ? QString() : QStringLiteral("<BLOB %1 bytes>").arg(field.Value().toByteArray().size());
    return printable(field.AsString());
}

// The most a statement file or standard input may hold: far more than any statement the
// translator takes (it refuses more than 100,000 words and signs), read no further.
constexpr qint64 kMaxStatementBytes = qint64(1) << 20;

// Refuses input that is not a regular file or a pipe (a device such as /dev/zero never ends),
// a terminal being allowed on standard input.
void checkInputKind(int fd, const QString& shownName, bool standardInput)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw std::runtime_error(QStringLiteral("Não foi possível ler o comando SQL de %1: %2")
                                     .arg(shownName, core::systemErrorText(errno))
                                     .toStdString());
    if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || (standardInput && ::isatty(fd)))
        return;
    throw app::UsageError { QStringLiteral("O comando SQL de %1 não é um arquivo comum nem um pipe.").arg(shownName) };
}

// The statement in `input`, read to its end up to kMaxStatementBytes and refused beyond. A pipe
// hands its bytes over a piece at a time, so reading goes on until the end of the input.
QString readStatement(QFile& input, const QString& shownName)
{
    QByteArray bytes(kMaxStatementBytes + 1, Qt::Uninitialized);
    qint64 size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(input.handle(), bytes.data() + size, size_t(bytes.size() - size));
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
        size += std::max<ssize_t>(got, 0);
    }
    bytes.truncate(size);
    if (bytes.size() > kMaxStatementBytes)
        throw app::UsageError { QStringLiteral("O comando SQL de %1 passa de %2 MiB.").arg(shownName, QString::number(kMaxStatementBytes >> 20)) };
    return QString::fromUtf8(bytes);
}

// The statement of the invocation: its one argument, the file of -f, or standard input for "-".
QString statementOf(const app::Invocation& invocation)
{
    const QString file = invocation.value(QStringLiteral("file"));
    const qsizetype expected = file.isEmpty() ? 1 : 0;
    if (invocation.positional.size() != expected)
        throw app::UsageError { file.isEmpty()
                ? QStringLiteral("Informe um comando SQL: sql \"<comando>\", sql -f ARQUIVO ou sql - (entrada padrão).")
                : QStringLiteral("Informe o comando SQL só uma vez: com -f ou como argumento.") };
    QFile input;
    const QString shownName = file.isEmpty() ? QStringLiteral("entrada padrão") : core::shownFileName(file);
    if (!file.isEmpty()) {
        // Opened by its bytes: the name need not be UTF-8.
        const int fd = ::open(core::fileNameBytes(file).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !input.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            throw std::runtime_error(QStringLiteral("Não foi possível ler o comando SQL de %1: %2")
                                         .arg(shownName, core::systemErrorText(errno))
                                         .toStdString());
        checkInputKind(fd, shownName, false);
    } else if (invocation.positional.first() == QLatin1String("-")) {
        checkInputKind(STDIN_FILENO, shownName, true);
        input.open(stdin, QIODevice::ReadOnly);
    } else if (invocation.positional.first().trimmed().isEmpty()) {
        throw app::UsageError { QStringLiteral("O comando SQL está vazio.") };
    } else {
        return invocation.positional.first();
    }
    const QString statement = readStatement(input, shownName);
    if (statement.trimmed().isEmpty())
        throw app::UsageError { file.isEmpty() ? QStringLiteral("O comando SQL da entrada padrão está vazio.")
                                               : QStringLiteral("O comando SQL de %1 está vazio.").arg(shownName) };
    return statement;
}

int runSql(const app::Invocation& invocation)
{
    const QString statement = statementOf(invocation);
    const app::HostSession session(invocation.shared, invocation.messages, false);
    runSqlCommand(session.connection().session(), app::HostSession::databaseName(), statement, invocation.out,
        invocation.messages);
    return app::kDone;
}

} // namespace

void runSqlCommand(db::Session& session, const QString& databaseName, const QString& statement,
    QTextStream& out, QTextStream& messages)
{
    db::TQuery query(session);
    query.setDatabaseName(databaseName);
    query.setText(statement);
    // The prepared statement says whether rows come back (a SELECT after a comment, VALUES,
    // PRAGMA); the engine refuses to open one that returns none, before running it.
    try {
        query.Open();
    } catch (const db::EDatabaseError& e) {
        if (e.message() != QLatin1String("Query returned no result set"))
            throw;
        query.ExecSQL();
        messages << QStringLiteral("%1 linha(s) afetada(s).").arg(query.RowsAffected()) << Qt::endl;
        return;
    }
    query.RecordCount(); // every row read before the first is printed: a failure mid-result prints none
    out << query.FieldNames().join(QLatin1Char('\t')) << '\n';
    int rows = 0;
    for (; !query.Eof(); query.Next(), ++rows) {
        QStringList values;
        for (int column = 0; column < query.FieldCount(); ++column)
            values.append(columnText(query.Fields(column)));
        out << values.join(QLatin1Char('\t')) << '\n';
    }
    out.flush();
    messages << QStringLiteral("%1 linha(s).").arg(rows) << Qt::endl;
}

namespace app {

const Command& sqlCommand()
{
    static const Command command {
        QStringLiteral("sql"),
        QStringLiteral("sql \"<comando SQL>\" | sql -f ARQUIVO | sql -"),
        QStringLiteral("Executa um comando (dialeto Oracle) e mostra as linhas; - lê da entrada padrão.\n"
                       "Runs one statement (Oracle dialect) and prints the rows; - reads standard input."),
        { { { QStringLiteral("f"), QStringLiteral("file") },
            QStringLiteral("arquivo com o comando SQL / file holding the statement"), QStringLiteral("ARQUIVO") } },
        true,
        runSql,
    };
    return command;
}

} // namespace app
