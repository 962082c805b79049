#pragma once
// A grid model over an open query that shows chosen fields, in a chosen order, under their
// captions (centred), as the system's grid columns bound to fields do: values in their text
// form (dates in the short date format, numbers right-aligned), texts whole in their tool
// tips (a column may cut them), rows fetched as the view scrolls. The query is not owned and must outlive the
// model, or be let go first with setQuery(nullptr). User-interface thread.

#include "ui/QueryModel.h"

#include <QList>
#include <QString>

namespace errors {

struct FieldColumn {
    QString name; // the column's component name
    QString caption;
    QString fieldName;
    int width = 0; // pixels; 0 takes the remaining width
    // The field whose whole text the cell's tool tip shows, when the column shows a shortened
    // copy of it; empty: the column's own field.
    QString toolTipFieldName = {};
};

class FieldColumnsModel : public ui::QueryModel {
    Q_OBJECT
public:
    FieldColumnsModel(QList<FieldColumn> columns, QObject* parent = nullptr);

    const QList<FieldColumn>& columns() const { return columns_; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<FieldColumn> columns_;
};

} // namespace errors
