#include "errors/AccountingFailure.h"

#include "engine/TQuery.h"
#include "errors/SecretMask.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QtDebug>
#include <exception>

namespace errors {
namespace {

    // Runs an anonymous block on "Data_Base", its parts joined into one line as written.
    void runBlock(const QStringList& parts)
    {
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.clearSQL();
        query.addSQL(parts.join(QString()));
        query.ExecSQL();
    }

    void recordInconsistencies()
    {
        runBlock({ QStringLiteral("BEGIN"),
            QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
            QStringLiteral("END;") });
    }

    void clearInconsistencies()
    {
        runBlock({ QStringLiteral("BEGIN"),
            QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
            QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;") });
    }

    // Destroys the window once the pending events have been processed, not at once.
    void releaseLater(ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia> window)
    {
        if (!window)
            return;
        QPointer<TF_ProcessarContabilizacaoInconsistencia> pending(window.release());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pending] {
                if (pending)
                    ui::FormDeleter {}(pending.data());
            },
            Qt::QueuedConnection);
    }

    // Creates the window into the module-wide reference, lists the recorded rows and shows
    // them when there are any.
    void listInconsistencies(ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia>& window)
    {
        window = ui::Window::create<TF_ProcessarContabilizacaoInconsistencia>();
        F_ProcessarContabilizacaoInconsistencia = window.get();
        window->reopenList();
        if (!window->Q_Inconsistencia.IsEmpty())
            window->showModal();
    }

} // namespace

bool isAccountingFailure(const QString& message)
{
    return message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive);
}

void handleAccountingFailure()
{
    recordInconsistencies();

    // A nested call (from a handler of the window shown below) points the module-wide
    // reference at its own window; each call releases only the window it created.
    TF_ProcessarContabilizacaoInconsistencia* const outer = F_ProcessarContabilizacaoInconsistencia;
    ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia> window;
    std::exception_ptr failure;
    try {
        listInconsistencies(window);
    } catch (...) {
        failure = std::current_exception();
    }

    F_ProcessarContabilizacaoInconsistencia = outer;
    releaseLater(std::move(window));
    try {
        clearInconsistencies();
    } catch (...) {
        if (!failure)
            throw;
        // The window's failure leaves; this one is only logged.
        qWarning().noquote() << "The accounting inconsistencies could not be cleared:"
                             << maskSecrets(ui::Application::messageOf(std::current_exception()));
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace errors
