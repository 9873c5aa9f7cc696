// The screen's cursor table: the names of the standard cursors, and the numbered cursors
// a program adds (pictures loaded from cursor files, or another name for a standard one).
#pragma once
#include "platform/ui/Control.h"

#include <memory>
#include <utility>
#include <vector>

class QImage;

// The standard cursors with their identifiers ("crArrow"), in the table's order.
const std::vector<std::pair<TCursor, QString>>& StandardCursors();
// False (and the identifier emptied) for a cursor without a name.
bool CursorToIdent(TCursor cursor, QString& ident);
bool IdentToCursor(const QString& ident, TCursor& cursor);

// A numbered cursor of the program: a picture with its hot spot, or a standard cursor
// shown under another number.
struct TScreenCursor {
    std::shared_ptr<const QImage> image;
    int hotX = 0;
    int hotY = 0;
    TCursor alias = crDefault;
};
void SetScreenCursorImage(TCursor number, std::shared_ptr<const QImage> image, int hotX, int hotY);
void SetScreenCursorAlias(TCursor number, TCursor standard);
// The program's cursor of that number, or nullptr (standard or unassigned numbers).
const TScreenCursor* ScreenCursor(TCursor number);
// True for the standard cursors and for the numbers the program assigned.
bool ScreenCursorAssigned(TCursor number);
// Forgets the numbered cursor (nothing for a number the program did not assign).
void RemoveScreenCursor(TCursor number);
// Forgets every numbered cursor.
void ResetScreenCursors();
