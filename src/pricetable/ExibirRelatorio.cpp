/*
 * Shows a report window either modelessly, by handing it to the application, or modally after
 * comparing the server and local clocks. When the clocks disagree, a warning is shown instead of
 * the window.
 */
#include "pricetable/ExibirRelatorio.h"

#include "data/SharedRoutines.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QDateTime>

namespace reports {

namespace {
    constexpr double kClockTolerance = 0.125; // days: three hours
}

core::TDateTime localDateTime() { return core::toTDateTime(QDateTime::currentDateTime()); }

bool clocksAgree(core::TDateTime server, core::TDateTime local)
{
    // Example: server 100.0 and local 100.2 disagree, since 100.125 < 100.2. A difference of
    // exactly 0.125 still agrees.
    return !(server - kClockTolerance > local || server + kClockTolerance < local);
}

QString clockWarningText()
{
    return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

void ExibirRelatorio(ui::FormPtr<ui::Window> window, bool modal, const LocalClock& localClock)
{
    const core::TDateTime server = data::DataHoraServidor();
    const core::TDateTime local = localClock();
    if (!modal) {
        ui::Window* modeless = window.release();
        ui::Application::instance().adopt(modeless);
        modeless->show();
        return;
    }
    if (!clocksAgree(server, local)) {
        ui::Dialogs::messageDlg(clockWarningText(), ui::DialogType::Warning, { ui::DialogButton::OK });
        return;
    }
    window->showModal();
}

} // namespace reports
