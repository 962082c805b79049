/*
 * Tests the Application error guard, the release of adopted objects, the nesting of CursorGuard's
 * override cursor, and dialog captions per language. DialogScript records each dialog request and
 * supplies scripted answers. The fixture works on the shared Application instance, so TearDown
 * clears OnException and sets the main language back to 1; otherwise a handler or language set in
 * one test would leak into the next. The last test builds its own LanguageDispatcher.
 */
#include "UiTestSupport.h"
#include "core/SilentAbort.h"
#include "data/LanguageDispatcher.h"
#include "ui/CursorGuard.h"
#include "ui/DialogScript.h"
#include "ui/Window.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace ui;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Application::instance().OnException = nullptr;
        data::LanguageDispatcher::main().setLanguage(1);
    }
    Application& app = Application::instance();
};

TEST_F(ApplicationTest, GuardDropsSilentAbortAndHandsOtherErrorsToTheExceptionEvent)
{
    QStringList seen;
    app.OnException = [&](std::exception_ptr e) { seen << Application::messageOf(e); };
    // guard returns false when the callable throws and true when it returns normally. A
    // SilentAbort reaches neither the handler nor a dialog.
    EXPECT_FALSE(app.guard([] { throw core::SilentAbort(); }));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(app.guard([] { throw std::runtime_error("ORA-00942: table or view does not exist"); }));
    // The handler receives the exception, and messageOf yields its what() text unchanged.
    EXPECT_EQ(seen, QStringList { "ORA-00942: table or view does not exist" });
    EXPECT_TRUE(app.guard([] {}));
}

TEST_F(ApplicationTest, WithoutExceptionEventTheErrorIsShownInAnErrorDialog)
{
    DialogScript dialogs;
    // With no OnException handler, the error becomes exactly one Error dialog carrying the message
    // text.
    app.guard([] { throw std::runtime_error("boom"); });
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].type, DialogType::Error);
    EXPECT_EQ(dialogs.requests()[0].text, "boom");
}

TEST_F(ApplicationTest, AFailingExceptionEventFallsBackToTheDialogAndNeverThrows)
{
    DialogScript dialogs;
    app.OnException = [](std::exception_ptr) { throw std::runtime_error("handler broke"); };
    EXPECT_NO_THROW(app.guard([] { throw std::runtime_error("first"); }));
    ASSERT_EQ(dialogs.requests().size(), 1);
    // The dialog shows the handler's own error, not the original "first".
    EXPECT_EQ(dialogs.requests()[0].text, "handler broke");
}

TEST_F(ApplicationTest, ReleaseDeletesAdoptedObjectsInOrderSkippingDeletedOnes)
{
    QStringList order;
    auto* first = new QObject;
    auto* gone = new QObject;
    auto* last = new QObject;
    QObject::connect(first, &QObject::destroyed, [&] { order << "first"; });
    QObject::connect(last, &QObject::destroyed, [&] { order << "last"; });
    app.adopt(first);
    app.adopt(gone);
    app.adopt(last);
    // gone is deleted before release, which must neither delete it again nor stop at it.
    delete gone;
    // The Window is taken out of the owning pointer that create returns and handed to the
    // application. Its end is observed through OnDestroy, not the destroyed signal.
    auto* window = Window::create<Window>().release();
    window->OnDestroy = [&](QObject*) { order << "window"; };
    app.adopt(window);
    app.release();
    EXPECT_EQ(order, (QStringList { "first", "last", "window" }));
}

TEST_F(ApplicationTest, CursorGuardRestoresTheCursorOnEveryWayOut)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        CursorGuard outer;
        {
            // The guards nest: SqlWait shows BusyCursor and the default shows WaitCursor. Each
            // destructor restores the previous cursor, including during the unwinding from the
            // throw, so none is left at the end.
            CursorGuard inner(CursorGuard::SqlWait);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("query failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ApplicationTest, DialogsUseTheCaptionsOfTheActiveLanguage)
{
    DialogScript dialogs;
    // The answer is queued before the call it serves; confirm returns true only for mrYes.
    dialogs.answer(mrNo);
    EXPECT_FALSE(Dialogs::confirm("Continuar?"));
    // Each request takes its captions from the language active when it is made: 1 gives "Confirm",
    // 2 "Confirmar", 3 "Warning".
    data::LanguageDispatcher::main().setLanguage(2);
    dialogs.answer(mrYes);
    EXPECT_TRUE(Dialogs::confirm("¿Continuar?"));
    data::LanguageDispatcher::main().setLanguage(3);
    Dialogs::messageDlg(
        "x", DialogType::Warning, { DialogButton::OK, DialogButton::Cancel, DialogButton::Ignore });

    ASSERT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests()[0].title, "Confirm");
    EXPECT_EQ(dialogs.requests()[0].buttonCaptions, (QStringList { "&Yes", "&No" }));
    EXPECT_EQ(dialogs.requests()[1].title, "Confirmar");
    EXPECT_EQ(dialogs.requests()[1].buttonCaptions, (QStringList { "&Sí", "&No" }));
    EXPECT_EQ(dialogs.requests()[2].title, "Warning");
    EXPECT_EQ(dialogs.requests()[2].buttonCaptions, (QStringList { "OK", "Cancel", "&Ignore" }));
}

TEST_F(ApplicationTest, SpanishButtonCaptionsFollowTheTable)
{
    data::LanguageDispatcher::main().setLanguage(2);
    EXPECT_EQ(Dialogs::caption(DialogButton::Cancel), "Cancelar");
    EXPECT_EQ(Dialogs::caption(DialogButton::Retry), "&Reintente");
    EXPECT_EQ(Dialogs::caption(DialogButton::Ignore), "&Pasar por alto");
    EXPECT_EQ(Dialogs::caption(DialogButton::YesToAll), "Sí &a todo");
    EXPECT_EQ(Dialogs::title(DialogType::Information), "Información");
    EXPECT_EQ(Dialogs::title(DialogType::Warning), "Advertencia");
}

TEST(LanguageDispatcher, OutOfRangeSelectsPortugueseAndChangesAreSignalled)
{
    data::LanguageDispatcher dispatcher;
    QList<int> changes;
    QObject::connect(&dispatcher, &data::LanguageDispatcher::languageChanged, [&](int l) { changes << l; });
    // Setting 3 twice emits once, because an unchanged language is not signalled. The out-of-range
    // 7 falls back to 1, and that change is signalled.
    dispatcher.setLanguage(3);
    dispatcher.setLanguage(3);
    dispatcher.setLanguage(7);
    EXPECT_EQ(dispatcher.language(), 1);
    EXPECT_EQ(changes, (QList<int> { 3, 1 }));
}

} // namespace
