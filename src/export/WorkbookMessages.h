#pragma once
// The messages of the workbook writer and of the loading of its library, in the message
// language (core/MessageLanguage.h). Each is a template whose %1, %2, %3 the caller fills.

#include <QString>

namespace exporting {

enum class WorkbookMessage {
    CannotCreate, // %1: the file
    InvalidSheetName, // %1: the name
    CannotSave, // %1: the file, %2: the library's reason
    NoSuchSheet, // %1: the sheet's index
    CellWriteFailed, // %1: what (Text, Number, Date, ColumnWidth), %2: the file, %3: the library's reason
    Text,
    Number,
    Date,
    ColumnWidth,
    LibraryLacks, // %1: the function, %2: the loader's reason
    LibraryNotLoaded, // %1: the loader's reason
    NegativeColumnCount, // %1: the count asked for
};

QString workbookMessage(WorkbookMessage message);

} // namespace exporting
