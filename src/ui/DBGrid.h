#pragma once
// The data grid (the system's TDBGrid): a read-only table view over a QueryModel whose current
// row is the query's current row both ways: selecting a row moves the query, moving the query
// selects the row. SelectedIndex is the selected column, kept while the grid has no rows and
// across re-runs. A double click in a cell runs OnDblClick, a click on a column title runs
// OnTitleClick with the column; both through the application's guard. Rows are read as the
// user scrolls; Ctrl+End (End too when whole rows are selected) and the scroll bar's thumb
// dragged to the bottom read the rest and reach the last row. Rows the data source announces
// before reading them (a counted list) are read as they come into view.
//
// The data source is either a QueryModel set with setDataSource() (not owned; it must outlive
// the grid) or the grid's own one over a query given to setDataSet() (the query is not owned:
// it must outlive the grid, or be let go first with setDataSet(nullptr)).
// Owned by its parent widget. User-interface thread only.

#include "ui/Control.h"

#include <QSet>
#include <QTableView>
#include <QVector>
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

    void setDataSource(QueryModel* source);
    QueryModel* dataSource() const { return source_; }

    // The query shown (nullptr: none).
    db::TQuery* dataSet() const;
    // Shows `query` through the grid's own data source.
    void setDataSet(db::TQuery* query);
    // Shows the query's current result, from its current row.
    void refresh();

    // Whole rows are selected (the grid's row-select option) rather than single cells.
    void setRowSelect(bool rowSelect);

    int fieldCount() const;
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int column);
    DBGridColumn column(int index) const;

    NotifyEvent OnDblClick;
    std::function<void(const DBGridColumn& Column)> OnTitleClick;

    // Index of the cell of `row` in the selected column, or the first visible one when the
    // selected column is hidden.
    QModelIndex rowIndex(int row) const;

    // Visibility of a designed column, kept when the query reopens (setColumnHidden lasts only
    // until then, like the columns a grid makes for each result).
    void setColumnVisible(int column, bool visible);

    // How column widths follow the rows first shown after each (re)open: every column as wide as
    // its title and content (Fit), or the same but narrowed in proportion when they would not fit
    // the grid (Fill, the automatic widths). Either way the last visible column takes the width
    // left over, and the data source's check-box column is checkBoxColumnWidth wide.
    enum class ColumnWidths { Fit, Fill };
    void setColumnWidths(ColumnWidths widths);
    static constexpr int checkBoxColumnWidth = 41;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followQuery(int row);
    void moveQuery(const QModelIndex& current);
    // Reads rows until every row in the viewport is read and the viewport is filled, so every
    // row the user scrolls to is there whichever columns are hidden (Qt's view asks only while
    // column 0 shows it).
    void fetchRowsInView();
    // The thumb dragged to the bottom: the rest of the rows, with the thumb staying there.
    void thumbAtBottom();
    void fetchAll();
    // After a (re)open: rows to fill the view, then the column widths measured over them.
    void settle();
    void measureColumns();
    void layoutColumns();

    QueryModel* source_ = nullptr;
    QueryModel* ownSource_ = nullptr; // created by setDataSet
    QSet<int> designedHidden_;
    int selectedIndex_ = 0;
    bool following_ = false;
    bool fetching_ = false;
    bool measured_ = false; // column widths measured over the rows of the current result
    ColumnWidths widths_ = ColumnWidths::Fill;
    QVector<int> contentWidths_; // per column; 0 when hidden
};

} // namespace ui
