#pragma once
// A break in the rows of a report on the value of one field: when the value changes, the footer of
// the ending group and the header of the new one print. With new page, every group after the first
// starts on a fresh page; with reprint, the header repeats at the top of pages the group continues
// on. Owned by its report; groups nest in the order they were added (outermost first).

#include "report/model/Band.h"

namespace report {

class Group {
public:
    Group(Report* report, QString name, QString breakField);

    const QString& name() const { return name_; }
    const QString& breakField() const { return breakField_; }
    void setBreakField(const QString& field) { breakField_ = field; }

    bool newPage() const { return newPage_; }
    void setNewPage(bool on) { newPage_ = on; }
    bool reprintOnSubsequentPage() const { return reprint_; }
    void setReprintOnSubsequentPage(bool on) { reprint_ = on; }

    Band& header() { return header_; }
    Band& footer() { return footer_; }

    // Runs when a new group begins, before its header prints.
    std::function<void()> beforePrint;

private:
    QString name_;
    QString breakField_;
    bool newPage_ = false;
    bool reprint_ = true;
    Band header_;
    Band footer_;
};

} // namespace report
