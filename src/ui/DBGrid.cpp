#include "ui/DBGrid.h"

#include "engine/TQuery.h"
#include "ui/Application.h"
#include "ui/FrameworkStyle.h"
#include "ui/QueryModel.h"

#include <QHeaderView>

namespace ui {

DBGrid::DBGrid(QWidget* parent)
    : Control<QTableView>(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(12); // the row indicator
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFont(frameworkFont(true));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick)
            guarded([&] { OnTitleClick(column(section)); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick)
            guarded([this] { OnDblClick(this); });
    });
}

void DBGrid::setDataSource(QueryModel* source)
{
    if (source == source_)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    setModel(source);
    if (!source)
        return;
    connect(source, &QueryModel::currentRowChanged, this, &DBGrid::followQuery);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBGrid::moveQuery);
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        for (int column : std::as_const(designedHidden_))
            setColumnHidden(column, true);
        if (selectedIndex_ >= fieldCount())
            selectedIndex_ = 0;
        followQuery(source_->query() ? source_->query()->RecNo() - 1 : -1);
    });
    followQuery(source->query() ? source->query()->RecNo() - 1 : -1);
}

db::TQuery* DBGrid::dataSet() const { return source_ ? source_->query() : nullptr; }

void DBGrid::setDataSet(db::TQuery* query)
{
    if (!ownSource_)
        ownSource_ = new QueryModel(this);
    ownSource_->setQuery(query);
    setDataSource(ownSource_);
}

void DBGrid::refresh()
{
    if (source_)
        source_->reload();
}

void DBGrid::setRowSelect(bool rowSelect)
{
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

int DBGrid::fieldCount() const { return source_ ? source_->columnCount() : 0; }

void DBGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= fieldCount())
        return;
    selectedIndex_ = column;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < source_->rowCount())
        setCurrentIndex(source_->index(row, column));
}

DBGridColumn DBGrid::column(int index) const
{
    return { const_cast<DBGrid*>(this), index, source_ ? source_->fieldName(index) : QString() };
}

void DBGrid::setColumnVisible(int column, bool visible)
{
    if (visible)
        designedHidden_.remove(column);
    else
        designedHidden_.insert(column);
    setColumnHidden(column, !visible);
}

QModelIndex DBGrid::rowIndex(int row) const
{
    if (!source_)
        return {};
    if (!isColumnHidden(selectedIndex_))
        return source_->index(row, selectedIndex_);
    for (int column = 0; column < source_->columnCount(); ++column) {
        if (!isColumnHidden(column))
            return source_->index(row, column);
    }
    return source_->index(row, 0);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    Control<QTableView>::currentChanged(current, previous);
    if (current.isValid())
        selectedIndex_ = current.column();
}

void DBGrid::followQuery(int row)
{
    if (following_)
        return;
    following_ = true;
    const QModelIndex index = row >= 0 ? rowIndex(row) : QModelIndex();
    if (index.isValid()) {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(index, flags);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    following_ = false;
}

void DBGrid::moveQuery(const QModelIndex& current)
{
    db::TQuery* query = dataSet();
    if (following_ || !current.isValid() || !query || !query->Active() || query->RecNo() == current.row() + 1)
        return;
    following_ = true;
    guarded([&] { query->setRecNo(current.row() + 1); });
    following_ = false;
}

} // namespace ui
