/*
 * Parses the command line against a table of commands and runs the chosen one. commandIn scans the
 * raw arguments for a command word that is not an option's value. parseFor then builds a
 * QCommandLineParser from the shared options plus that command's own, checks the shared options
 * and returns an Invocation that keeps the parser for later isSet/value lookups. parseCommandLine
 * first hides arguments that begin with "--" and a blank from the parser, and restores them among
 * the positionals afterwards. runCommandLine prints help or runs the command, and turns UsageError
 * into exit 2 and any other std::exception into exit 1.
 */
#include "CommandLine.h"

#include "CommandMessages.h"
#include "OdbcLogin.h"
#include "core/FileName.h"

#include <QHash>
#include <QRegularExpression>

namespace app {

namespace {

    // Passed to the parser as the first argument, and written at the start of every usage and help
    // line.
    const QString kProgram = QStringLiteral("tabela-preco");

    const QList<Option>& sharedOptions()
    {
        // A function-local static, so commandIn and parseFor can keep its address in their option
        // lists. The company option has three names, so -c, --company and --empresa all set it.
        static const QList<Option> options {
            { { QStringLiteral("d"), QStringLiteral("database") },
                QStringLiteral("pasta do banco embutido / embedded database folder"), QStringLiteral("DIR") },
            { { QStringLiteral("demo") },
                QStringLiteral("cria o banco de demonstração na pasta, se não existir ou estiver vazia / "
                               "creates the demo database in the folder when missing or empty") },
            { { QStringLiteral("odbc") },
                QStringLiteral("fonte de dados ODBC (DSN ou cadeia de conexão) em vez do banco embutido / "
                               "ODBC data source (DSN or connection string) instead of the embedded database"),
                QStringLiteral("DSN") },
            { { QStringLiteral("u"), QStringLiteral("user") },
                QStringLiteral("usuário da sessão (KORVA) / session user (KORVA)"), QStringLiteral("NOME") },
            { { QStringLiteral("itens") },
                QStringLiteral("itens de preço do banco de demonstração criado agora (600) / "
                               "price items of demo data created now (600)"),
                QStringLiteral("N") },
            { { QStringLiteral("c"), QStringLiteral("company"), QStringLiteral("empresa") },
                QStringLiteral("empresa padrão (1) / default company (1)"), QStringLiteral("N") },
            { { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("esta ajuda / this help") },
        };
        return options;
    }

    QString spelled(const QString& name)
    {
        // One letter gets one dash, anything longer two: "d" gives "-d", "database" gives
        // "--database".
        return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }

    std::shared_ptr<QCommandLineParser> parserFor(const QList<const QList<Option>*>& optionLists)
    {
        auto parser = std::make_shared<QCommandLineParser>();
        // In this mode a single-dash word is read as several one-letter options, so "-vd" means -v
        // -d. commandIn's own scan repeats this rule.
        parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
        for (const QList<Option>* options : optionLists)
            for (const Option& option : *options)
                parser->addOption(QCommandLineOption(option.names, option.help, option.valueName));
        // Shared because the Invocation built from it keeps the parser alive after parseFor
        // returns.
        return parser;
    }

    // The parser's complaint in our words: unknown options, a value missing or one too many.
    QString parserError(const QCommandLineParser& parser)
    {
        // Unknown names come first; several are joined, e.g. "Opções desconhecidas: --foo, -x."
        if (!parser.unknownOptionNames().isEmpty()) {
            QStringList names;
            for (const QString& name : parser.unknownOptionNames())
                names << spelled(name);
            return (names.size() == 1 ? QStringLiteral("Opção desconhecida: %1.")
                                      : QStringLiteral("Opções desconhecidas: %1."))
                .arg(names.join(QStringLiteral(", ")));
        }
        // These patterns match the parser's English error text. Text that neither pattern matches
        // is returned unchanged at the end.
        static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
        static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
        const QString text = parser.errorText();
        if (const auto match = missing.match(text); match.hasMatch())
            return QStringLiteral("Falta o valor depois de %1.").arg(match.captured(1));
        if (const auto match = unexpected.match(text); match.hasMatch())
            return QStringLiteral("A opção %1 não recebe valor.").arg(match.captured(1));
        return text;
    }

    void parseOrThrow(QCommandLineParser& parser, const QStringList& arguments)
    {
        // parse() expects the program name first, so kProgram is prepended. Unlike process(), it
        // neither prints help nor exits.
        if (!parser.parse(QStringList { kProgram } + arguments))
            throw UsageError { parserError(parser) };
    }

    // Every option that takes a value is given at most once: the second of `-o a -o b` would
    // otherwise win without a word.
    void refuseRepeatedValues(const QCommandLineParser& parser, const QList<const QList<Option>*>& optionLists)
    {
        for (const QList<Option>* options : optionLists)
            for (const Option& option : *options) {
                // Flags are skipped because only options with a value can carry two different
                // values.
                if (option.valueName.isEmpty())
                    continue;
                // The lookup uses the first name and the message the last. "-c 2 -c 3" reports
                // "--empresa" given 2 times ('2', '3').
                const QStringList values = parser.values(option.names.first());
                if (values.size() > 1)
                    throw UsageError { QStringLiteral("A opção %1 foi dada %2 vezes ('%3'): informe-a uma vez só.")
                                           .arg(spelled(option.names.last()))
                                           .arg(values.size())
                                           .arg(values.join(QStringLiteral("', '"))) };
            }
    }

    // The command named in `arguments`: the first argument that is a command's word and not
    // the value of an option (`-d pdf` names a folder called pdf). The table's command without
    // a word when none is named.
    const Command& commandIn(const QList<Command>& table, const QStringList& arguments)
    {
        // Every command's options are collected, because the command is not known until its word
        // is found.
        QList<const QList<Option>*> optionLists { &sharedOptions() };
        for (const Command& command : table)
            optionLists << &command.options;
        QHash<QString, bool> takesValue;
        for (const QList<Option>* options : optionLists)
            for (const Option& option : *options)
                for (const QString& name : option.names) {
                    // Two commands may share an option name only when both give it a value or
                    // neither does: the word is found before the command is known.
                    Q_ASSERT(!takesValue.contains(name) || takesValue.value(name) == !option.valueName.isEmpty());
                    // The assert only fires in debug builds; otherwise the last option's answer
                    // for a shared name wins.
                    takesValue.insert(name, !option.valueName.isEmpty());
                }
        // If several commands have an empty name, the last one is kept.
        const Command* withoutWord = nullptr;
        for (const Command& command : table)
            if (command.name.isEmpty())
                withoutWord = &command;
        Q_ASSERT(withoutWord);
        // Example with a "pdf" command: for ["-d", "pdf", "x"], d takes a value and is the last
        // letter, so "pdf" is skipped as its value. "x" then matches no word and the wordless
        // command is returned.
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments[i];
            // Nothing after "--" can choose a command.
            if (argument == QLatin1String("--"))
                break; // what follows is text
            if (argument.startsWith(QLatin1String("--"))) {
                // "--database=DIR" carries its own value, while "--database DIR" skips DIR.
                // Unknown long names count as flags, because value() returns false for a missing
                // key.
                if (!argument.contains(QLatin1Char('=')) && takesValue.value(argument.mid(2)))
                    ++i;
            } else if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
                // Compacted short options (-vd DIR): a letter that takes a value takes the rest,
                // or the next argument when it is the last letter.
                for (qsizetype k = 1; k < argument.size(); ++k)
                    if (takesValue.value(argument.mid(k, 1))) {
                        // For "-vd DIR", d is the last letter, so DIR is skipped. For "-dDIR" the
                        // value is the rest of the word and nothing is skipped.
                        if (k + 1 == argument.size())
                            ++i;
                        break;
                    }
            } else {
                // A lone "-" also lands here and is compared with the command words.
                for (const Command& command : table)
                    if (!command.name.isEmpty() && command.name == argument)
                        return command;
            }
        }
        return *withoutWord;
    }

    // One option per entry: names and value at the left, the Portuguese help beside them and
    // the English one (after " / ") on the next line.
    QString optionLines(const QList<Option>& options)
    {
        // Help text starts at this column: the left part is padded to column - 1 and then one
        // blank is added.
        constexpr int column = 31;
        QString text;
        for (const Option& option : options) {
            QStringList names;
            for (const QString& name : option.names)
                names << spelled(name);
            // Options whose first name is one letter get two blanks, long-only ones six, so every
            // long name starts at the same place after "-x, ".
            QString left = (option.names.first().size() == 1 ? QStringLiteral("  ") : QStringLiteral("      "))
                + names.join(QStringLiteral(", "));
            if (!option.valueName.isEmpty())
                left += QStringLiteral(" <%1>").arg(option.valueName);
            // A help that runs over lines keeps to its column.
            const QString indent = QLatin1Char('\n') + QString(column, QLatin1Char(' '));
            // Newlines are turned into the column indent first, then the text is split at " / ".
            // Each language thus keeps to the column, and leftJustified never truncates a left
            // part that is too long. "  -c, --company, --empresa <N>" is exactly 30 characters.
            const QStringList help
                = QString(option.help).replace(QLatin1Char('\n'), indent).split(QStringLiteral(" / "));
            // The Portuguese half goes beside the names, and every part after " / " goes on its
            // own indented line.
            text += left.leftJustified(column - 1) + QLatin1Char(' ') + help.first() + QLatin1Char('\n');
            for (const QString& more : help.mid(1))
                text += indent.mid(1) + more + QLatin1Char('\n');
        }
        return text;
    }

    QString commandHelp(const Command& command)
    {
        // trimmed() drops the trailing blank and newline when usage is empty, and the newline is
        // then added back.
        QString text = QStringLiteral("%1 %2\n").arg(kProgram, command.usage).trimmed() + QLatin1Char('\n');
        for (const QString& line : command.summary.split(QLatin1Char('\n')))
            text += QStringLiteral("    ") + line + QLatin1Char('\n');
        if (!command.options.isEmpty())
            text += optionLines(command.options);
        return text;
    }

} // namespace

// command, out and messages are stored as references, so the table and the streams must outlive
// the Invocation.
Invocation::Invocation(const Command& command, SharedOptions shared, QStringList positional,
    std::shared_ptr<QCommandLineParser> parser, QTextStream& out, QTextStream& messages)
    : command(command)
    , shared(std::move(shared))
    , positional(std::move(positional))
    , out(out)
    , messages(messages)
    , parser_(std::move(parser))
{
}

bool Invocation::isSet(const QString& option) const { return parser_->isSet(option); }

// Empty when the option is not given. Outside the help path, refuseRepeatedValues has already
// ensured there is at most one value.
QString Invocation::value(const QString& option) const { return parser_->value(option); }

qint64 Invocation::code(const QString& option, qint64 fallback, qint64 minimum, qint64 maximum) const
{
    // The fallback is returned as given, without the range check.
    return isSet(option) ? parseCode(option, value(option), minimum, maximum) : fallback;
}

int Invocation::choice(const QString& option, const QStringList& values) const
{
    if (!isSet(option))
        return 0;
    // The given value is trimmed and lower-cased, so `values` must be lower case: " PDF " matches
    // "pdf". An option that is not given also yields 0, the same as the first entry.
    const int index = int(values.indexOf(value(option).trimmed().toLower()));
    if (index < 0)
        throw UsageError { commandMessage(CommandMessage::InvalidChoice)
                               .arg(option, value(option),
                                   values.join(commandMessage(CommandMessage::ChoiceOr))) };
    return index;
}

qint64 parseCode(const QString& option, const QString& text, qint64 minimum, qint64 maximum)
{
    const QString digits = text.trimmed();
    // Only a digit or a minus sign may start the text, so "+5" is refused. toLongLong then rejects
    // text like "12a" or numbers beyond qint64.
    bool ok = !digits.isEmpty() && (digits[0].isDigit() || digits[0] == QLatin1Char('-'));
    const qint64 value = ok ? digits.toLongLong(&ok) : 0;
    // The message shows the text as given, untrimmed. " 0 " with minimum 1 reports "' 0 '" and the
    // range 1 to kMaxCode.
    if (!ok || value < minimum || value > maximum)
        throw UsageError { commandMessage(CommandMessage::InvalidNumber)
                               .arg(option, text, QString::number(minimum), QString::number(maximum)) };
    return value;
}

namespace {

    // The invocation of `chosen`, with its own options and the shared ones only (another
    // command's are refused); `texts` maps the stand-ins in `arguments` back to their text.
    Invocation parseFor(const Command& chosen, const QStringList& arguments, const QHash<QString, QString>& texts,
        QTextStream& out, QTextStream& messages)
    {
        // Only the shared and the chosen command's options are known here, so another command's
        // option is reported as unknown.
        const QList<const QList<Option>*> options { &sharedOptions(), &chosen.options };
        const auto parser = parserFor(options);
        parseOrThrow(*parser, arguments);
        QStringList positional = parser->positionalArguments();
        // The parser's positionals exclude option values, so the first occurrence of the word is
        // the one commandIn matched.
        if (!chosen.name.isEmpty())
            positional.removeOne(chosen.name);
        // Each hidden argument is put back from `texts`; any other argument maps to itself.
        for (QString& argument : positional)
            argument = texts.value(argument, argument);

        SharedOptions shared;
        // --help returns before every check below, with default shared options, so help still
        // prints next to otherwise bad options. Parse errors above still throw.
        if (parser->isSet(QStringLiteral("help")))
            return Invocation(chosen, shared, positional, parser, out, messages);
        refuseRepeatedValues(*parser, options);
        if (!chosen.takesArguments && !positional.isEmpty())
            throw UsageError { QStringLiteral("Argumento inesperado: %1").arg(positional.first()) };
        if (parser->isSet(QStringLiteral("database"))) {
            shared.database = parser->value(QStringLiteral("database"));
            if (shared.database.trimmed().isEmpty())
                throw UsageError { QStringLiteral("A opção --database precisa de uma pasta; '%1' não é uma.")
                                       .arg(core::shownFileName(shared.database)) };
        }
        shared.demo = parser->isSet(QStringLiteral("demo"));
        if (parser->isSet(QStringLiteral("odbc"))) {
            shared.odbc = parser->value(QStringLiteral("odbc")).trimmed();
            if (shared.odbc.isEmpty())
                throw UsageError { QStringLiteral("A opção --odbc precisa de uma fonte de dados (DSN=... ou o nome).") };
            // This relies on --database and --demo being read above; only --itens is checked
            // straight from the parser.
            if (!shared.database.isEmpty() || shared.demo || parser->isSet(QStringLiteral("itens")))
                throw UsageError {
                    QStringLiteral("--odbc não combina com --database, --demo nem --itens: escolha um banco.")
                };
        }
        // "--demo --itens 50" gives demoItems 50; "-d DIR --itens 50" without --demo is refused.
        // The minimum is 1.
        if (parser->isSet(QStringLiteral("itens"))) {
            // Demo data is made by --demo, or on first use of the default folder.
            if (!shared.demo && !shared.database.isEmpty())
                throw UsageError { QStringLiteral("--itens só vale com --demo (ou sem --database).") };
            // The result is at most kMaxCode, so it fits in an int.
            shared.demoItems = int(parseCode(QStringLiteral("itens"), parser->value(QStringLiteral("itens")), 1));
        }
        shared.userGiven = parser->isSet(QStringLiteral("user"));
        if (shared.userGiven) {
            // " ana " becomes "ANA"; a blank value is refused below.
            shared.user = parser->value(QStringLiteral("user")).trimmed().toUpper();
            if (shared.user.isEmpty())
                throw UsageError { QStringLiteral("O usuário não pode ser vazio (--user).") };
        }
        // "empresa" is one name of the -c/--company option, so any of its three spellings is read
        // here.
        if (parser->isSet(QStringLiteral("empresa")))
            shared.company = int(parseCode(QStringLiteral("empresa"), parser->value(QStringLiteral("empresa")), 1));
        return Invocation(chosen, shared, positional, parser, out, messages);
    }

} // namespace

Invocation parseCommandLine(
    const QList<Command>& table, const QStringList& givenArguments, QTextStream& out, QTextStream& messages)
{
    // An argument that starts with "--" and a blank is text (an SQL comment), never an option:
    // the parser sees a stand-in for it, put back among the positional arguments at the end.
    QStringList arguments = givenArguments;
    // Maps each replacement token back to the original argument.
    QHash<QString, QString> texts;
    for (QString& argument : arguments)
        if (argument.size() > 2 && argument.startsWith(QLatin1String("--")) && argument[2].isSpace()) {
            // "-- nota" becomes QChar(1) followed by "0", the next one "1", and so on. The token
            // does not start with a dash, so the parser and commandIn treat it as positional.
            const QString standIn = QChar(1) + QString::number(texts.size());
            texts.insert(standIn, argument);
            argument = standIn;
        }

    // The command is chosen before full parsing, so a usage error can point to that command's
    // help.
    const Command& chosen = commandIn(table, arguments);
    try {
        return parseFor(chosen, arguments, texts, out, messages);
    } catch (UsageError& e) {
        // An error that already names a command keeps it.
        if (e.command.isEmpty())
            e.command = chosen.name;
        throw;
    }
}

// `only` is matched by name. runCommandLine passes null for the wordless command, which prints the
// full help.
QString helpText(const QList<Command>& table, const Command* only)
{
    QString text = QStringLiteral("Uso / Usage:\n");
    for (const Command& command : table)
        if (!only || command.name == only->name)
            text += commandHelp(command) + QLatin1Char('\n');
    // The shared options are always listed; the closing notes and exit codes only in the full
    // help.
    text += QStringLiteral("Opções de todos os comandos / options of every command:\n") + optionLines(sharedOptions());
    if (!only)
        text += QStringLiteral(
            "\n"
            "Sem --database usa o banco de demonstração da pasta de dados do usuário\n"
            "(~/.local/share/tabelapreco/demo), criado na primeira execução; outra pasta precisa\n"
            "existir e conter um banco, ou receber --demo.\n"
            "Without --database the demo database in the user's data folder is used, created on the\n"
            "first run; another folder must exist and hold a database, or be given --demo.\n"
            "Com --odbc a sessão abre pela fonte de dados ODBC, com --user como login; a senha vem\n"
            "de TABELAPRECO_DB_PASSWORD ou é pedida no terminal sem eco, nunca da linha de comando.\n"
            "With --odbc the session opens through the ODBC data source, --user being the login; the\n"
            "password comes from TABELAPRECO_DB_PASSWORD or is asked on the terminal without echo,\n"
            "never from the command line.\n"
            "Saída / exit: 0 feito / done, 1 erro / error, 2 argumentos inválidos / bad arguments,\n"
            "3 sem tela / no display.\n");
    return text;
}

int runCommandLine(
    const QList<Command>& table, const QStringList& arguments, QTextStream& out, QTextStream& messages)
{
    // Set once parsing succeeds, so a UsageError thrown by run() still names the command's help.
    const Command* command = nullptr;
    QString odbcSource; // named by every failure of an ODBC session
    try {
        const Invocation invocation = parseCommandLine(table, arguments, out, messages);
        command = &invocation.command;
        if (!invocation.shared.odbc.isEmpty())
            odbcSource = shownOdbcSource(invocation.shared.odbc);
        // Checked after parsing, so "pdf --help" prints only that command's help.
        if (invocation.isSet(QStringLiteral("help"))) {
            out << helpText(table, command->name.isEmpty() ? nullptr : command);
            out.flush();
            return kDone;
        }
        return invocation.command.run(invocation);
    } catch (const UsageError& e) {
        // The error's own command wins, then the parsed one. For "pdf" the hint is "tabela-preco
        // pdf --help", with no word it is "tabela-preco --help".
        const QString word = !e.command.isEmpty() ? e.command : command ? command->name : QString();
        messages << e.message << Qt::endl;
        messages << commandMessage(CommandMessage::SeeHelp)
                        .arg(QStringLiteral("%1 %2--help")
                                 .arg(kProgram, word.isEmpty() ? QString() : word + QLatin1Char(' ')))
                 << Qt::endl;
        return kUsage;
    } catch (const std::exception& e) {
        // what() is read as UTF-8.
        const QString message = QString::fromUtf8(e.what());
        // The data source is added in front unless the message already names it.
        if (!odbcSource.isEmpty() && !message.contains(odbcSource))
            messages << QStringLiteral("Fonte de dados ODBC / ODBC data source '%1': ").arg(odbcSource);
        messages << message << Qt::endl;
        return kFailed;
    }
}

} // namespace app
