#pragma once
// Buttons with an OnClick event property. A mouse click or the caption's Alt+letter runs the
// handler installed at that moment through the application's guard; performClick() runs it
// directly, so its exception reaches the caller (a menu entry "performing a click" on a button).
//
// Button is the push button (TButton, takes the focus); SpeedButton is the flat tool-bar
// button (TSpeedButton) that never takes the focus, so clicking it leaves the focused control
// where it is. Both are owned by their parent widget.

#include "ui/Control.h"

#include <QPushButton>
#include <QToolButton>

namespace ui {

class Button : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit Button(const QString& caption = {}, QWidget* parent = nullptr);
    void performClick();

protected:
    bool event(QEvent* event) override;
};

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption = {}, QWidget* parent = nullptr);

    NotifyEvent OnClick;
    void performClick();

protected:
    bool event(QEvent* event) override;
};

} // namespace ui
