#pragma once
// A read-only table model over an open db::TQuery: one column per field (titled with the field
// name), rows fetched as the view scrolls rather than all at once. The query is not owned; call
// reload() whenever it was opened, closed or re-run. User-interface thread only.

#include <QAbstractTableModel>

namespace db {
class TQuery;
}

namespace ui {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);

    db::TQuery* query() const { return query_; }
    void setQuery(db::TQuery* query);
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    bool active() const;

    db::TQuery* query_ = nullptr;
    int rows_ = 0; // rows announced to views
};

} // namespace ui
