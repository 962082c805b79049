#pragma once
// The module's application-wide exception handler, installed by DBSync on ui::Application:
// every exception that escapes a handler of the module's windows goes to the error dialog's
// Translate (F_Erro), which shows the database's text for it.

namespace module {

// Throws std::logic_error when the error dialog does not exist (after LibExit).
void installExceptionHandler();

} // namespace module
