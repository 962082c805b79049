/*
 * Draws a vertical header that paints its sections as usual, then a centred triangle on the view's
 * current row. Its sections ignore clicks and do not highlight with the selection.
 */
#include "ui/RowIndicator.h"

#include <QPainter>
#include <QPolygon>

namespace ui {

RowIndicator::RowIndicator(QAbstractItemView* view)
    : QHeaderView(Qt::Vertical, view)
    , view_(view)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

int RowIndicator::markedRow() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RowIndicator::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    const int row = markedRow();
    if (row < 0 || isSectionHidden(row))
        return;
    const QRect rect(0, sectionViewportPosition(row), viewport()->width(), sectionSize(row));
    // Example: a section 12 wide and 20 high gives min 12 / 3 = 4, so the triangle is 8 high and
    // about 5 wide. The size is never below 2.
    const int half = std::max(2, std::min(rect.width(), rect.height()) / 3);
    const QPoint centre = rect.center();
    const QPolygon triangle({ QPoint(centre.x() - half / 2, centre.y() - half),
        QPoint(centre.x() - half / 2, centre.y() + half), QPoint(centre.x() + half / 2 + 1, centre.y()) });
    // Painted on the viewport after the base class, so the triangle lies over the section.
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle);
}

} // namespace ui
