#include "ui/Button.h"

#include "ui/Application.h"

#include <QEvent>

namespace ui {
namespace {

    // Runs a button's OnClick for a click or a mnemonic; the mnemonic clicks at once instead of
    // Qt's delayed animated click, so the handler runs before the next key is read.
    bool clickEvent(QAbstractButton* button, QEvent* event, const std::function<void()>& click)
    {
        if (event->type() != QEvent::Shortcut || !button->isEnabled())
            return false;
        guarded(click);
        return true;
    }

} // namespace

Button::Button(const QString& caption, QWidget* parent)
    : Control<QPushButton>(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { guarded([this] { performClick(); }); });
}

void Button::performClick()
{
    if (OnClick)
        OnClick(this);
}

bool Button::event(QEvent* event)
{
    return clickEvent(this, event, [this] { performClick(); }) || Control<QPushButton>::event(event);
}

SpeedButton::SpeedButton(const QString& caption, QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { guarded([this] { performClick(); }); });
}

void SpeedButton::performClick()
{
    if (OnClick)
        OnClick(this);
}

bool SpeedButton::event(QEvent* event)
{
    return clickEvent(this, event, [this] { performClick(); }) || QToolButton::event(event);
}

} // namespace ui
