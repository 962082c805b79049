/*
 * Plays the host of the report module or runs one statement, returning the process exit code.
 * runHost checks for a display, loads the module, opens the database, writes the hand-over rows
 * and then calls the module's exports in order: DBSync with the open handle, then
 * Ex_F_RTabelaPreco. runSql opens the same database and passes its session to runSqlCommand. Both
 * use openDatabase, which owns the engine handle through HostHandle so every exit path closes it.
 * Both turn any std::exception into a message and exit code 1.
 */
#include "HostRun.h"

#include "DemoLocation.h"
#include "HandOverRows.h"
#include "ModuleLibrary.h"
#include "SqlCommand.h"
#include "engine/DbHandle.h"
#include "engine/HostApi.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "hostdb/StoredCode.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

namespace {

// Exit code for any exception caught by runHost or runSql.
constexpr int kFailure = 1;
// Returned by runHost before anything is loaded or opened.
constexpr int kNoDisplay = 3;

// Deleter that lets HostHandle close the engine handle when it leaves scope, also when a later
// step throws.
struct HandleCloser {
    void operator()(void* handle) const { tpdb_close_database(handle); }
};
using HostHandle = std::unique_ptr<void, HandleCloser>;

// Opens the database of the options as a host does, creating the demo database on first use.
HostHandle openDatabase(const HostOptions& options, QTextStream& messages)
{
    // An empty database option means the default directory; runHost repeats this rule so the
    // hand-over rows name the same folder that was opened.
    const QString directory = options.database.isEmpty() ? defaultDatabaseDirectory() : options.database;
    ensureDatabase(directory, messages);
    hostdb::registerStoredCode();
    // Newline-separated KEY=VALUE lines; for example, directory "data" and user "U" give "SERVER
    // NAME=<absolute path of data>\nUSER NAME=U".
    const QByteArray params = QStringLiteral("SERVER NAME=%1\nUSER NAME=%2")
                                  .arg(QDir(directory).absolutePath(), options.user)
                                  .toUtf8();
    // A null handle is reported with the engine's last error text.
    HostHandle handle(tpdb_open_database(params.constData()));
    if (!handle)
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                                     .arg(directory, QString::fromUtf8(tpdb_last_error()))
                                     .toStdString());
    return handle;
}

} // namespace

bool hasDisplay()
{
    // A variable that is set but empty counts as unset.
    return !qEnvironmentVariable("QT_QPA_PLATFORM").isEmpty() || !qEnvironmentVariable("DISPLAY").isEmpty()
        || !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
}

int runHost(const HostOptions& options, QTextStream& messages)
{
    if (!hasDisplay()) {
        messages
            << "Nenhuma tela gráfica disponível (DISPLAY e WAYLAND_DISPLAY não definidos): a janela da "
               "Tabela de Preço precisa de uma. Use QT_QPA_PLATFORM=offscreen para rodar sem tela.\n"
               "No graphical display available (DISPLAY and WAYLAND_DISPLAY are not set): the price-table "
               "window needs one."
            << Qt::endl;
        return kNoDisplay;
    }
    try {
        // The module first: a module that cannot be loaded leaves no hand-over rows behind.
        ModuleLibrary module(
            options.moduleFile.isEmpty() ? ModuleLibrary::defaultFile() : options.moduleFile);
        // Declared after `module` and before `handle`, so on any exit the database handle closes
        // first, then LibExit runs, then the module's destructor unloads the library.
        struct Release {
            ModuleLibrary& module;
            ~Release() { module.LibExit(); }
        } release { module };

        const HostHandle handle = openDatabase(options, messages);
        const HandOver handOver {
            QDir(options.database.isEmpty() ? defaultDatabaseDirectory() : options.database).absolutePath(),
            options.user, options.company, options.language
        };
        // The rows are written before DBSync, so they are already in the database when the module
        // receives the handle.
        writeHandOverRows(*db::DbHandle::fromHost(handle.get()), handOver);
        messages << "Parâmetros entregues ao módulo:" << Qt::endl;
        for (const QString& line : handOverLines(handOver))
            messages << "  " << line << Qt::endl;

        module.DBSync(nullptr, handle.get(), nullptr);
        // The second argument is 0 for modeless and 1 otherwise; in the modeless case the event
        // loop below keeps the window alive.
        module.Ex_F_RTabelaPreco(nullptr, options.modeless ? 0 : 1);
        if (options.modeless)
            QCoreApplication::exec(); // until the last window closes
        return 0;
    } catch (const std::exception& e) {
        messages << QString::fromUtf8(e.what()) << Qt::endl;
        return kFailure;
    }
}

int runSql(const HostOptions& options, QTextStream& out, QTextStream& messages)
{
    try {
        const HostHandle handle = openDatabase(options, messages);
        db::DbHandle* connection = db::DbHandle::fromHost(handle.get());
        // Declared after `handle`, so the named TDatabase is destroyed before the handle is
        // closed.
        db::TDatabase database(connection->session());
        database.setDatabaseName(QStringLiteral("HostConnection"));
        database.setHandle(connection);
        runSqlCommand(connection->session(), options.statement, out, messages);
        return 0;
    } catch (const std::exception& e) {
        messages << QString::fromUtf8(e.what()) << Qt::endl;
        return kFailure;
    }
}
