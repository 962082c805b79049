/*
 * Holds a date or nothing. accepted_ keeps the last text that parsed, and date() reads the typed
 * text, falling back to that text when the typed text does not parse. doExit() checks and
 * normalises the text when the focus leaves. showCalendar() builds a popup calendar on demand, and
 * pick() writes the chosen day through setDate() and closes the popup.
 */
#include "pricetable/DateEdit.h"

#include "data/LanguageDispatcher.h"
#include "data/ModuleMessages.h"
#include "data/QtTranslations.h"
#include "ui/Dialogs.h"
#include "ui/Glyphs.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace reports {

DateEdit::DateEdit(QWidget* parent)
    : ui::Control<QLineEdit>(parent)
{
    // Ten characters is the length of a short date such as dd/mm/yyyy.
    setMaxLength(10);
    dropDown_ = addAction(ui::glyphIcon(ui::Glyph::Calendar), QLineEdit::TrailingPosition);
    dropDown_->setObjectName(QStringLiteral("dropDown"));
    connect(dropDown_, &QAction::triggered, this, [this] { showCalendar(); });
}

std::optional<core::TDateTime> DateEdit::date() const
{
    const QString text = this->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<core::TDateTime> parsed = core::parseShortDate(text);
    if (parsed)
        return parsed;
    // While the text does not parse, the last accepted date is read instead, or nothing when none
    // was accepted.
    const QString previous = accepted_;
    return previous.isEmpty() ? std::nullopt : core::parseShortDate(previous);
}

void DateEdit::setDate(std::optional<core::TDateTime> date)
{
    accepted_ = date ? core::toShortDate(*date) : QString();
    setText(accepted_);
}

void DateEdit::showCalendar()
{
    // calendar_ is a QPointer to a child of the popup, which deletes itself on close. It turns
    // null once the popup closes, so a second drop-down is refused only while one is open.
    if (calendar_)
        return;
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("calendarPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    calendar_ = new QCalendarWidget(popup);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setLocale(data::qtLocale(data::LanguageDispatcher::main().language()));
    const std::optional<core::TDateTime> shown = date();
    // An edit with no readable date opens the calendar on today.
    calendar_->setSelectedDate(shown ? core::fromTDateTime(*shown).date() : QDate::currentDate());
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& day) { pick(day); });
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& day) { pick(day); });
    const auto button = [popup](const char* name, data::ModuleMessage caption) {
        auto* b = new QPushButton(data::moduleMessage(caption), popup);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* today = button("today", data::ModuleMessage::Today);
    QPushButton* clear = button("clear", data::ModuleMessage::ClearDate);
    connect(today, &QPushButton::clicked, this, [this] { pick(QDate::currentDate()); });
    connect(clear, &QPushButton::clicked, this, [this] { pick(std::nullopt); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(today);
    buttons->addStretch(1);
    buttons->addWidget(clear);
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addWidget(calendar_);
    column->addLayout(buttons);
    popup->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (below.y() + popup->height() > room.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height()); // above when no room below
        // Example: for a popup 300 wide and an available area from x 0 to 1919, an edit at x 1800
        // puts the popup at x 1619. The max keeps the upper bound no lower than the left edge when
        // the popup is wider than the area, as std::clamp requires.
        below.setX(std::clamp(below.x(), room.left(), std::max(room.left(), room.right() - popup->width())));
    }
    popup->move(below);
    popup->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::pick(std::optional<QDate> day)
{
    // A day becomes the start of that day. nullopt, from the clear button, empties both the text
    // and accepted_.
    setDate(day ? std::optional(core::toTDateTime(day->startOfDay())) : std::nullopt);
    // calendar_->window() is the popup frame, and closing it deletes the frame.
    if (calendar_)
        calendar_->window()->close();
    setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    // Only plain F4 or Alt+Down opens the calendar; these keys are consumed and never reach the
    // line edit.
    const bool dropDown = (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (dropDown) {
        showCalendar();
        return;
    }
    ui::Control<QLineEdit>::keyPressEvent(event);
}

bool DateEdit::doExit()
{
    const QString typed = text().trimmed();
    if (typed.isEmpty() || core::parseShortDate(typed)) {
        // Parsing again and formatting with toShortDate rewrites any accepted input in the one
        // short date form.
        accepted_ = typed.isEmpty() ? QString() : core::toShortDate(*core::parseShortDate(typed));
        setText(accepted_);
    } else {
        ui::Dialogs::messageDlg(data::moduleMessage(data::ModuleMessage::InvalidDate).arg(typed),
            ui::DialogType::Warning, { ui::DialogButton::OK });
        selectAll();
        return false; // the focus comes back to the edit
    }
    // The base class's leave handling runs only for accepted text.
    return ui::Control<QLineEdit>::doExit();
}

} // namespace reports
