/*
 * Presents a db::TQuery as a Qt table model, with one column per query field or per bound field
 * name, and shows rows only up to what the query has fetched. It hooks the query's AfterOpen,
 * AfterClose and AfterScroll callbacks, calls the callbacks that were already installed after its
 * own update, and puts those back in its destructor. Opening resets the model, closing empties it,
 * and scrolling (when followingScroll_ is set) grows the row count to the current record and
 * reports that record through currentRowChanged. One column can act as a checkbox stored as 1 or
 * 0, and captions set by setHeaderData take the place of field names.
 */
#include "lookup/QueryTableModel.h"

#include "core/DateTime.h"
#include "engine/TQuery.h"
#include "engine/detail/Values.h"
#include "ui/Application.h"

#include <QDateTime>

namespace lookup {

QueryTableModel::QueryTableModel(db::TQuery& query, QObject* parent)
    : QAbstractTableModel(parent)
    , query_(&query)
{
    // The hooks are attached before the Active check, so a query that is already open and one
    // opened later both go through queryOpened.
    attach();
    if (query.Active())
        queryOpened();
}

QueryTableModel::~QueryTableModel()
{
    // The callbacks saved in attach go back on the query, so it stops calling into this model.
    query_->AfterOpen = ownerAfterOpen_;
    query_->AfterClose = ownerAfterClose_;
    query_->AfterScroll = ownerAfterScroll_;
}

void QueryTableModel::attach()
{
    // Each new callback runs the model's update first and the saved callback after it, so an
    // owner's AfterOpen sees the model already reset.
    ownerAfterOpen_ = query_->AfterOpen;
    ownerAfterClose_ = query_->AfterClose;
    ownerAfterScroll_ = query_->AfterScroll;
    query_->AfterOpen = [this](db::TQuery& q) {
        queryOpened();
        if (ownerAfterOpen_)
            ownerAfterOpen_(q);
    };
    query_->AfterClose = [this](db::TQuery& q) {
        queryClosed();
        if (ownerAfterClose_)
            ownerAfterClose_(q);
    };
    query_->AfterScroll = [this](db::TQuery& q) {
        queryScrolled();
        if (ownerAfterScroll_)
            ownerAfterScroll_(q);
    };
}

void QueryTableModel::bindColumns(const QStringList& fieldNames)
{
    // An empty list means every query field in query order; otherwise each name becomes one column
    // in list order.
    beginResetModel();
    bound_ = fieldNames;
    resolveFields();
    endResetModel();
}

void QueryTableModel::resolveFields()
{
    fields_.clear();
    // With no names bound, the column count equals FieldCount while the query is active and 0
    // while it is closed.
    if (bound_.isEmpty()) {
        for (int i = 0; i < (query_->Active() ? query_->FieldCount() : 0); ++i)
            fields_.push_back(i);
        return;
    }
    for (const QString& name : bound_) {
        // An empty name, a closed query or an unknown name maps to -1. That column still exists
        // but shows nothing and cannot be checked.
        const db::TField* field = name.isEmpty() || !query_->Active() ? nullptr : query_->FindField(name);
        fields_.push_back(field ? field->Index() : -1);
    }
}

QString QueryTableModel::fieldName(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    // Bound names are returned as given, even when they did not resolve to a field.
    if (!bound_.isEmpty())
        return bound_[column];
    return query_->Fields(fields_[size_t(column)]).FieldName();
}

int QueryTableModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(fields_.size()) ? fields_[size_t(column)] : -1;
}

void QueryTableModel::setCheckColumn(int column)
{
    beginResetModel();
    checkColumn_ = column;
    endResetModel();
}

void QueryTableModel::queryOpened()
{
    beginResetModel();
    resolveFields();
    // Only rows the query has already fetched are exposed. RecNo counts from 1, so RecNo 1 is
    // reported as row 0.
    rows_ = query_->fetchedCount();
    endResetModel();
    emit currentRowChanged(query_->RecNo() - 1);
}

void QueryTableModel::queryClosed()
{
    beginResetModel();
    // After closing, unbound models have zero columns, while bound models keep one -1 column per
    // name.
    resolveFields();
    rows_ = 0;
    endResetModel();
}

void QueryTableModel::queryScrolled()
{
    // When followingScroll_ is off, scroll events change nothing.
    if (!followingScroll_)
        return;
    const int row = query_->RecNo() - 1;
    exposeRowsUpTo(row);
    emit currentRowChanged(row);
}

void QueryTableModel::exposeRowsUpTo(int row)
{
    // With the current row at 120, 100 rows fetched and rows_ at 50, available is 100 and rows
    // 50..99 are inserted. When available is at most rows_, nothing happens.
    const int available = std::min(row + 1, query_->fetchedCount());
    if (available <= rows_)
        return;
    beginInsertRows({}, rows_, available - 1);
    rows_ = available;
    endInsertRows();
}

void QueryTableModel::valuesChanged()
{
    // The signal covers every exposed cell and is skipped when there are no rows or no columns.
    if (rows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

int QueryTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

bool QueryTableModel::isChecked(int row, int field) const
{
    // A cell counts as checked only when its trimmed text is exactly "1". Null, "0", "2" or "true"
    // all count as unchecked.
    const QVariant value = query_->value(row, field);
    return !value.isNull() && value.toString().trimmed() == QLatin1String("1");
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    // Rows past rows_ return an empty QVariant, even if the query has already fetched them.
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    // The check column yields only its check state and centered alignment, with no display text.
    if (index.column() == checkColumn_) {
        if (role == Qt::CheckStateRole)
            return isChecked(index.row(), field) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::DisplayRole)
        return displayText(query_->value(index.row(), field));
    return {};
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != checkColumn_ || role != Qt::CheckStateRole)
        return false;
    const int field = fieldIndex(index.column());
    if (field < 0)
        return false;
    // Any value other than Qt::Checked stores 0.
    const bool checked = value.toInt() == Qt::Checked;
    // The result of ui::guarded decides the outcome. When the write does not finish, no
    // dataChanged is emitted and false is returned.
    const bool done = ui::guarded([&] { query_->setValue(index.row(), field, qint64(checked ? 1 : 0)); });
    if (done)
        emit dataChanged(index, index, { Qt::CheckStateRole });
    return done;
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The check column can be checked only when it resolved to a field.
    if (index.column() == checkColumn_ && fieldIndex(index.column()) >= 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Vertical headers are blank strings rather than row numbers.
    if (orientation == Qt::Vertical)
        return QString();
    // A stored caption wins over the field name, even when it is empty.
    if (captions_.contains(section))
        return captions_.value(section);
    return fieldName(section);
}

bool QueryTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Only horizontal headers with EditRole are accepted, keyed by section number.
    if (orientation != Qt::Horizontal || role != Qt::EditRole)
        return false;
    captions_.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const
{
    // There is more to fetch while fetched rows are still unexposed or the query has not fetched
    // everything.
    return !parent.isValid() && query_->Active() && (rows_ < query_->fetchedCount() || !query_->allFetched());
}

void QueryTableModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !query_->Active())
        return;
    // Only the shortfall up to rows_ + fetchBatch is requested, and a failed fetch exposes
    // nothing. When the query runs out early, exposeRowsUpTo stops at fetchedCount.
    const int wanted = rows_ + fetchBatch;
    if (query_->fetchedCount() < wanted
        && !ui::guarded([&] { query_->fetchMore(wanted - query_->fetchedCount()); }))
        return;
    exposeRowsUpTo(wanted - 1);
}

QString QueryTableModel::displayText(const QVariant& value)
{
    // Null becomes an empty string, doubles go through floatToText, date-times become a short
    // date, and any other type uses toString.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return db::detail::floatToText(value.toDouble());
    case QMetaType::QDateTime:
        return core::toShortDate(core::toTDateTime(value.toDateTime()));
    default:
        return value.toString();
    }
}

} // namespace lookup
