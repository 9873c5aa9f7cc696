/*
 * Paints a panel, then lets the program draw on its 3D canvas through an event. InternalDraw sets
 * the projection, calls DoCustomPaint, which passes the rectangle to OnPaint, then draws any zoom
 * rectangle and calls OnAfterDraw.
 */
#include "chart/engine/Draw3D.h"

#include "chart/canvas/Canvas3D.h"

namespace duz {


TDraw3D::TDraw3D(TComponent* AOwner) : TCustomDuzPanelExtended(AOwner) {}

void TDraw3D::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TDraw3D, TCustomDuzPanelExtended)

void TDraw3D::InternalDraw(const TRect& UserRect)
{
    const bool saved = AutoRepaint;
    AutoRepaint = false;  // nothing drawn from the event may ask for another paint
    // Puts AutoRepaint back even when an event handler throws.
    struct Restore {
        TDraw3D* p;
        bool v;
        ~Restore() { p->AutoRepaint = v; }
    } restore{this, saved};
    TRect R = UserRect;
    TCanvas3D* canvas = Canvas();
    if (!canvas->SupportsFullRotation())
        PanelPaint(R);
    ReCalcWidthHeight();
    Width3D = 100;
    canvas->Projection(100, ChartBounds(), ChartRect);
    if (canvas->SupportsFullRotation()) {
        ChartRect = R;
        PanelPaint(ChartRect);
    }
    // IDontResetCanvas skips both resets, so OnPaint then starts with whatever state the panel
    // left.
    if (!IDontResetCanvas)
        canvas->ResetState();
    DoCustomPaint(UserRect);
    if (Zoom()->Active)
        DrawZoomRectangle();
    if (!IDontResetCanvas)
        canvas->ResetState();
    if (OnAfterDraw)
        OnAfterDraw(this);
}

void TDraw3D::DoCustomPaint(const TRect& ARect)
{
    if (OnPaint)
        OnPaint(this, ARect);
}

}  // namespace duz
