/*
 * Serves cursors from two tables: a fixed, ordered list that pairs standard cursors with their
 * identifiers, and one program-wide map of numbered cursors filled at run time. Lookups by name or
 * identifier scan the fixed list, while the setters, the search by number and the removals share
 * the map. The test for an assigned number joins the two, asking the list first and then the map.
 */
#include "platform/ui/Cursors.h"

#include <map>

const std::vector<std::pair<TCursor, QString>>& StandardCursors()
{
    // Built by the lambda on the first call only; later calls return the same list, so references
    // into it stay valid.
    static const std::vector<std::pair<TCursor, QString>> table = [] {
        std::vector<std::pair<TCursor, QString>> t;
        const std::pair<TCursor, const char*> names[] = {
            {crDefault, "crDefault"},   {crNone, "crNone"},           {crArrow, "crArrow"},
            {crCross, "crCross"},       {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
            {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
            {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
            {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
            {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
            {crAppStart, "crAppStart"}, {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
            {crSizeAll, "crSizeAll"},
        };
        for (const auto& [cursor, name] : names)
            t.emplace_back(cursor, QString::fromLatin1(name));
        return t;
    }();
    return table;
}

bool CursorToIdent(TCursor cursor, QString& ident)
{
    ident.clear();
    for (const auto& [c, name] : StandardCursors())
        if (c == cursor) {
            ident = name;
            return true;
        }
    return false;
}

// Letter case is ignored, so "CRARROW" finds crArrow. On failure the caller's cursor keeps its
// value, whereas CursorToIdent empties its output.
bool IdentToCursor(const QString& ident, TCursor& cursor)
{
    for (const auto& [c, name] : StandardCursors())
        if (name.compare(ident, Qt::CaseInsensitive) == 0) {
            cursor = c;
            return true;
        }
    return false;
}

namespace {
std::map<TCursor, TScreenCursor>& screenCursors()
{
    static std::map<TCursor, TScreenCursor> table;
    return table;
}
}  // namespace

void SetScreenCursorImage(TCursor number, std::shared_ptr<const QImage> image, int hotX, int hotY)
{
    // Replaces the whole entry, so an alias set earlier under this number falls back to crDefault.
    screenCursors()[number] = TScreenCursor{std::move(image), hotX, hotY, crDefault};
}

void SetScreenCursorAlias(TCursor number, TCursor standard)
{
    screenCursors()[number] = TScreenCursor{nullptr, 0, 0, standard};
}

const TScreenCursor* ScreenCursor(TCursor number)
{
    const auto it = screenCursors().find(number);
    // The pointer leads into the map itself: adding other numbers leaves it valid, removing this
    // number or resetting the table ends it.
    return it == screenCursors().end() ? nullptr : &it->second;
}

bool ScreenCursorAssigned(TCursor number)
{
    QString ident;
    return CursorToIdent(number, ident) || ScreenCursor(number) != nullptr;
}

void RemoveScreenCursor(TCursor number)
{
    screenCursors().erase(number);
}

void ResetScreenCursors()
{
    screenCursors().clear();
}
