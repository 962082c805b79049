/*
 * Builds each message dialog as a DialogRequest whose title and button captions come from
 * per-language tables, then hands it to the installed responder or, when none is set, shows a
 * QMessageBox. The tables are indexed by the enum values of DialogType and DialogButton and by the
 * active language of data::LanguageDispatcher::main(). The responder sits in one function-local
 * static shared by setResponder() and messageBox(). information(), warning(), error() and
 * confirm() all go through messageDlg().
 */
#include "ui/Dialogs.h"

#include "data/LanguageDispatcher.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>

namespace ui {
namespace {

    using Texts = std::array<const char*, data::LanguageDispatcher::LanguageCount>; // pt, es, en

    // Captions of the standard message dialogs, per language.
    constexpr std::array<Texts, 4> titles { {
        { "Warning", "Advertencia", "Warning" },
        { "Error", "Error", "Error" },
        { "Information", "Información", "Information" },
        { "Confirm", "Confirmar", "Confirm" },
    } };

    // One row per button: its captions per language, the modal result reported when it is clicked,
    // and the role that places it in the box.
    struct ButtonInfo {
        Texts captions;
        int result;
        QMessageBox::ButtonRole role;
    };

    // Indexed by DialogButton.
    constexpr std::array<ButtonInfo, 11> buttons { {
        { { "&Yes", "&Sí", "&Yes" }, mrYes, QMessageBox::YesRole },
        { { "&No", "&No", "&No" }, mrNo, QMessageBox::NoRole },
        { { "OK", "OK", "OK" }, mrOk, QMessageBox::AcceptRole },
        { { "Cancel", "Cancelar", "Cancel" }, mrCancel, QMessageBox::RejectRole },
        { { "&Abort", "&Abortar", "&Abort" }, mrAbort, QMessageBox::RejectRole },
        { { "&Retry", "&Reintente", "&Retry" }, mrRetry, QMessageBox::AcceptRole },
        { { "&Ignore", "&Pasar por alto", "&Ignore" }, mrIgnore, QMessageBox::AcceptRole },
        { { "&All", "&Todo", "&All" }, mrAll, QMessageBox::YesRole },
        { { "N&o to All", "N&o a todo", "N&o to All" }, mrNoToAll, QMessageBox::NoRole },
        { { "Yes to &All", "Sí &a todo", "Yes to &All" }, mrYesToAll, QMessageBox::YesRole },
        { { "&Help", "&Ayudar", "&Help" }, mrNone, QMessageBox::HelpRole },
    } };

    // Function-local static, created empty on first use; while it is empty, messageBox() shows the
    // real dialog.
    Dialogs::Responder& responder()
    {
        static Dialogs::Responder current;
        return current;
    }

    QString inLanguage(const Texts& texts)
    {
        // language() is read as 1-based: language 1 picks texts[0], language 3 picks texts[2].
        return QString::fromUtf8(texts[data::LanguageDispatcher::main().language() - 1]);
    }

    QMessageBox::Icon iconOf(DialogType type)
    {
        switch (type) {
        case DialogType::Warning:
            return QMessageBox::Warning;
        case DialogType::Error:
            return QMessageBox::Critical;
        case DialogType::Information:
            return QMessageBox::Information;
        case DialogType::Confirmation:
            return QMessageBox::Question;
        }
        // Reached only for a value outside the four enumerators.
        return QMessageBox::NoIcon;
    }

    // Adds the requested buttons in order, with their translated captions and roles, runs the box
    // modally, and maps the clicked button back to its modal result.
    int showReal(const DialogRequest& request)
    {
        QMessageBox box(iconOf(request.type), request.title, request.text);
        // Pairs each added button with its result so the clicked one can be looked up after exec()
        // returns.
        QList<std::pair<QAbstractButton*, int>> results;
        for (int i = 0; i < request.buttons.size(); ++i) {
            const ButtonInfo& info = buttons[static_cast<size_t>(request.buttons[i])];
            results.append({ box.addButton(request.buttonCaptions[i], info.role), info.result });
        }
        box.exec();
        for (const auto& [button, result] : results) {
            if (button == box.clickedButton())
                return result;
        }
        // No listed button was clicked, for example when the box was closed with Esc or from the
        // title bar.
        return mrCancel;
    }

} // namespace

int Dialogs::messageDlg(const QString& text, DialogType type, const QList<DialogButton>& buttonList)
{
    return messageBox(text, title(type), type, buttonList);
}

int Dialogs::messageBox(
    const QString& text, const QString& boxTitle, DialogType type, const QList<DialogButton>& buttonList)
{
    // Captions are left empty here and filled in the same order as buttonList just below.
    DialogRequest request { type, boxTitle, text, buttonList, {} };
    for (DialogButton button : buttonList)
        request.buttonCaptions.append(caption(button));
    // The responder is checked on every call, so installing or removing one between dialogs takes
    // effect at once.
    return responder() ? responder()(request) : showReal(request);
}

void Dialogs::information(const QString& text)
{
    messageDlg(text, DialogType::Information, { DialogButton::OK });
}

void Dialogs::warning(const QString& text) { messageDlg(text, DialogType::Warning, { DialogButton::OK }); }

void Dialogs::error(const QString& text) { messageDlg(text, DialogType::Error, { DialogButton::OK }); }

bool Dialogs::confirm(const QString& text)
{
    // Any result other than mrYes, including mrCancel from closing the box, counts as No.
    return messageDlg(text, DialogType::Confirmation, { DialogButton::Yes, DialogButton::No }) == mrYes;
}

Dialogs::Responder Dialogs::setResponder(Responder next)
{
    // std::exchange installs the new responder and returns the old one, which DialogScript keeps
    // so it can restore it later.
    return std::exchange(responder(), std::move(next));
}

// titles follows DialogType's order: Warning is 0 and Confirmation is 3.
QString Dialogs::title(DialogType type) { return inLanguage(titles[static_cast<size_t>(type)]); }

QString Dialogs::caption(DialogButton button)
{
    return inLanguage(buttons[static_cast<size_t>(button)].captions);
}

// Help reports mrNone, as set in the buttons table.
int Dialogs::modalResult(DialogButton button) { return buttons[static_cast<size_t>(button)].result; }

} // namespace ui
