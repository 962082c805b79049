/*
 * Lays the items out row by row in a grid, `columns` per row, and ties them into a QButtonGroup
 * whose ids are the item indexes, so the checked id is the chosen item.
 */
#include "pricetable/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace reports {

RadioGroup::RadioGroup(const QString& name, const QStringList& items, int columns, QWidget* parent)
    : QWidget(parent)
    , group_(new QButtonGroup(this))
{
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        radio->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        radio->setFocusPolicy(Qt::ClickFocus);
        group_->addButton(radio, i);
        // For example, item 3 with two columns goes to row 1, column 1.
        grid->addWidget(radio, i / columns, i % columns);
    }
    // The first item is chosen from the start.
    setItemIndex(0);
}

// Returns -1 if no button is checked.
int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    // An unknown index leaves the choice unchanged.
    if (QAbstractButton* radio = group_->button(index))
        radio->setChecked(true);
}

QWidget* RadioGroup::button(int index) const { return group_->button(index); }

} // namespace reports
