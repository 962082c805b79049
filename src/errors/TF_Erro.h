#pragma once
// TF_Erro: the module's error dialog and its exception event. Translate receives every
// exception that escapes a handler of the module's windows (ui::Application's exception
// event). An accounting failure (the marker "CTB_ONLINE" in its message) has the database
// record and list its inconsistencies (AccountingFailure.h); any other failure is turned into
// the user's text by korva.pkg_erro.mensagem_erro and shown in this borderless modal dialog,
// whose context menu copies the shown and the raw message to the clipboard.
//
// One instance lives from module load to release (F_Erro) and is reused for every exception;
// it builds its controls when it first shows a message.
// A failure of Translate itself (the translation query, the accounting blocks) leaves it and
// replaces the exception being handled. User-interface thread only.

#include "ui/Application.h"
#include "ui/Window.h"

#include <QString>
#include <exception>

class QLabel;

namespace ui {
class Memo;
class MenuItem;
class PopupMenu;
class SpeedButton;
} // namespace ui

namespace errors {

class TF_Erro : public ui::Window {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // Components, by their names.
    QLabel* Image1 = nullptr; // the frame, covering the whole dialog
    ui::SpeedButton* SpeedButton1 = nullptr; // "&OK"
    QLabel* Image2 = nullptr; // the message icon
    ui::Memo* Memo1 = nullptr; // the text shown to the user
    ui::PopupMenu* PopupMenu1 = nullptr; // context menu of Memo1
    ui::MenuItem* Copiarinformaestcnicas1 = nullptr;
    ui::MenuItem* Fechar1 = nullptr; // shortcut Enter

    // The exception event: see the class comment. Returns when the dialog closes, or at once
    // for an accounting failure.
    void Translate(QObject* Sender, std::exception_ptr E);
    // Translate bound to this instance, for ui::Application::OnException.
    ui::Application::ExceptionEvent exceptionEvent();

    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The raw message of the last exception the dialog translated ("" before any).
    const QString& mensagemTecnica() const { return sMensagemTecnica; }

protected:
    void buildControls() override;

private:
    void showTranslation(const QString& message);

    QString sMensagemTecnica;
};

// The module-wide error dialog; nullptr before load and after release.
extern TF_Erro* F_Erro;

} // namespace errors
