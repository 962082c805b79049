#include "module/ExceptionHandler.h"

#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace module {

void installExceptionHandler()
{
    // Until the error dialog (F_Erro.Translate) joins the module, the exception's own text is
    // shown in a warning.
    ui::Application::instance().OnException
        = [](std::exception_ptr error) { ui::Dialogs::warning(ui::Application::messageOf(error)); };
}

} // namespace module
