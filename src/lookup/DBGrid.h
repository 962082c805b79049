#pragma once
// The lookup grid (the system's TDBGrid): a read-only table view over a QueryTableModel
// whose current row is the query's current row both ways: selecting a row moves the query,
// moving the query selects the row. A double click on a row runs OnDblClick, a click on a
// column title runs OnTitleClick with the column; both through the application's guard.
// Owned by its parent widget; the data source must outlive it. User-interface thread only.

#include "ui/Control.h"

#include <QSet>
#include <QTableView>
#include <functional>

namespace lookup {

class QueryTableModel;

class DBGrid : public ui::Control<QTableView> {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(QueryTableModel* source);
    QueryTableModel* dataSource() const { return source_; }

    ui::NotifyEvent OnDblClick;
    std::function<void(int column)> OnTitleClick;

    // Index of the cell of `row` in the first visible column.
    QModelIndex rowIndex(int row) const;

    // Visibility of a designed column, kept when the query reopens (setColumnHidden lasts only
    // until then, like the columns a grid makes for each result).
    void setColumnVisible(int column, bool visible);

private:
    void followQuery(int row);
    void moveQuery(const QModelIndex& current);

    QueryTableModel* source_ = nullptr;
    QSet<int> designedHidden_;
    bool following_ = false;
};

} // namespace lookup
