#include "ui/DBGrid.h"

#include "engine/TQuery.h"
#include "ui/Application.h"
#include "ui/QueryModel.h"

#include <QHeaderView>

namespace ui {

DBGrid::DBGrid(QWidget* parent)
    : Control<QTableView>(parent)
    , model_(new QueryModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick)
            guarded([&] { OnTitleClick(column(section)); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick)
            guarded([this] { OnDblClick(this); });
    });
}

db::TQuery* DBGrid::dataSet() const { return model_->query(); }

void DBGrid::setDataSet(db::TQuery* query)
{
    model_->setQuery(query);
    refresh();
}

void DBGrid::refresh()
{
    model_->reload();
    if (selectedIndex_ >= fieldCount())
        selectedIndex_ = 0;
    if (model_->rowCount() > 0)
        setCurrentIndex(model_->index(0, selectedIndex_));
}

int DBGrid::fieldCount() const { return model_->columnCount(); }

void DBGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= fieldCount())
        return;
    selectedIndex_ = column;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < model_->rowCount())
        setCurrentIndex(model_->index(row, column));
}

DBGridColumn DBGrid::column(int index) const
{
    return { const_cast<DBGrid*>(this), index, model_->headerData(index, Qt::Horizontal).toString() };
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    Control<QTableView>::currentChanged(current, previous);
    if (current.isValid())
        selectedIndex_ = current.column();
}

} // namespace ui
