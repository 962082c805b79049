#pragma once
// The data source of a data grid (the system's TDataSource): a table model over a TQuery that
// shows its rows read-only, one column per field titled with the field's name, and reads rows
// only as the view asks for them (canFetchMore / fetchMore), so a result of any length opens
// without being read whole.
//
// Columns are the query's fields in select-list order, or, after bindColumns(), the fields
// named there (an empty or unknown name leaves the column without data). One column may show
// a check box over a field holding 1 or 0; ticking it is a cached-update edit of the query's
// own rows, never written to the database.
//
// The model follows its query through the AfterOpen, AfterClose and AfterScroll events. It
// installs them when given the query and runs, after its own step, the handler that was
// installed before, so the owner sets its own query events first; it puts those handlers
// back when it lets the query go (setQuery, destruction), so the query must outlive the model
// or be let go first. reload() re-reads the query's state for code that changed the query
// with its events off. The query is not owned. User-interface thread only.
//
// With setCountsRows, once the first rows of a result are read and more remain, the model has
// the query count the whole result on a thread of its own (TQuery::countRows) and, when the
// number arrives, announces that many rows, so a view's scroll bar describes the whole list from
// the start. Rows announced but not yet read show nothing until fetchUpTo reads them (a grid
// reads the rows in view before it paints them); a count that turns out higher than the rows
// there are is corrected when the reading reaches the end, and one that fails changes nothing.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class TQuery;
}

namespace ui {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows read from the query per fetchMore.
    static constexpr int fetchBatch = 100;

    explicit QueryModel(QObject* parent = nullptr);
    explicit QueryModel(db::TQuery& query, QObject* parent = nullptr);
    ~QueryModel() override;

    db::TQuery* query() const { return query_; }
    // Follows `query` (nullptr: none) from its current state, letting the previous one go.
    void setQuery(db::TQuery* query);
    // Shows the query as it stands now: its fields and the rows it has read, or nothing.
    void reload();

    void bindColumns(const QStringList& fieldNames);
    // The field a column is bound to (as bound, or the query's field name), "" for none.
    QString fieldName(int column) const;
    // The query's field index of a column, -1 when the column has no field.
    int fieldIndex(int column) const;

    // Counts each result's rows as described above (off by default).
    void setCountsRows(bool counts) { countsRows_ = counts; }

    void setCheckColumn(int column); // -1: none
    int checkColumn() const { return checkColumn_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A caption set here replaces the field name as the column's title.
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Reads the query to its end and shows every row (what reaching the last row needs).
    void fetchAll();
    // Reads until the first `rows` rows hold their values, or the result ends.
    void fetchUpTo(int rows);
    // The leading rows that hold their values; the rest of rowCount() awaits reading.
    int rowsRead() const;

    // Tells views that cell values changed after edits made on the query itself.
    void valuesChanged();
    // While false, the query's moves are not followed (a routine that edits many rows).
    void setFollowingScroll(bool following) { followingScroll_ = following; }

    // The text a cell shows: numbers in their shortest form with the process decimal
    // separator, dates in the short date format, "" for null.
    static QString displayText(const QVariant& value);

signals:
    // The query's current row moved (0-based; -1 when the query is empty or closed).
    void currentRowChanged(int row);
    // The count of the current result arrived: its number of rows, or -1 when it failed.
    void rowsCounted(int rows);

protected:
    // The stored value of a row's field, as the query holds it (null past the rows shown).
    QVariant fieldValue(int row, int field) const;

private:
    bool active() const;
    void attach();
    void detach();
    void queryScrolled();
    void resolveFields();
    // Announces the rows read up to `row`; drops announced rows past the end of a result
    // read to its end.
    void exposeRowsUpTo(int row);
    bool isChecked(int row, int field) const;
    void startCount();
    void countArrived(quint64 result, int rows);

    db::TQuery* query_ = nullptr;
    QStringList bound_; // empty: every field of the query
    std::vector<int> fields_; // query field index per column, -1 for none
    QHash<int, QString> captions_;
    int checkColumn_ = -1;
    int rows_ = 0; // rows announced to views
    bool followingScroll_ = true;
    bool countsRows_ = false;
    bool countDue_ = false; // the current result is to be counted after its first read
    quint64 result_ = 0; // which result is shown: a count of an earlier one is dropped
    std::function<void(db::TQuery&)> ownerAfterOpen_, ownerAfterClose_, ownerAfterScroll_;
};

} // namespace ui
