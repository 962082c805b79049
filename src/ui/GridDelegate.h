#pragma once
// The cell painter of the data grid: cells as Qt draws them, except that a check box (a cell
// with a check state) is drawn centred in its cell and toggled by a click on it there, or by
// Space / Select on the current cell. Windows that colour cells derive from it. Owned by its view.

#include <QStyledItemDelegate>

namespace ui {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Where the check box of a cell drawn with `option` lies: centred in the cell.
    static QRect checkBoxRect(const QStyleOptionViewItem& option);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace ui
