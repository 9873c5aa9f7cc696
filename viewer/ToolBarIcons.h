// Pictures of the tool bar buttons.
#pragma once

#include <QIcon>

class QStyle;

QIcon OpenIcon(const QStyle* style);
QIcon CascadeIcon();
// The windows' own icon: a small picture.
QIcon PictureIcon();
// Windows stacked one above another (Qt::Vertical) or side by side (Qt::Horizontal).
QIcon TileIcon(Qt::Orientation stacking);
