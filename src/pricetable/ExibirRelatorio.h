#pragma once
// Showing a report window the way the module's export asks: modelessly, or modally after a
// check that the database server's clock and the local clock are no more than three hours
// (0.125 day) apart. Report windows (TF_RTabelaPreco) hand themselves to ExibirRelatorio.
//
// Ownership: ExibirRelatorio takes the window. Modelessly it goes to the application object
// (ui::Application), which keeps it until release; modally it is released before the call
// returns, after the modal run or after the clock warning. User-interface thread only.

#include "core/DateTime.h"
#include "ui/Window.h"

#include <functional>

namespace reports {

using LocalClock = std::function<core::TDateTime()>;

// The local computer's current date and time.
core::TDateTime localDateTime();

// True when the clocks differ by at most 0.125 day in either direction.
bool clocksAgree(core::TDateTime server, core::TDateTime local);

// The warning shown instead of a modal window when the clocks disagree.
QString clockWarningText();

// Reads the server clock (data::DataHoraServidor) and the local one, then either shows
// `window` modelessly and returns, or, when `modal`, shows it modally and waits, unless the
// clocks disagree: then the warning is shown instead. A database error reading the server
// clock reaches the caller; the window is released.
void ExibirRelatorio(
    ui::FormPtr<ui::Window> window, bool modal, const LocalClock& localClock = localDateTime);

} // namespace reports
