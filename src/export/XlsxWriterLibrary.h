#pragma once
// The functions of libxlsxwriter that Workbook calls, bound when the first workbook is made
// rather than when the module loads: the library brings OpenSSL's libcrypto with it, and
// loading the two was the largest share of a module load, paid by every session that never
// writes a workbook. Loaded once per process and kept. User-interface thread only.

#include <xlsxwriter.h>

namespace exporting {

struct XlsxWriterLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The library, loaded on the first call; throws WorkbookError when it or one of its functions
// cannot be found (a later call tries again).
const XlsxWriterLibrary& xlsxWriter();

} // namespace exporting
