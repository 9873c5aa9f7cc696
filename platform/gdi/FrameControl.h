// The toolkit's own look of the small controls drawn on a device context: the check boxes
// and radio buttons of legends and lists. The window layer gives the painter; without one
// the callers draw a plain look of their own.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <functional>

class QPainter;
class QRect;

namespace gdi {

class DC;

constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFCS_BUTTONCHECK = 0x0000;
constexpr unsigned DFCS_BUTTONRADIO = 0x0004;
constexpr unsigned DFCS_CHECKED = 0x0400;

using FrameControlPainter = std::function<void(QPainter& painter, const QRect& rect, unsigned type, unsigned state)>;

// Sets the painter of the toolkit's look and returns the one set before.
FrameControlPainter SetFrameControlPainter(FrameControlPainter painter);

// Draws the control into the rectangle; false (nothing drawn) without a painter.
bool DrawFrameControl(DC& dc, const Rect& rect, unsigned type, unsigned state);

}  // namespace gdi
