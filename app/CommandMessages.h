#pragma once
// The lines tabela-preco writes for people by itself (not the database's texts), in the message
// language (core/MessageLanguage.h) that -l/--language selects. Each is a template whose %1, %2,
// %3 the caller fills. Messages about the command line that come before the language is read
// are Portuguese: the language is not known yet.

#include <QString>

namespace app {

enum class CommandMessage {
    WrittenToFile, // %1: the file, %2: what it holds (PageCount or ItemCount)
    WrittenToStandardOutput, // %1: what it holds
    OnePage,
    PageCount, // %1: pages, more than one
    OneItem,
    ItemCount, // %1: price items, more than one
    NoProductMatches,
    OutputMissing, // no -o
    GroupNeedsFamily,
    InvalidDate, // %1: the text given to --data
    WarehouseNeedsStock,
    InvalidNumber, // %1: the option, %2: the text, %3 and %4: the smallest and largest number
    InvalidChoice, // %1: the option, %2: the text, %3: the values it takes (joined by ChoiceOr)
    ChoiceOr, // between two values a choice takes
    SeeHelp, // %1: the help command line
    NoDisplayPdf,
    OutputClosed,
    CannotOpenDatabase, // %1: the folder or "ODBC", %2: the database's text
    UserInactive, // %1: the user
    NoHomeFolder,
    DatabaseExists, // %1: the folder (demo items asked for an existing database)
    DatabaseFolderUnreadable, // %1: the folder, %2: the reason
    DatabaseFolderDanglingLink, // %1: the folder
    DatabaseFolderEmpty, // %1: the folder
    DatabaseFolderMissing, // %1: the folder
    CannotCreateFolder, // %1: the folder, %2: the reason
    CannotOpenFolder, // %1: the folder, %2: the reason
    DemoCreated, // %1: the folder, %2: companies, %3: price items
    DemoCreating, // %1: the folder, %2: price items
    DemoLeftBuildRemoved, // %1: the folder removed
    DemoWorkFolderFailed, // %1: the folder, %2: the reason
    DemoPlacingFailed, // %1: the folder, %2: the reason
    DemoLockFileFailed, // %1: the folder, %2: the reason
    DemoLockFailed, // %1: the folder, %2: the reason
    DemoWaiting, // %1: the folder
    LockWaitsUnbounded, // %1: the ODBC driver, %2: the statement limit in seconds
};

QString commandMessage(CommandMessage message);
// `count` things: `one` for 1, else `many` filled with the count.
QString counted(int count, CommandMessage one, CommandMessage many);

} // namespace app
