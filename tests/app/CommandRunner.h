#pragma once
// Runs a command (tabela-preco unless told otherwise) as a child process for the command's tests
// and collects its exit code and what it printed. The options say what the child gets: variables
// set or removed (passwords, settings, display), standard input, a working folder, and a shell
// that turns escapes into bytes, for file names no QString can hold.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct CommandResult {
    int exitCode = -1; // -1 also when the child crashed or did not finish
    QString out;
    QString err;
};

struct RunOptions {
    QString program; // empty: this build's tabela-preco
    // A command the program runs through, with its arguments ("setpriv", "--reuid=65534", ...).
    QStringList prefix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QByteArray input; // written to standard input, which is then closed
    QString workingFolder; // empty: the test's own
    // Each argument goes through printf '%b' in sh: "n\\0377.pdf" reaches the child as the bytes
    // 'n', 0xFF, ".pdf".
    bool argumentsAsBytes = false;
    int timeoutMs = 120000;

    RunOptions& set(const QString& name, const QString& value)
    {
        environment.insert(name, value);
        return *this;
    }
    RunOptions& unset(const QString& name)
    {
        environment.remove(name);
        return *this;
    }
    RunOptions& through(const QStringList& command)
    {
        prefix = command;
        return *this;
    }
};

// The command run in `folder`, its arguments as bytes, with no display to open; `options` add to
// that (a temporary folder, a command to run it through).
CommandResult runInFolder(const QString& folder, const QStringList& arguments, RunOptions options = {});

// Every name in `folder`, hidden ones included: what a run left behind.
QStringList entries(const QString& folder);

// Whether every user may reach and run `path`: each folder on the way searchable and the file
// executable by others (a run as nobody needs it; a build in a private folder does not give it).
bool runnableByEveryone(const QString& path);

// The tabela-preco of this build.
const char* hostFile();

CommandResult runCommand(const QStringList& arguments, const RunOptions& options = {});
