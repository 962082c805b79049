#pragma once
// A date edit that can be empty: the user types a date in the short date format ("dd/mm/yyyy"),
// picks one from a calendar that drops down from the button at its right (or with F4 or
// Alt+Down), or leaves it blank. Text that is not a date is refused on leaving: a warning in the
// module's language says why and the focus stays, with the text selected for correction; until
// then date() reads the last valid date, so it always reads a date or nothing. Owned by its
// parent widget.

#include "core/DateTime.h"
#include "ui/Control.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <optional>

class QAction;

namespace reports {

class DateEdit : public ui::Control<QLineEdit> {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    std::optional<core::TDateTime> date() const;
    void setDate(std::optional<core::TDateTime> date);

    // Drops the calendar down under the edit, on the edit's date or today; Enter or a click on
    // a day takes that day, its "Hoje" button today and its "Limpar" button no date; Esc closes
    // it without a change.
    void showCalendar();
    // The calendar while it is dropped down, nullptr otherwise; its buttons are the popup's
    // QPushButtons "today" and "clear".
    QCalendarWidget* calendar() const { return calendar_; }
    QAction* dropDownButton() const { return dropDown_; }

protected:
    bool doExit() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick(std::optional<QDate> day);

    QString accepted_; // the text of the last valid date, or empty
    QAction* dropDown_;
    QPointer<QCalendarWidget> calendar_;
};

} // namespace reports
