/*
 * Adapts a TQuery to a Qt table model. attach() chains the model's handlers ahead of the owner's
 * on the query's open, close and scroll events. reload() rebuilds the columns (resolveFields) and
 * the announced rows from the query. fetchMore and fetchUpTo read more rows and announce them
 * through exposeRowsUpTo. rows_ is what views were told and can run ahead of the rows read once a
 * background count arrives, so cell reads are limited to rowsRead(). result_ numbers each reset,
 * so a count or a deferred count start meant for an earlier result is dropped.
 */
#include "ui/QueryModel.h"

#include "core/DateTime.h"
#include "engine/TQuery.h"
#include "engine/detail/Values.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <limits>

namespace ui {

QueryModel::QueryModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

QueryModel::QueryModel(db::TQuery& query, QObject* parent)
    : QAbstractTableModel(parent)
{
    // Goes through setQuery, so the handlers are installed and the first reload happens exactly as
    // for a later switch.
    setQuery(&query);
}

QueryModel::~QueryModel() { detach(); }

void QueryModel::setQuery(db::TQuery* query)
{
    // Giving the same query again changes nothing and sends views no reset.
    if (query == query_)
        return;
    // The old query gets its owner's handlers back before query_ changes; detach works on query_,
    // so doing it later would touch the new query.
    detach();
    query_ = query;
    attach();
    reload();
}

void QueryModel::attach()
{
    if (!query_)
        return;
    // While attached, the query's event properties hold the model's lambdas, and code that reads
    // them gets the chain, not the owner's handler.
    ownerAfterOpen_ = query_->AfterOpen;
    ownerAfterClose_ = query_->AfterClose;
    ownerAfterScroll_ = query_->AfterScroll;
    query_->AfterOpen = [this](db::TQuery& q) {
        reload();
        if (ownerAfterOpen_)
            ownerAfterOpen_(q);
    };
    query_->AfterClose = [this](db::TQuery& q) {
        reload();
        if (ownerAfterClose_)
            ownerAfterClose_(q);
    };
    query_->AfterScroll = [this](db::TQuery& q) {
        queryScrolled();
        if (ownerAfterScroll_)
            ownerAfterScroll_(q);
    };
}

void QueryModel::detach()
{
    if (!query_)
        return;
    query_->AfterOpen = std::move(ownerAfterOpen_);
    query_->AfterClose = std::move(ownerAfterClose_);
    query_->AfterScroll = std::move(ownerAfterScroll_);
    // A moved-from std::function is left valid but unspecified, so the saved handlers are cleared
    // explicitly before a later attach or detach.
    ownerAfterOpen_ = ownerAfterClose_ = ownerAfterScroll_ = nullptr;
}

bool QueryModel::active() const { return query_ && query_->Active(); }

void QueryModel::reload()
{
    beginResetModel();
    resolveFields();
    // A query just opened with 0 rows fetched shows none until the view's fetchMore asks for some.
    rows_ = active() ? query_->fetchedCount() : 0;
    // Each reset gets a new number. A count started for the result before, or its pending start,
    // then compares unequal and is ignored.
    ++result_;
    // The count is due only when counting is on and rows remain unread. It starts later, from
    // fetchUpTo, after the first read.
    countDue_ = countsRows_ && active() && !query_->allFetched();
    endResetModel();
    // RecNo is 1-based: a query on record 1 reports row 0.
    if (active())
        emit currentRowChanged(query_->RecNo() - 1);
}

void QueryModel::bindColumns(const QStringList& fieldNames)
{
    beginResetModel();
    bound_ = fieldNames;
    resolveFields();
    endResetModel();
}

void QueryModel::resolveFields()
{
    fields_.clear();
    // Without bound names the columns are the fields 0..FieldCount-1, and a closed query has none.
    if (bound_.isEmpty()) {
        for (int i = 0; i < (active() ? query_->FieldCount() : 0); ++i)
            fields_.push_back(i);
        return;
    }
    for (const QString& name : bound_) {
        // An unknown name keeps its column with -1, so the column count always equals the number
        // of bound names.
        const db::TField* field = name.isEmpty() || !active() ? nullptr : query_->FindField(name);
        fields_.push_back(field ? field->Index() : -1);
    }
}

QString QueryModel::fieldName(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    if (!bound_.isEmpty())
        return bound_[column];
    // Reached only without bound names, where fields_ has entries only while the query is active,
    // so query_ is set.
    return query_->Fields(fields_[size_t(column)]).FieldName();
}

int QueryModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(fields_.size()) ? fields_[size_t(column)] : -1;
}

void QueryModel::setCheckColumn(int column)
{
    beginResetModel();
    checkColumn_ = column;
    endResetModel();
}

void QueryModel::queryScrolled()
{
    if (!followingScroll_ || !active())
        return;
    // Example: a move to record 250 announces rows up to index 249 if they are fetched, then emits
    // 249.
    const int row = query_->RecNo() - 1;
    exposeRowsUpTo(row);
    emit currentRowChanged(row);
}

void QueryModel::exposeRowsUpTo(int row)
{
    const int read = query_->fetchedCount();
    // Rows are announced only as far as they are fetched: asking for row 250 with 180 fetched
    // announces 180.
    const int available = std::min(row + 1, read);
    if (available > rows_) {
        beginInsertRows({}, rows_, available - 1);
        rows_ = available;
        endInsertRows();
    } else if (query_->allFetched() && rows_ > read) {
        beginRemoveRows({}, read, rows_ - 1); // counted, but gone before they were read
        rows_ = read;
        endRemoveRows();
    }
}

// After a count, rows_ can exceed the fetched rows, so the lower of the two is taken.
int QueryModel::rowsRead() const { return active() ? std::min(rows_, query_->fetchedCount()) : 0; }

void QueryModel::startCount()
{
    if (!active() || query_->allFetched())
        return; // every row is read: the count would only confirm it
    // The QPointer lets the queued call see whether the model was destroyed meanwhile. The copied
    // result number ties the count to the result shown now.
    const QPointer<QueryModel> model(this);
    const quint64 result = result_;
    try {
        query_->countRows([model, result](int rows) {
            // On the counting thread: the model is reached on its own thread, if it still exists.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [model, result, rows] {
                    if (model)
                        model->countArrived(result, rows);
                },
                Qt::QueuedConnection);
        });
    } catch (...) {
        // Without a count the list shows the rows read so far, as it always could.
    }
}

void QueryModel::countArrived(quint64 result, int rows)
{
    // Drops a count for an older result, or one arriving after the query closed.
    if (result != result_ || !active())
        return;
    // A count only adds rows. A failed count's -1, or one not above rows_, adds none, and once the
    // end is read rows_ is already exact.
    if (!query_->allFetched() && rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
    // Emitted even when no rows were added, so listeners also learn of a failure (-1).
    emit rowsCounted(rows);
}

void QueryModel::valuesChanged()
{
    // One signal covers the whole table rather than one per cell.
    if (rows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant QueryModel::fieldValue(int row, int field) const
{
    // Rows not read yet show nothing: reading is the view's step, never the painting's.
    if (!active() || row < 0 || row >= rowsRead() || field < 0 || field >= query_->FieldCount())
        return {};
    return query_->value(row, field);
}

bool QueryModel::isChecked(int row, int field) const
{
    const QVariant value = fieldValue(row, field);
    // Only a value whose trimmed text is exactly "1" is ticked; 0, null, "" and "2" show
    // unchecked.
    return !value.isNull() && value.toString().trimmed() == QLatin1String("1");
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    // The check column shows only a centred check box, no text.
    if (index.column() == checkColumn_) {
        if (role == Qt::CheckStateRole)
            return isChecked(index.row(), field) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::DisplayRole)
        return displayText(fieldValue(index.row(), field));
    return {};
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != checkColumn_ || role != Qt::CheckStateRole)
        return false;
    const int field = fieldIndex(index.column());
    if (field < 0)
        return false;
    // The query's cached row gets 1 or 0. If the write throws inside guarded, the view is not told
    // and false is returned.
    const bool checked = value.toInt() == Qt::Checked;
    const bool done = guarded([&] { query_->setValue(index.row(), field, qint64(checked ? 1 : 0)); });
    if (done)
        emit dataChanged(index, index, { Qt::CheckStateRole });
    return done;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == checkColumn_ && fieldIndex(index.column()) >= 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString();
    // Captions are keyed by column position, not by field, so after bindColumns they stay with the
    // position.
    if (captions_.contains(section))
        return captions_.value(section);
    return fieldName(section);
}

bool QueryModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole)
        return false;
    captions_.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    // More is available while fetched rows are still unannounced or the query has rows left to
    // fetch.
    return !parent.isValid() && active() && (rows_ < query_->fetchedCount() || !query_->allFetched());
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    // Example: with 100 rows read, a view's request reads up to 200.
    if (!parent.isValid())
        fetchUpTo(rowsRead() + fetchBatch);
}

void QueryModel::fetchUpTo(int rows)
{
    if (!active())
        return;
    // Only the missing rows are fetched. If fetching throws, guarded handles it and nothing is
    // announced.
    if (query_->fetchedCount() < rows && !guarded([&] { query_->fetchMore(rows - query_->fetchedCount()); }))
        return;
    // Rows already fetched are announced even when none were read here; rows - 1 turns a count
    // into the last row index.
    exposeRowsUpTo(rows - 1);
    if (countDue_) {
        countDue_ = false;
        // Once the first rows are on screen, so the count never holds up the first screen.
        QTimer::singleShot(0, this, [this, result = result_] {
            if (result == result_)
                startCount();
        });
    }
}

void QueryModel::fetchAll()
{
    if (!active())
        return;
    // Subtracting the fetched count keeps the request within int while still asking for everything
    // left.
    if (!query_->allFetched()
        && !guarded([&] { query_->fetchMore(std::numeric_limits<int>::max() - query_->fetchedCount()); }))
        return;
    // exposeRowsUpTo also removes rows that a count announced past the end.
    exposeRowsUpTo(query_->fetchedCount() - 1);
}

QString QueryModel::displayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return db::detail::floatToText(value.toDouble());
    case QMetaType::QDateTime:
        return core::toShortDate(core::toTDateTime(value.toDateTime()));
    // Other types, integers included, use QVariant's own text.
    default:
        return value.toString();
    }
}

} // namespace ui
