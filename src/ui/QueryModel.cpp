#include "ui/QueryModel.h"

#include "engine/TQuery.h"

namespace ui {
namespace {
    constexpr int FetchBatch = 256;
}

QueryModel::QueryModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void QueryModel::setQuery(db::TQuery* query)
{
    query_ = query;
    reload();
}

void QueryModel::reload()
{
    beginResetModel();
    rows_ = active() ? query_->fetchedCount() : 0;
    endResetModel();
}

bool QueryModel::active() const { return query_ && query_->Active(); }

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !active() ? 0 : query_->FieldCount();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !active() || index.row() >= rows_)
        return {};
    return query_->value(index.row(), index.column());
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !active()
        || section >= query_->FieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return query_->Fields(section).FieldName();
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && active() && (rows_ < query_->fetchedCount() || !query_->allFetched());
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    if (rows_ == query_->fetchedCount())
        query_->fetchMore(FetchBatch);
    const int available = query_->fetchedCount();
    if (available <= rows_)
        return;
    beginInsertRows({}, rows_, available - 1);
    rows_ = available;
    endInsertRows();
}

} // namespace ui
