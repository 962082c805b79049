#pragma once
// The module's application object: makes sure a QApplication exists (the host may have none),
// owns the module-wide windows and objects until release(), processes pending events, counts
// and sounds beeps, and holds the exception event.
//
// guard() is the one door through which every handler started by Qt's event loop runs: it
// catches every exception, drops core::SilentAbort, and hands the rest to the exception event
// (or, while none is installed, to an error dialog). No exception crosses the event loop.
// One instance per process, used on the user-interface thread only.

#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QApplication;
class QObject;

namespace ui {

class Application {
public:
    using ExceptionEvent = std::function<void(std::exception_ptr)>;

    static Application& instance();

    // Creates a QApplication when the process has none yet (a host without Qt) and keeps it
    // until destroyQApplication(). Does nothing when one exists.
    void ensureQApplication();
    void destroyQApplication(); // only the one this object created

    // Module-wide objects owned by the application until release(), which deletes them in the
    // order they were adopted (a window's OnDestroy first). An object deleted earlier by someone
    // else is skipped.
    void adopt(QObject* object);
    void release();

    void processMessages();

    // The default beep; every beep of the module goes through here so tests can count them.
    void beep();
    int beepCount() const { return beeps_; }

    // The exception event. Empty: the exception's text is shown in an error dialog.
    ExceptionEvent OnException;

    // Hands an exception to the exception event; a SilentAbort is dropped.
    void handleException(std::exception_ptr error);

    // Runs a handler; an exception ends it and goes to handleException. True when the handler
    // ended normally.
    template <class Handler> bool guard(Handler&& handler) noexcept
    {
        try {
            handler();
            return true;
        } catch (...) {
            handleException(std::current_exception());
            return false;
        }
    }

    // The message text of an exception as shown to users.
    static QString messageOf(std::exception_ptr error);

private:
    Application() = default;
    void showException(std::exception_ptr error) noexcept;

    std::unique_ptr<QApplication> ownApp_;
    int argc_ = 1;
    char* argv_[2] = { nullptr, nullptr };
    QList<QPointer<QObject>> owned_;
    int beeps_ = 0;
};

// Shorthand for Application::instance().guard(handler).
template <class Handler> bool guarded(Handler&& handler) noexcept
{
    return Application::instance().guard(std::forward<Handler>(handler));
}

} // namespace ui
