// A panel without axes or series that hands its 3D canvas to the program's own drawing.
#pragma once

#include "chart/engine/DuzPanelExtended.h"

#include <functional>

namespace duz {


using TDraw3DPaintEvent = std::function<void(TObject* Sender, const TRect& ARect)>;

class TDraw3D : public TCustomDuzPanelExtended {
    DUZ_CLASS(TDraw3D)
    DUZ_PUBLISH
public:
    explicit TDraw3D(TComponent* AOwner = nullptr);
    TDraw3DPaintEvent OnPaint;
    bool IDontResetCanvas = false;

protected:
    void InternalDraw(const TRect& UserRect) override;
    virtual void DoCustomPaint(const TRect& ARect);
};

}  // namespace duz
