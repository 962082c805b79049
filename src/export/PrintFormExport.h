#pragma once
// The export operations of report windows (ui::TF_Print_Form5), installed at module load as
// their ui::ExportServices: the export window, the typed workbook with its completion question
// and offer to open it, the PDF file with its overwrite question, and the automation-style
// workbook. Every file is written under a temporary name and renamed into place when complete,
// so a failed export leaves an existing file as it was. User-interface thread only.

namespace exporting {

// Installs the operations (replacing any installed before).
void installExport();

} // namespace exporting
