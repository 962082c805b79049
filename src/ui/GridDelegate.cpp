/*
 * Draws cells through QStyledItemDelegate but takes over the check indicator. initStyleOption()
 * removes it from the standard drawing, and paint() draws it again, centred in the cell, from the
 * index's check state. editorEvent() toggles that state on a left click released inside the
 * centred box, or on Space or Select. checkBoxRect() is used both for painting and for
 * hit-testing, so the box that is drawn and the box that is clicked always match.
 */
#include "ui/GridDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {
namespace {

    // Uses the view's style when the option names a widget, and the application style otherwise.
    QStyle* styleOf(const QStyleOptionViewItem& option)
    {
        return option.widget ? option.widget->style() : QApplication::style();
    }

    // A cell counts as a check box whenever its model returns any valid value for the check-state
    // role.
    bool hasCheckBox(const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); }

} // namespace

GridDelegate::GridDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator; // paint() draws it centred
}

QRect GridDelegate::checkBoxRect(const QStyleOptionViewItem& option)
{
    QStyle* style = styleOf(option);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
        style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    // The indicator size comes from the style's metrics and is centred in option.rect, following
    // the layout direction.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

void GridDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!hasCheckBox(index))
        return;
    QStyleOptionViewItem box = option;
    box.rect = checkBoxRect(option);
    // Clears focus and any check state copied from the cell before setting the one read from the
    // model.
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    switch (Qt::CheckState(index.data(Qt::CheckStateRole).toInt())) {
    case Qt::Checked:
        box.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        box.state |= QStyle::State_NoChange;
        break;
    case Qt::Unchecked:
        box.state |= QStyle::State_Off;
        break;
    }
    // The box keeps the grid's own colours on a selected or coloured row, so the tick stays
    // visible there.
    box.state &= ~QStyle::State_Selected;
    if (option.widget)
        box.palette = option.widget->palette();
    styleOf(option)->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

bool GridDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const Qt::ItemFlags flags = model->flags(index);
    // Cells that are disabled, not user-checkable or without a check state get the base-class
    // behaviour.
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled) || !hasCheckBox(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Returning false for another mouse button, or for a point outside the centred box, leaves
        // the event to the view.
        if (mouse->button() != Qt::LeftButton || !checkBoxRect(option).contains(mouse->position().toPoint()))
            return false;
        if (event->type() != QEvent::MouseButtonRelease)
            return true; // the release toggles
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    // Toggles from the current state: Checked becomes Unchecked, and Unchecked or PartiallyChecked
    // become Checked. The result is setData's success.
    const bool checked = Qt::CheckState(index.data(Qt::CheckStateRole).toInt()) == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace ui
