// A figure filled with a brush colour and outlined with a pen colour; the editors use it
// as a colour swatch that the user clicks to choose a colour.
#pragma once
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TControl {
public:
    explicit TShape(TComponent* AOwner = nullptr);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor c);
    // No fill: only the outline is drawn.
    bool BrushClear() const { return brushClear_; }
    void SetBrushClear(bool b);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor c);

private:
    TShapeType shape_ = stRectangle;
    TColor brushColor_ = clWhite;
    bool brushClear_ = false;
    TColor penColor_ = clBlack;
};
