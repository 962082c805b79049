#pragma once
// The data grid bound to a query (the system's TDBGrid): one column per field of the query,
// read-only, rows fetched as it scrolls. SelectedIndex is the selected column, kept even while
// the grid has no rows. OnTitleClick runs when a column title is clicked, OnDblClick on a
// double click in a cell. The query is not owned; call refresh() after re-running it.
// Owned by its parent widget.

#include "ui/Control.h"

#include <QTableView>
#include <functional>

namespace db {
class TQuery;
}

namespace ui {

class DBGrid;
class QueryModel;

// A column of a grid as title-click handlers see it.
struct DBGridColumn {
    DBGrid* Grid = nullptr;
    int Index = 0;
    QString FieldName;
};

class DBGrid : public Control<QTableView> {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    db::TQuery* dataSet() const;
    void setDataSet(db::TQuery* query);
    // Shows the query's current result from its first row.
    void refresh();

    int fieldCount() const;
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int column);
    DBGridColumn column(int index) const;

    NotifyEvent OnDblClick;
    std::function<void(const DBGridColumn& Column)> OnTitleClick;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QueryModel* model_;
    int selectedIndex_ = 0;
};

} // namespace ui
