/*
 * Draws the tool bar's icons in code on 16 by 16 pixmaps, except the open icon, which comes from
 * the widget style.
 */
#include "viewer/ToolBarIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <functional>

namespace {

// A small window: a frame with a dark title strip.
void drawWindow(QPainter& p, const QRect& r)
{
    p.fillRect(r, Qt::white);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 3), QColor(0, 0, 128));
    p.setPen(Qt::black);
    // With a one pixel pen drawRect covers one pixel more than the given size, so a 10 by 9 window
    // is outlined as 9 by 8.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon OpenIcon(const QStyle* style) { return style->standardIcon(QStyle::SP_DialogOpenButton); }

QIcon CascadeIcon()
{
    return drawnIcon([](QPainter& p) {
        // Later windows cover earlier ones; the last ends at column 15 and row 14, just inside the
        // pixmap.
        drawWindow(p, QRect(0, 0, 10, 9));
        drawWindow(p, QRect(3, 3, 10, 9));
        drawWindow(p, QRect(6, 6, 10, 9));
    });
}

QIcon PictureIcon()
{
    return drawnIcon([](QPainter& p) {
        p.fillRect(QRect(1, 2, 14, 12), QColor(200, 230, 255));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 200, 0));
        p.drawEllipse(QRect(9, 4, 4, 4));
        p.setBrush(QColor(40, 140, 40));
        p.drawPolygon(QPolygon{QPoint(1, 13), QPoint(6, 7), QPoint(11, 13)});
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(1, 2, 13, 11));
    });
}

QIcon TileIcon(Qt::Orientation stacking)
{
    return drawnIcon([stacking](QPainter& p) {
        if (stacking == Qt::Vertical) {
            // The two windows fill rows 1 to 7 and 8 to 14.
            drawWindow(p, QRect(0, 1, 16, 7));
            drawWindow(p, QRect(0, 8, 16, 7));
        } else {
            drawWindow(p, QRect(0, 0, 8, 16));
            drawWindow(p, QRect(8, 0, 8, 16));
        }
    });
}
