#pragma once
// A date edit that can be empty: the user types a date in the short date format ("dd/mm/yyyy")
// or leaves it blank. Text that is not a date is refused on leaving (a beep, and the last valid
// date comes back), so date() always reads a date or nothing. Owned by its parent widget.

#include "core/DateTime.h"
#include "ui/Control.h"

#include <QLineEdit>
#include <optional>

namespace reports {

class DateEdit : public ui::Control<QLineEdit> {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    std::optional<core::TDateTime> date() const;
    void setDate(std::optional<core::TDateTime> date);

protected:
    bool doExit() override;

private:
    QString accepted_; // the text of the last valid date, or empty
};

} // namespace reports
