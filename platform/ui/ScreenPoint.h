// Screen coordinates of a point of a control, for what is placed on the screen itself
// (pop-up menus). Without windows the offsets of the control and its parents are added.
#pragma once

#include "platform/ui/Classes.h"

#include <functional>

class TControl;

TPoint ControlToScreen(const TControl* Control, int X, int Y);

// Installed by the window layer: the point as the window system places it.
extern std::function<bool(const TControl* Control, int X, int Y, TPoint& Result)> ControlToScreenHook;
