#pragma once
// Standard message dialogs (warning, error, information, confirmation) with the title and
// button captions of the active language of data::LanguageDispatcher::main().
//
// A responder installed with setResponder() answers instead of a real dialog: tests script
// the answers (see DialogScript) and nothing waits for a display. Results are modal results
// (ModalResult.h). User-interface thread only.

#include "ui/ModalResult.h"

#include <QList>
#include <QString>
#include <functional>

namespace ui {

enum class DialogType { Warning, Error, Information, Confirmation };

enum class DialogButton { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

struct DialogRequest {
    DialogType type;
    QString title; // in the active language
    QString text;
    QList<DialogButton> buttons;
    QStringList buttonCaptions; // in the active language, in the order of buttons
};

class Dialogs {
public:
    using Responder = std::function<int(const DialogRequest&)>;

    // Shows the dialog and returns the modal result of the button chosen (mrCancel when the
    // dialog is closed without a choice).
    static int messageDlg(const QString& text, DialogType type, const QList<DialogButton>& buttons);
    // The same with a title of the caller's own instead of the type's.
    static int messageBox(
        const QString& text, const QString& title, DialogType type, const QList<DialogButton>& buttons);

    static void information(const QString& text);
    static void warning(const QString& text);
    static void error(const QString& text);
    // Yes / No confirmation; true for Yes.
    static bool confirm(const QString& text);

    // Replaces the real dialogs; an empty responder restores them. Returns the previous one.
    static Responder setResponder(Responder responder);

    // Title and button captions of the active language.
    static QString title(DialogType type);
    static QString caption(DialogButton button);
    static int modalResult(DialogButton button);
};

} // namespace ui
