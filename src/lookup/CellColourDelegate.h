#pragma once
// Paints grid cells in colours a window chooses per cell (the system's custom cell drawing):
// the window's handler gets the cell and whether its row is selected and answers the text and
// background colours; the cell content is then drawn as usual. Owned by its view.

#include "ui/GridDelegate.h"

#include <QColor>
#include <functional>

namespace lookup {

struct CellColours {
    QColor text;
    QColor background; // invalid: the view's own background
};

class CellColourDelegate : public ui::GridDelegate {
    Q_OBJECT
public:
    using Chooser = std::function<CellColours(const QModelIndex& cell, bool selected)>;

    CellColourDelegate(Chooser chooser, QObject* parent);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Chooser chooser_;
};

} // namespace lookup
