#include "reports/DateEdit.h"

#include "ui/Application.h"

namespace reports {

DateEdit::DateEdit(QWidget* parent)
    : ui::Control<QLineEdit>(parent)
{
    setMaxLength(10);
}

std::optional<core::TDateTime> DateEdit::date() const
{
    const QString text = this->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<core::TDateTime> parsed = core::parseShortDate(text);
    if (parsed)
        return parsed;
    const QString previous = accepted_;
    return previous.isEmpty() ? std::nullopt : core::parseShortDate(previous);
}

void DateEdit::setDate(std::optional<core::TDateTime> date)
{
    accepted_ = date ? core::toShortDate(*date) : QString();
    setText(accepted_);
}

bool DateEdit::doExit()
{
    const QString typed = text().trimmed();
    if (typed.isEmpty() || core::parseShortDate(typed)) {
        accepted_ = typed.isEmpty() ? QString() : core::toShortDate(*core::parseShortDate(typed));
        setText(accepted_);
    } else {
        ui::Application::instance().beep();
        setText(accepted_);
    }
    return ui::Control<QLineEdit>::doExit();
}

} // namespace reports
