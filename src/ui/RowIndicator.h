#pragma once
// The row indicator of the data grid: a narrow vertical header without numbers that marks the
// current row with a black triangle. Owned by its view.

#include <QHeaderView>

namespace ui {

class RowIndicator : public QHeaderView {
    Q_OBJECT
public:
    explicit RowIndicator(QAbstractItemView* view);

    // The row marked (the view's current row), -1 for none.
    int markedRow() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractItemView* view_;
};

} // namespace ui
