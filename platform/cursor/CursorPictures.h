// Pictures of mouse cursors: cursor files (.cur, and the first frame of an animated .ani),
// and the standard cursors as the desktop's cursor theme draws them.
#pragma once

#include "platform/ui/Control.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

struct TCursorPicture {
    QImage image;
    int hotX = 0;
    int hotY = 0;
};

// A cursor file's picture with the hot spot of its first entry; an animated cursor gives
// its first frame (Qt cursors do not animate). Nothing for a file that is not a cursor.
std::optional<TCursorPicture> LoadCursorFile(const QString& FileName);
std::optional<TCursorPicture> ReadCursorBytes(const QByteArray& Bytes);
// The desktop's cursor size in pixels (XCURSOR_SIZE when it holds a positive number, else 32).
int SystemCursorSize();
// The picture of a standard cursor in the desktop's cursor theme (XCURSOR_THEME, else the
// default theme) at about Size pixels; empty when the theme lacks it.
QImage StandardCursorPicture(TCursor Cursor, int Size = 32);
// The theme's name of a standard cursor (empty for none).
QString ThemeCursorName(TCursor Cursor);
