/*
 * Paints each Glyph with QPainter onto transparent pixmaps and gathers them into an icon. Every
 * drawing routine works in a 24-unit square, and picture() scales the painter so that square fills
 * the requested pixel size. draw() chooses the routine for the glyph, and glyphIcon() renders it
 * at two sizes. The shared ink and tick colours keep the glyphs consistent with one another.
 */
#include "ui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {
namespace {

    // Outline colour used by every glyph; tick also fills the printer's power light.
    const QColor ink(0x20, 0x20, 0x40);
    const QColor tick(0x10, 0x80, 0x20);

    // A check box of `side` units at `topLeft`, ticked or clear.
    void drawBox(QPainter& p, QPointF topLeft, double side, bool ticked)
    {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(topLeft, QSizeF(side, side)));
        if (!ticked)
            return;
        // The tick's three points are fractions of side, so the mark scales with the box: left
        // middle, down to the lower centre, up to the upper right.
        QPainterPath mark;
        mark.moveTo(topLeft + QPointF(side * 0.2, side * 0.55));
        mark.lineTo(topLeft + QPointF(side * 0.42, side * 0.78));
        mark.lineTo(topLeft + QPointF(side * 0.82, side * 0.22));
        p.setPen(QPen(tick, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    }

    // Shapes are drawn back to front: the body covers the lower edge of the incoming sheet, and
    // the printed sheet, drawn after the body, covers part of it.
    void drawPrinter(QPainter& p)
    {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 7)); // the sheet going in
        p.setBrush(QColor(0x9a, 0xa4, 0xb4));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5); // the body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 14.5, 11, 7)); // the printed sheet
        p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
        p.drawLine(QPointF(8.5, 19.5), QPointF(13.5, 19.5));
        p.setPen(Qt::NoPen);
        p.setBrush(tick);
        p.drawEllipse(QPointF(18.5, 12), 1, 1); // the power light
    }

    void drawSearch(QPainter& p)
    {
        // The handle is drawn first so that the filled lens drawn next covers its inner end.
        p.setPen(QPen(QColor(0x70, 0x50, 0x30), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21)); // the handle
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(0xd8, 0xea, 0xf8));
        p.drawEllipse(QPointF(9.5, 9.5), 6.5, 6.5); // the lens
    }

    // A curve bows out to the right from the top box to the bottom box, with an arrowhead at each
    // end opening rightwards so both point back at the boxes.
    void drawInvertArrows(QPainter& p)
    {
        p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(17, 6);
        arc.cubicTo(23, 8, 23, 16, 17, 18);
        p.drawPath(arc);
        for (const QPointF& tip : { QPointF(17, 6), QPointF(17, 18) }) {
            const double dy = tip.y() < 12 ? 1 : -1;
            p.drawLine(tip, tip + QPointF(3, -2.5 * dy));
            p.drawLine(tip, tip + QPointF(3, 2.5 * dy));
        }
    }

    void drawCalendar(QPainter& p)
    {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 5.5, 17, 15)); // the sheet
        p.setBrush(QColor(0xc0, 0x30, 0x30));
        p.drawRect(QRectF(3.5, 5.5, 17, 4)); // its coloured top
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 7)); // the rings
        p.drawLine(QPointF(16, 3.5), QPointF(16, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Two rows of three day squares, 4.5 units apart across and 4 units apart down.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRect(QRectF(6 + column * 4.5, 12 + row * 4, 2.5, 2.5)); // the days
    }

    void draw(QPainter& p, Glyph glyph)
    {
        switch (glyph) {
        case Glyph::Printer:
            drawPrinter(p);
            break;
        case Glyph::Search:
            drawSearch(p);
            break;
        case Glyph::CheckAll:
        case Glyph::UncheckAll:
            // Two boxes on the diagonal that do not overlap, both ticked for CheckAll and both
            // clear for UncheckAll.
            drawBox(p, { 2.5, 2.5 }, 9, glyph == Glyph::CheckAll);
            drawBox(p, { 12.5, 12.5 }, 9, glyph == Glyph::CheckAll);
            break;
        case Glyph::InvertChecks:
            // The upper box is ticked and the lower one clear, with the arrows to their right
            // showing the swap.
            drawBox(p, { 3.5, 1.5 }, 9, true);
            drawBox(p, { 3.5, 13.5 }, 9, false);
            drawInvertArrows(p);
            break;
        case Glyph::Calendar:
            drawCalendar(p);
            break;
        }
    }

    QPixmap picture(Glyph glyph, int side)
    {
        QPixmap pixmap(side, side);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At 16 pixels one unit is 2/3 of a pixel; at 32 pixels it is 4/3.
        p.scale(side / 24.0, side / 24.0); // glyphs are drawn on a 24-unit square
        draw(p, glyph);
        return pixmap;
    }

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    QIcon icon;
    // Two sizes let QIcon choose the closer picture for each requested size.
    for (int side : { 16, 32 })
        icon.addPixmap(picture(glyph, side));
    return icon;
}

} // namespace ui
