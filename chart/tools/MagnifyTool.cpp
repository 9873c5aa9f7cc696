// The magnify tool.
#include "chart/tools/MagnifyTool.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Filters.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/Titles.h"
#include "chart/engine/PanelHost.h"
#include "platform/ui/Control.h"

#include <QPainter>

#include <cmath>

namespace duz {

// Draws an enlarged copy of the chart area under a box, as the last step of the chart's paint.
// After the chart has drawn, DrawLoupe has DrawEnlarged copy the pixels under the box, zoom the
// copy and put it back in the same place, then draws the outline on top. Mouse moves can carry the
// box along and the wheel changes FPercent, which the next paint hands to the zoom filter.
void TMagnifyTool::Publish(TPublisher& p)
{
    auto b = p.For<TMagnifyTool>();
    b.Boolean("Active", &TMagnifyTool::Active, &TMagnifyTool::SetActive).Default(1);
    b.Boolean("Circled", &TMagnifyTool::Circled, &TMagnifyTool::SetCircled).Default(0);
    b.Boolean("FollowMouse", &TMagnifyTool::FollowMouse, &TMagnifyTool::SetFollowMouse).Default(0);
    b.Object<TDuzPen>("Pen", [](TMagnifyTool& t) { return t.Pen(); }, [](TMagnifyTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Float("Percent", &TMagnifyTool::Percent, &TMagnifyTool::SetPercent).FloatDefault(50);
    b.Boolean("Smooth", &TMagnifyTool::Smooth, &TMagnifyTool::SetSmooth).Default(0);
    b.Integer("WheelZoom", &TMagnifyTool::WheelZoom, &TMagnifyTool::SetWheelZoom).Default(5);
}
DUZ_IMPLEMENT_CLASS(TMagnifyTool, TRectangleTool)

TMagnifyTool::TMagnifyTool(TComponent* AOwner) : TRectangleTool(AOwner)
{
    Shape()->SetTransparency(0);
    // A clear brush and no transparency by default, so that nothing tints the enlarged picture.
    Shape()->Brush()->SetStyle(bsClear);
}

QString TMagnifyTool::Description() const
{
    return DuzMsg_MagnifyTool;
}

QString TMagnifyTool::LongDescription() const
{
    return DuzMsg_MagnifyToolDesc;
}

void TMagnifyTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TMagnifyTool*>(Source)) {
        FCircled = s->FCircled;
        FFollowMouse = s->FFollowMouse;
        FPercent = s->FPercent;
        FSmooth = s->FSmooth;
        FWheelZoom = s->FWheelZoom;
    }
    TRectangleTool::Assign(Source);
}

void TMagnifyTool::SetParentChart(TCustomDuzPanel* Value)
{
    TRectangleTool::SetParentChart(Value);
    Repaint();
}

void TMagnifyTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                   int Y)
{
    // The box is centred on the mouse: with a width of 80 and the mouse at 200, Left becomes 160.
    // Returning here keeps the base class from also treating the move as a drag or resize.
    if (Active() && FFollowMouse && AEvent == cmeMove) {
        SetLeft(X - Width() / 2);
        SetTop(Y - Height() / 2);
        return;
    }
    TRectangleTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
}

void TMagnifyTool::WheelMouseEvent(TWheelMouseEvent AEvent, int Delta, int X, int Y)
{
    TRectangleTool::WheelMouseEvent(AEvent, Delta, X, Y);
    if (FWheelZoom == 0 || !ParentPanel())
        return;
    const TRect R = Bounds();
    if (X < R.Left || X > R.Right || Y < R.Top || Y > R.Bottom)
        return;
    // Taking the focus comes before the event test below, so any wheel event over the box moves
    // the focus to the chart's control.
    if (TDuzPanelHost* host = ParentPanel()->Host(); host && host->Control()) {
        ::TCustomPaintControl* control = host->Control();
        if (!control->Focused() && control->CanFocus())
            control->SetFocus();
    }
    if (AEvent != wmeMove)
        return;
    const int step = std::abs(FWheelZoom);
    // The sign of WheelZoom is ignored; the direction comes from Delta. From 50 with a step of 5
    // the result is 55 or 45, and it stays between 0.001 and 100, so the zoom filter is not given
    // zero or less by the wheel.
    SetPercent(Delta <= 0 ? std::max(FPercent - step, 0.001) : std::min(FPercent + step, 100.0));
}

void TMagnifyTool::ChartEvent(TChartToolEvent AEvent)
{
    if (AEvent != cteAfterDraw) {
        TRectangleTool::ChartEvent(AEvent);
        return;
    }
    // Calls past TRectangleTool on purpose, to the class above it.
    TDuzCustomTool::ChartEvent(AEvent);  // the loupe replaces the box drawing
    if (Active() && ParentPanel() && ParentPanel()->Canvas() && !ParentPanel()->Canvas()->Metafiling)
        DrawLoupe();
}

// Relies on ChartEvent having checked the panel and the canvas. The outline comes after the
// picture, which would otherwise cover its inner half.
void TMagnifyTool::DrawLoupe()
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    const TRect R = Bounds();
    DrawEnlarged(R);
    if (Pen()->Visible()) {
        canvas->AssignVisiblePen(Pen());
        canvas->Brush()->SetStyle(bsClear);
        if (FCircled)
            canvas->Ellipse(R);
        else
            canvas->Rectangle(R);
    }
}

void TMagnifyTool::DrawEnlarged(const TRect& R)
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    std::unique_ptr<TBitmap> picture;
    auto* buffered = dynamic_cast<TDuzCanvas3D*>(canvas);
    if (buffered && buffered->Bitmap()) {
        // The pixels come from the canvas's own bitmap, which holds what this paint has drawn so
        // far. A box with negative width or height gives an empty picture.
        picture = std::make_unique<TBitmap>(std::max(0, R.Right - R.Left), std::max(0, R.Bottom - R.Top));
        QPainter p(&picture->Image());
        p.drawImage(0, 0, buffered->Bitmap()->Image(), R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    } else {
        // Without such a bitmap the inherited Bitmap call supplies the picture, and picture takes
        // ownership of it.
        picture.reset(Bitmap(true));
    }
    TZoomFilter zoom;
    zoom.Smooth = FSmooth;
    zoom.Percent = FPercent;
    // The zoom works on the copy, so the chart's own bitmap is not changed.
    zoom.Apply(picture.get());
    // The clip must be set before the picture is drawn and removed afterwards, or later drawing
    // would be cut to the ellipse too.
    if (FCircled)
        canvas->ClipEllipse(R);
    const int transparency = Shape()->Transparency();
    TDuzBlend* blend = transparency != 0 ? canvas->BeginBlending(R, transparency) : nullptr;
    canvas->Draw(R.Left, R.Top, picture.get());
    if (blend)
        canvas->EndBlending(blend);
    if (FCircled)
        canvas->UnClipRectangle();
}

}  // namespace duz
