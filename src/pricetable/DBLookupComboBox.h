#pragma once
// A lookup combo box over the rows of an open query: it lists ListField of every row and keeps
// the query's current row on the chosen one, so handlers read the chosen row's KeyField from
// the query. Neither the query nor the rows are owned. Call reload() after the query (re)opens.

#include "ui/ComboBox.h"

#include <QVariant>

namespace db {
class TQuery;
}

namespace reports {

class DBLookupComboBox : public ui::ComboBox {
    Q_OBJECT
public:
    DBLookupComboBox(db::TQuery& listSource, QString keyField, QString listField, QWidget* parent = nullptr);

    // Fills the list from the query's rows and chooses the query's current row.
    void reload();
    // Chooses the row whose key field equals `key` (compared as numbers when both are); for a
    // key that matches no row the box shows the query's current row, which handlers read.
    void setKeyValue(const QVariant& key);
    QVariant keyValue() const;

private:
    void follow(int index);

    db::TQuery& query_;
    QString keyField_;
    QString listField_;
};

} // namespace reports
