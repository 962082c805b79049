#pragma once
// The module's application-wide exception handler, installed by DBSync on ui::Application:
// every exception that escapes a handler of the module's windows is shown to the user.

namespace module {

void installExceptionHandler();

} // namespace module
