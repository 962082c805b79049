#pragma once
// The command line of tabela-preco: a table of commands, the options every command shares, one
// parser and one help for all of them. A command's word may stand anywhere among the options
// (`tabela-preco -d DIR pdf -o x.pdf` and `tabela-preco pdf -o x.pdf -d DIR` are the same).
//
// Adding a command
//   1. Write app/<Name>Command.cpp with a function `const app::Command& <name>Command()` that
//      returns a static app::Command: its word, a usage line, a one-line summary, its own
//      options and its run function. Declare the function in Commands.h.
//   2. Add `<name>Command(),` to the list in commandTable() (Commands.cpp), and the file to
//      tp_app_host in app/CMakeLists.txt (with the library it needs).
//   The help lists the command, its summary and options from the table; nothing else to edit.
//   Inside run(): read the shared options from Invocation::shared, your own with
//   Invocation::isSet/value/code/choice, positional arguments from Invocation::positional;
//   open the database with HostSession (HostSession.h); throw UsageError for a bad argument
//   (exit 2) and let db::EDatabaseError or std::exception out for a failure (exit 1, message
//   on standard error); return an exit code from ExitCode. A command that takes -l/--language
//   calls useLanguage() first and takes its lines from app/CommandMessages.h, so they follow it.

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>

namespace app {

// Exit codes of every command.
enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2, kNoDisplay = 3 };

// The largest code an option takes: codes are 32-bit numbers in the database and the window.
inline constexpr qint64 kMaxCode = 2147483647;

// A malformed command line: the message names the option and the value. Exit code 2.
struct UsageError {
    QString message;
    QString command = {}; // the word of the command whose help explains the fix, once known
};

// One option: names of one letter are written -x, longer ones --name. `valueName` empty: a
// flag. `help` is a line "português / English".
struct Option {
    Option(QStringList names, QString help, QString valueName = {})
        : names(std::move(names))
        , help(std::move(help))
        , valueName(std::move(valueName))
    {
    }
    QStringList names;
    QString help;
    QString valueName;
};

class Invocation;

struct Command {
    QString name; // the word on the command line; empty for the command run without a word
    QString usage; // what follows "tabela-preco" in the usage line
    QString summary; // "português / English", one or two lines
    QList<Option> options; // its own, beside the shared options
    bool takesArguments = false; // positional arguments besides the options
    std::function<int(const Invocation&)> run;
};

// The options every command takes, already checked.
struct SharedOptions {
    QString database; // empty: the default demo database in the user's data folder
    QString user = QStringLiteral("KORVA"); // upper case, never blank
    int company = 1; // DEFAULT COMPANY, > 0
    bool demo = false; // --demo: a missing or empty database folder gets demo data
    int demoItems = 0; // --itens: price items of demo data created now; 0: the generator's default
    QString odbc; // --odbc: a data source name or connection string; empty: the embedded database
    bool userGiven = false; // --user was given (through ODBC it is then the login)
};

// A parsed command line: the command chosen, the shared options and the command's own.
class Invocation {
public:
    Invocation(const Command& command, SharedOptions shared, QStringList positional,
        std::shared_ptr<QCommandLineParser> parser, QTextStream& out, QTextStream& messages);

    const Command& command;
    const SharedOptions shared;
    const QStringList positional;
    QTextStream& out; // results (standard output)
    QTextStream& messages; // messages for people (standard error)

    bool isSet(const QString& option) const;
    QString value(const QString& option) const; // the value given (at most one), or empty
    // The option's value as a whole number from `minimum` to `maximum`, or `fallback` when it
    // is not given. Throws UsageError naming the option and the value otherwise.
    qint64 code(const QString& option, qint64 fallback, qint64 minimum = 0, qint64 maximum = kMaxCode) const;
    // The index in `values` of the option's value (compared without case), 0 when not given.
    int choice(const QString& option, const QStringList& values) const;

private:
    std::shared_ptr<QCommandLineParser> parser_;
};

// The whole number in `text` (blanks around it allowed) if it lies from `minimum` to `maximum`;
// otherwise throws UsageError "Valor inválido para --`option`: '`text`' ..." (in the message language).
qint64 parseCode(const QString& option, const QString& text, qint64 minimum, qint64 maximum = kMaxCode);

// Finds the command in `arguments` (those after the program name), checks every option and
// returns the invocation. Throws UsageError.
Invocation parseCommandLine(const QList<Command>& table, const QStringList& arguments, QTextStream& out,
    QTextStream& messages);

// The help of every command in the table (`only` null), or of one command with the shared options.
QString helpText(const QList<Command>& table, const Command* only = nullptr);

// Parses `arguments`, prints the help when -h/--help is among them, else runs the command.
// Returns the exit code; usage errors and failures are written to `messages`.
int runCommandLine(const QList<Command>& table, const QStringList& arguments, QTextStream& out,
    QTextStream& messages);

} // namespace app
