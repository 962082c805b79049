#pragma once
// Base of every module window: a QDialog with the system's window events and keyboard.
//
// - Create windows with Window::create<T>(...): it runs OnCreate once the most derived
//   constructor has finished, and the FormPtr it returns runs OnDestroy before the window is
//   deleted. OnShow runs each time the window is shown. Each runs through the guard.
// - Keys: a key goes first to the context menus of the focused control and of its parents up
//   to the window (the first enabled item with that shortcut takes it); then, with KeyPreview,
//   to the window's OnKeyDown / OnKeyPress; then to the control. Esc and Enter have no meaning
//   of their own here (QDialog's defaults are off).
// - setActiveControl(nullptr) runs the exit step of the focused control at once; its exception
//   reaches the caller, which is how a tool-bar handler lets a field's OnExit stop it.
// - Close() asks OnCloseQuery and hides the window; a modal run (showModal) then returns mrCancel.
// - Controls on first use: a window may leave its controls to buildControls(). create() builds
//   them at once; createDeferred() leaves them until the window is first shown or one of its
//   entry points calls ensureControls(), so a window that lives from module load costs little
//   until it is used. Until then the members that point to its controls are null.
// The creator owns the window. User-interface thread only.

#include "ui/EventProperties.h"
#include "ui/ModalResult.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <memory>

namespace ui {

class PopupMenu;
class Window;

struct FormDeleter {
    void operator()(Window* window) const;
};
template <class T> using FormPtr = std::unique_ptr<T, FormDeleter>;

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    template <class T, class... Args> static FormPtr<T> create(Args&&... args)
    {
        FormPtr<T> form(new T(std::forward<Args>(args)...));
        form->ensureControls();
        form->runCreate();
        return form;
    }

    // As create(), with the controls built on first use.
    template <class T, class... Args> static FormPtr<T> createDeferred(Args&&... args)
    {
        FormPtr<T> form(new T(std::forward<Args>(args)...));
        form->runCreate();
        return form;
    }

    // Builds the controls unless they are built; every entry point of a window that may be
    // created deferred calls it before it touches a control.
    void ensureControls();
    bool controlsBuilt() const { return controlsBuilt_; }

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnDestroy;
    std::function<void(QObject* Sender, bool& CanClose)> OnCloseQuery;
    KeyEvent OnKeyDown; // with KeyPreview
    KeyPressEvent OnKeyPress; // with KeyPreview
    bool KeyPreview = false;

    // The control with the focus inside this window (nullptr: none).
    QWidget* activeControl() const { return focusWidget(); }
    void setActiveControl(QWidget* control);
    // Moves the focus to the next (or previous) control in tab order, as Tab does.
    void selectNextControl(bool forward = true);

    // Single: the user cannot resize the window (its size is fixed when first shown).
    enum class BorderStyle { Single, Sizeable };
    void setBorderStyle(BorderStyle style) { borderStyle_ = style; }
    // Title-bar buttons besides the system menu and close button.
    void setBorderIcons(bool minimize, bool maximize);

    void Close();
    int showModal();
    void setModalResult(int result) { done(result); }
    void reject() override; // closing by the title bar: mrCancel
    void setVisible(bool visible) override; // showing builds the controls first

    // The context menu of the window (target nullptr) or of one of its controls.
    void setPopupMenu(QWidget* target, PopupMenu* menu);
    PopupMenu* popupMenu(QWidget* target) const;

    // Key preview as the focused control calls it before its own key events; false when the
    // window consumed the key.
    bool previewKeyDown(int& key, Qt::KeyboardModifiers shift);
    bool previewKeyPress(QChar& key);

protected:
    // The window's controls and their handlers; runs once (see ensureControls). A subclass of
    // a window with controls calls its base's first.
    virtual void buildControls() { }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend struct FormDeleter;
    void runCreate();
    void runDestroy();
    bool routeShortcut(QWidget* receiver, QKeyEvent* event, bool run);
    bool previewPlainWidget(QWidget* receiver, QKeyEvent* event);

    QHash<QWidget*, QPointer<PopupMenu>> popupMenus_;
    bool resending_ = false;
    bool controlsBuilt_ = false;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
};

} // namespace ui
