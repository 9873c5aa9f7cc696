/*
 * Keeps one process-wide painter routine and runs it on a transparent image of the control's size,
 * which is then laid on the device context at the rectangle's corner.
 */
#include "platform/gdi/FrameControl.h"

#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <QPainter>

#include <utility>

namespace gdi {

namespace {
FrameControlPainter& painterSet()
{
    static FrameControlPainter painter;
    return painter;
}
}  // namespace

FrameControlPainter SetFrameControlPainter(FrameControlPainter painter)
{
    return std::exchange(painterSet(), std::move(painter));
}

bool DrawFrameControl(DC& dc, const Rect& rect, unsigned type, unsigned state)
{
    const FrameControlPainter& paint = painterSet();
    if (!paint || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    // Painted apart and laid on the context, so that the style sees a plain painter.
    QImage image(rect.Width(), rect.Height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill the pixels the painter skips
    // would show as noise.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        paint(p, QRect(0, 0, rect.Width(), rect.Height()), type, state);
    }
    dc.DrawImage(rect.Left, rect.Top, image);
    return true;
}

}  // namespace gdi
