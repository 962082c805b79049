/*
 * Ties the box to a query's rows: reload() copies each row's list text and key into the items, and
 * follow() moves the query's current row when the user activates an item, so item index i always
 * pairs with query row i + 1. setKeyValue() picks an item by key and moves the query with it.
 */
#include "pricetable/DBLookupComboBox.h"

#include "engine/TQuery.h"

namespace reports {

DBLookupComboBox::DBLookupComboBox(
    db::TQuery& listSource, QString keyField, QString listField, QWidget* parent)
    : ui::ComboBox(parent)
    , query_(listSource)
    , keyField_(std::move(keyField))
    , listField_(std::move(listField))
{
    // activated is emitted only on a user's choice, so index changes made in code do not move the
    // query.
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::follow);
}

void DBLookupComboBox::reload()
{
    clear();
    if (!query_.Active())
        return;
    const int current = query_.RecNo();
    const int rows = query_.RecordCount();
    for (int row = 0; row < rows; ++row)
        addItem(query_.value(row, query_.FieldByName(listField_).Index()).toString(),
            query_.value(row, query_.FieldByName(keyField_).Index()));
    // The query counts rows from 1: a query on row 3 selects index 2, and row 0 leaves no item
    // chosen.
    setCurrentIndex(current - 1);
}

void DBLookupComboBox::setKeyValue(const QVariant& key)
{
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i) {
        const QVariant item = itemData(i);
        bool a = false, b = false;
        const double x = item.toDouble(&a), y = key.toDouble(&b);
        // Example: an item holding 10 and a key "10.0" both convert, so they match as numbers; a
        // non-numeric key is compared as text.
        if ((a && b) ? x == y : item.toString() == key.toString())
            found = i;
    }
    if (found < 0) {
        // Show the row the query stands on, so what the box shows is what handlers read.
        setCurrentIndex(query_.Active() ? query_.RecNo() - 1 : -1);
        return;
    }
    setCurrentIndex(found);
    follow(found);
}

QVariant DBLookupComboBox::keyValue() const { return currentData(); }

void DBLookupComboBox::follow(int index)
{
    if (index >= 0 && query_.Active())
        query_.setRecNo(index + 1);
}

} // namespace reports
