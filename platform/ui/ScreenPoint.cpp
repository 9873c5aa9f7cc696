/*
 * Maps a control's point to the screen through the installed hook; when that is absent or returns
 * false, parent offsets are summed instead.
 */
#include "platform/ui/ScreenPoint.h"

#include "platform/ui/Control.h"

std::function<bool(const TControl* Control, int X, int Y, TPoint& Result)> ControlToScreenHook;

TPoint ControlToScreen(const TControl* Control, int X, int Y)
{
    TPoint result{X, Y};
    if (Control && ControlToScreenHook && ControlToScreenHook(Control, X, Y, result))
        return result;
    for (const TControl* c = Control; c; c = c->Parent()) {
        result.X += c->Left();
        result.Y += c->Top();
    }
    return result;
}
