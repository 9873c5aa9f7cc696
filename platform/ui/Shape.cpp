/*
 * Keeps a shape's figure, brush and pen settings; each setter returns early on an unchanged value,
 * so it asks for a repaint only after a real change.
 */
#include "platform/ui/Shape.h"

TShape::TShape(TComponent* AOwner) : TControl(AOwner) { SetBounds(0, 0, 65, 65); }

void TShape::SetShape(TShapeType s)
{
    if (s == shape_)
        return;
    shape_ = s;
    Repaint();
}

void TShape::SetBrushColor(TColor c)
{
    if (c == brushColor_)
        return;
    brushColor_ = c;
    Repaint();
}

void TShape::SetBrushClear(bool b)
{
    if (b == brushClear_)
        return;
    brushClear_ = b;
    Repaint();
}

void TShape::SetPenColor(TColor c)
{
    if (c == penColor_)
        return;
    penColor_ = c;
    Repaint();
}
