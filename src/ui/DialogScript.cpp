/*
 * Installs a responder that records every request and answers from the queued results, falling
 * back to the default, and reinstates the saved responder on destruction.
 */
#include "ui/DialogScript.h"

namespace ui {

DialogScript::DialogScript(int defaultAnswer)
    : defaultAnswer_(defaultAnswer)
{
    previous_ = Dialogs::setResponder([this](const DialogRequest& request) {
        requests_.append(request);
        return answers_.isEmpty() ? defaultAnswer_ : answers_.takeFirst();
    });
}

DialogScript::~DialogScript() { Dialogs::setResponder(std::move(previous_)); }

} // namespace ui
