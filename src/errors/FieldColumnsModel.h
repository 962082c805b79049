#pragma once
// A grid model over an open query that shows chosen fields, in a chosen order, under their
// captions (centred), as the system's grid columns bound to fields do: values in their text
// form (dates in the short date format, numbers right-aligned), rows fetched as the view
// scrolls. The query is not owned; call reload() after it was reopened. User-interface thread.

#include "ui/QueryModel.h"

#include <QList>
#include <QString>

namespace errors {

struct FieldColumn {
    QString name; // the column's component name
    QString caption;
    QString fieldName;
    int width = 0; // pixels; 0 takes the remaining width
};

class FieldColumnsModel : public ui::QueryModel {
    Q_OBJECT
public:
    FieldColumnsModel(QList<FieldColumn> columns, QObject* parent = nullptr);

    const QList<FieldColumn>& columns() const { return columns_; }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The query's field position of a column; -1 when the query has no such field.
    int fieldIndex(int column) const;

    QList<FieldColumn> columns_;
};

} // namespace errors
