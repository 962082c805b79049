/*
 * Loads libxlsxwriter at run time with dlopen and looks up, by name, each function Workbook calls,
 * filling one XlsxWriterLibrary table. xlsxWriter keeps that table in a function-local static once
 * a load succeeds. A failure to load the library, or to find any one symbol, becomes a
 * WorkbookError that carries the loader's text.
 */
#include "export/XlsxWriterLibrary.h"

#include "export/Workbook.h"
#include "export/WorkbookMessages.h"

#include <dlfcn.h>

namespace exporting {

namespace {

    QString loaderError() { return QString::fromLocal8Bit(dlerror()); }

    template <class Function> void bind(void* library, const char* name, Function& function)
    {
        // A null result means the symbol is absent, and dlerror, read straight after, gives the
        // reason placed in the message.
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (!function)
            throw WorkbookError(
                workbookMessage(WorkbookMessage::LibraryLacks).arg(QLatin1String(name), loaderError()));
    }

    XlsxWriterLibrary load()
    {
        // RTLD_NOW resolves every symbol at once, so a missing dependency fails here rather than
        // inside a later call. The handle is never closed, which keeps the bound pointers valid
        // for the process.
        void* library = dlopen(TP_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            throw WorkbookError(workbookMessage(WorkbookMessage::LibraryNotLoaded).arg(loaderError()));
        XlsxWriterLibrary functions {};
        bind(library, "workbook_new_opt", functions.workbook_new_opt);
        bind(library, "lxw_workbook_free", functions.lxw_workbook_free);
        bind(library, "workbook_add_worksheet", functions.workbook_add_worksheet);
        bind(library, "workbook_add_format", functions.workbook_add_format);
        bind(library, "workbook_close", functions.workbook_close);
        bind(library, "worksheet_write_string", functions.worksheet_write_string);
        bind(library, "worksheet_write_number", functions.worksheet_write_number);
        bind(library, "worksheet_set_column", functions.worksheet_set_column);
        bind(library, "format_set_num_format", functions.format_set_num_format);
        bind(library, "lxw_strerror", functions.lxw_strerror);
        return functions;
    }

} // namespace

const XlsxWriterLibrary& xlsxWriter()
{
    // When load throws, the static stays uninitialised, so the next call runs load again.
    static const XlsxWriterLibrary library = load();
    return library;
}

} // namespace exporting
