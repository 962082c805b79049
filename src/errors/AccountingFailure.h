#pragma once
// The accounting branch of the error handler. An accounting failure is an exception whose
// message carries "CTB_ONLINE" (exact case, anywhere in the text). Handling it records the
// inconsistencies behind it in KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO, lists them in
// TF_ProcessarContabilizacaoInconsistencia (shown modally only when there are rows), and then
// always resets the package and empties the table, whoever wrote its rows.
//
// Failures: a recording failure leaves at once (nothing shown, nothing cleared). A failure to
// create or show the window still runs the clean-up and then leaves; when the clean-up fails
// too, the window's failure is the one that leaves and the clean-up's is logged. A failing
// clean-up alone leaves as itself.
// User-interface thread only; a nested call (from a handler of the shown window) is safe.

#include <QString>

namespace errors {

bool isAccountingFailure(const QString& message);

void handleAccountingFailure();

} // namespace errors
