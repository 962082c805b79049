#pragma once
// The command line of tabela-preco: options, the `sql` command, and the help text in
// Portuguese and English.

#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    enum class Command { Run, Sql, Help };
    Command command = Command::Run;
    QString database; // database directory; empty: the demo database in the user's data folder
    int language = 1; // 1 Portuguese, 2 Spanish, 3 English
    QString user = QStringLiteral("KORVA");
    int company = 1;
    bool modeless = false;
    QString moduleFile; // empty: next to the executable, else the build tree's
    QString statement; // for Command::Sql
};

// Parses the arguments after the program name. Returns the options, or the message saying
// what is wrong in `error`.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error);

QString helpText();
