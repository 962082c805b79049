#pragma once
// Controls with event properties. Control<W> wraps a Qt widget W so that it raises OnEnter,
// OnExit, OnKeyDown and OnKeyPress like the system's controls:
//
// - OnEnter runs when the control receives the focus inside its window, OnExit when the focus
//   moves on; activating or deactivating the whole window runs neither.
// - An exception from OnExit (core::SilentAbort included) stops the focus move: the control
//   takes the focus back, and the exception goes to the application's exception event.
// - A window that moves the focus itself calls leave(), which runs the exit step at once and
//   lets its exception reach the window's caller (see Window::setActiveControl).
// - OnKeyDown sees the key first; then OnKeyPress sees the typed character (KeyChar.h) and
//   may consume or replace it.
//
// Handlers started by Qt events run through the application's guard. User-interface thread only.

#include "ui/EventProperties.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

class FocusControl : public EventProperties {
public:
    virtual ~FocusControl() = default;

    // Runs the exit step now. False when the control keeps the focus (the move must not
    // happen); the focus change that follows a true answer does not run the step again.
    // Throws what the exit handler throws.
    bool leave();

    static FocusControl* of(QWidget* widget) { return dynamic_cast<FocusControl*>(widget); }

protected:
    explicit FocusControl(QWidget* self)
        : self_(self)
    {
    }

    // The enter and exit steps; controls with behaviour of their own override them and call
    // these for the handlers. doExit answers false to keep the focus.
    virtual void doEnter();
    virtual bool doExit();
    // Key steps; KeyPress may set Key to 0 (consumed) or to another character.
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(QChar& Key);

    void focusEntered(const QFocusEvent& event);
    void focusLeft(const QFocusEvent& event);
    // Runs the key steps for a key press. False: the key is consumed. True: the widget
    // processes the event, or `replacement` when the typed character was changed.
    bool filterKey(QKeyEvent& event, std::unique_ptr<QKeyEvent>& replacement);
    // Gives the focus back to this control without running its enter step.
    void takeFocusBack();

private:
    QWidget* self_;
    bool entered_ = false;
    bool quiet_ = false;
};

template <class Base> class Control : public Base, public FocusControl {
public:
    template <class... Args>
    requires std::is_constructible_v<Base, Args...>
    explicit Control(Args&&... args)
        : Base(std::forward<Args>(args)...)
        , FocusControl(this)
    {
    }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        focusEntered(*event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        focusLeft(*event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        std::unique_ptr<QKeyEvent> replacement;
        if (!filterKey(*event, replacement)) {
            event->accept();
            return;
        }
        if (!replacement) {
            Base::keyPressEvent(event);
            return;
        }
        Base::keyPressEvent(replacement.get());
        event->setAccepted(replacement->isAccepted());
    }
};

} // namespace ui
